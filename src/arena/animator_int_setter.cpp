/*
 * Writes 1 or 2 to an integer parameter of an animator, if one is set, and holds a flag that is
 * raised and lowered by message.
 */
#include "src/arena/animator_int_setter.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<AnimatorIntSetter> AnimatorIntSetter::fields{{"animator", &AnimatorIntSetter::animator}};
// Apply has no entry, so it is not reachable by name through this table.
const engine::MessageTable<AnimatorIntSetter> AnimatorIntSetter::messages{
    {"ApplyAlternate", &AnimatorIntSetter::ApplyAlternate},
    {"MarkReady", &AnimatorIntSetter::MarkReady},
    {"ClearReady", &AnimatorIntSetter::ClearReady}};
ENGINE_COMPONENT(AnimatorIntSetter);

void AnimatorIntSetter::Apply() {
  if (animator) animator->SetInteger(kParameter, 1);
}

void AnimatorIntSetter::ApplyAlternate() {
  if (animator) animator->SetInteger(kParameter, 2);
}

void AnimatorIntSetter::MarkReady() { fire_ready = true; }

void AnimatorIntSetter::ClearReady() { fire_ready = false; }

}  // namespace game
