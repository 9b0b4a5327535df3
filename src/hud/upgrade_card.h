#pragma once
// A card of a character's upgrade tree, the panel that holds one tree's cards, and a card's detail
// view. The pause menu reads the card that grants a character item for its tooltip. Only what the
// HUD and the main menu use is here so far.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "src/core/localization.h"

namespace game {

class UpgradeCard : public engine::Behaviour {
 public:
  int card_id = 0;
  std::string name_key;
  std::string description_key;
  int rarity = 0;
  int character_item = 0;  // the CharacterItemData key the card grants; 0 = none

  // The format arguments of the card's description.
  static Localization::Args BuildDescriptionArgs(const UpgradeCard& card);

  static const engine::FieldTable<UpgradeCard> fields;
};

class UpgradeCardPanel : public engine::Behaviour {
 public:
  std::vector<engine::Ref<UpgradeCard>> cards;

  // Refreshes the cards (reset: the tree's reset mode); the tree itself is not built yet, so this
  // does nothing.
  void Refresh(bool /*reset*/) {}

  static const engine::FieldTable<UpgradeCardPanel> fields;
};

// One upgrade card's detail view (the main menu's character preview refunds through it).
class UpgradeCardList : public engine::Behaviour {
 public:
  // Refunds the card shown.
  void RefundShownCard();

  static const engine::FieldTable<UpgradeCardList> fields;
};

}  // namespace game
