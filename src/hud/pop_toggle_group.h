#pragma once
// The pop animation of a box: setting `playing` starts it, and the box's target shows again; reset
// puts it back to the start. A reduced copy of the UI toolkit's widget: the pop is instant.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"

namespace game {

class PopToggleGroup : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;  // hidden by ResetAll, shown when the pop plays
  std::vector<engine::Ref<engine::Graphic>> graphics;  // their colours come back on ResetAll
  bool playing = false;

  void Awake() override;
  void Update() override;
  // Timers and flags back to the start, the target hidden, the graphics' colours restored.
  void ResetAll();

  static const engine::FieldTable<PopToggleGroup> fields;

 private:
  std::vector<engine::Color> rest_colors_;
};

}  // namespace game
