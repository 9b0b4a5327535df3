#pragma once
// The selected character's details; the pause menu shows it as a page. Only what the HUD uses is
// here so far.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "src/hud/upgrade_card.h"

namespace game {

class CharacterPreviewPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> root;  // the page
  engine::Ref<UpgradeCardPanel> current_card_panel;

  // Builds the six characters' preview entries.
  void Build() {}

  static const engine::FieldTable<CharacterPreviewPanel> fields;
};

}  // namespace game
