#pragma once
// The developer debug panel of a run scene, published in GameState.debug_menu. Declared with the
// switches the player reads; untouched, every switch keeps its default and the game plays normally.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class DebugMenu : public engine::Behaviour {
 public:
  bool slowTime = false;  // resuming runs the game at a quarter of its speed
  bool fastTime = false;  // resuming runs it eight times as fast (wins over slowTime)

  void Awake() override;

  static const engine::FieldTable<DebugMenu> fields;
};

}  // namespace game
