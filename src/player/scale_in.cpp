/*
 * Drives the object's uniform scale from a timer that OnEnable restarts and Update advances until
 * it passes the duration.
 */
#include "src/player/scale_in.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/vector3.h"

namespace game {

const engine::FieldTable<ScaleIn> ScaleIn::fields{
    {"scale_curve", &ScaleIn::scale_curve},
    {"duration", &ScaleIn::duration},
    {"start_scale", &ScaleIn::start_scale},
    {"end_scale", &ScaleIn::end_scale},
};
ENGINE_COMPONENT(ScaleIn);

void ScaleIn::OnEnable() {
  // Hides the object until the first Update, even when start_scale is not zero.
  transform()->set_local_scale(engine::Vector3{0.0f, 0.0f, 0.0f});
  timer = 0.0f;
}

void ScaleIn::Update() {
  if (timer > duration) return;
  timer += engine::Time::delta_time();
  const float w = scale_curve.Evaluate(timer / duration);
  // A curve weight of 0.5 between scales 0 and 1 gives 0.5.
  const float s = start_scale + (end_scale - start_scale) * w;
  transform()->set_local_scale(engine::Vector3{s, s, s});
}

}  // namespace game
