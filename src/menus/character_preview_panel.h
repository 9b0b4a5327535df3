#pragma once
// The variant-B character preview and one upgrade card's detail view (least members the main menu
// calls; their own Parts complete them).
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class UpgradeCardList : public engine::Behaviour {
 public:
  // Refunds the card shown.
  void RefundShownCard();

  static const engine::FieldTable<UpgradeCardList> fields;
};

class CharacterPreviewPanel : public engine::Behaviour {
 public:
  engine::Ref<UpgradeCardList> card_list;
  std::vector<engine::Ref<engine::GameObject>> first_list;  // its first entry is the default selection

  void Back();
  // Shows the next (+1) or previous (-1) character.
  void Cycle(int delta);

  static const engine::FieldTable<CharacterPreviewPanel> fields;
};

}  // namespace game
