#pragma once
// The release animation of a gate point: Apply sets its animator's integer to 1, which plays the
// release; the animation's event raises `ready` (and puts the integer back, so that it plays once)
// and the gate enemy clears it when it releases its minion.
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"

namespace game {

class AnimatorIntSetter : public engine::Behaviour {
 public:
  static constexpr std::string_view kParameter = "Release";

  engine::Ref<engine::Animator> animator;
  bool ready = false;

  void Apply();
  // Animation event at the end of the release.
  void MarkReady();

  static const engine::FieldTable<AnimatorIntSetter> fields;
  static const engine::MessageTable<AnimatorIntSetter> messages;
};

}  // namespace game
