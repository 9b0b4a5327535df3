#include "src/arena/animator_int_setter.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<AnimatorIntSetter> AnimatorIntSetter::fields{{"animator", &AnimatorIntSetter::animator}};
const engine::MessageTable<AnimatorIntSetter> AnimatorIntSetter::messages{{"MarkReady", &AnimatorIntSetter::MarkReady}};
ENGINE_COMPONENT(AnimatorIntSetter);

void AnimatorIntSetter::Apply() {
  if (animator) animator->SetInteger(kParameter, 1);
}

void AnimatorIntSetter::MarkReady() {
  ready = true;
  if (animator) animator->SetInteger(kParameter, 0);
}

}  // namespace game
