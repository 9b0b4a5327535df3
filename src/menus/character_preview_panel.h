#pragma once
// The variant-B character preview with the character's card tree and level tree. Least form: the
// calls the selection panel makes; the preview itself comes with its own work.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "src/menus/upgrade_card_panel.h"

namespace game {

class CharacterPreviewPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> root;
  engine::Ref<UpgradeCardPanel> current_card_panel;  // the selected character's card tree

  void Build();
  void Refresh();
  void RefreshLevelTree();

  static const engine::FieldTable<CharacterPreviewPanel> fields;
};

}  // namespace game
