#pragma once
// The relay between an attack animation and the behaviour that starts it: Apply sets the animator's
// attack integer to 1, which plays the attack; the animation's events set it to 2 once the attack
// has played, and raise and lower `fire_ready`, which the behaviour reads (and clears) to fire.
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
  bool fire_ready = false;

  void Apply();
  // Animation event: the attack has played.
  void ApplyAlternate();
  // Animation events: the shot may go, or may not.
  void MarkReady();
  void ClearReady();

  static const engine::FieldTable<AnimatorIntSetter> fields;
  static const engine::MessageTable<AnimatorIntSetter> messages;
};

}  // namespace game
