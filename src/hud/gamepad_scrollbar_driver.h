#pragma once
// Moves a scrollbar with the gamepad's scroll stick, in the menus and in a run.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

namespace game {

class GamepadScrollbarDriver : public engine::Behaviour {
 public:
  engine::Ref<engine::Scrollbar> scrollbar;

  void Update() override;

  static const engine::FieldTable<GamepadScrollbarDriver> fields;
};

}  // namespace game
