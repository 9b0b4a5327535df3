#pragma once
// A menu slider that snaps to the nearest of seven preset steps (a scene event calls Snap when the
// slider moves).
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

namespace game {

class SliderSnap : public engine::Behaviour {
 public:
  static constexpr std::array<int, 7> kDefaultSteps{0, 10, 25, 50, 75, 90, 100};

  engine::Ref<engine::Slider> slider;
  std::array<int, 7> steps = kDefaultSteps;

  // The slider's value, truncated towards zero, moves to the nearest step; a tie keeps the earlier step.
  void Snap();

  static const engine::FieldTable<SliderSnap> fields;
  static const engine::MessageTable<SliderSnap> messages;
};

}  // namespace game
