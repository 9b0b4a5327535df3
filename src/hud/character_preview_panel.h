#pragma once
// The selected character's details (variant B): the main menu opens it from the character
// selection, and the pause menu shows a second instance as a page, so it lives beside the HUD.
// Only what the HUD and the main menu use is here so far.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "src/hud/upgrade_card.h"

namespace game {

class CharacterPreviewPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> root;  // the panel
  engine::Ref<UpgradeCardPanel> current_card_panel;
  engine::Ref<UpgradeCardList> card_list;
  std::vector<engine::Ref<engine::GameObject>> first_list;  // its first entry is the default selection

  // Builds the six characters' preview entries.
  void Build() {}
  void Refresh();
  void RefreshLevelTree();
  void Back();
  // Shows the next (+1) or previous (-1) character.
  void Cycle(int delta);

  static const engine::FieldTable<CharacterPreviewPanel> fields;
};

}  // namespace game
