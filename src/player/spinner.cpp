/*
 * Accumulates Euler angles from the rates and writes them as the target's whole local rotation,
 * replacing whatever rotation it had.
 */
#include "src/player/spinner.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"

namespace game {

const engine::FieldTable<Spinner> Spinner::fields{
    {"rate_xy", &Spinner::rate_xy},
    {"rate_z", &Spinner::rate_z},
    {"target", &Spinner::target},
};
ENGINE_COMPONENT(Spinner);

void Spinner::Awake() {
  if (!target) target = transform();
}

void Spinner::Update() {
  const float dt = engine::Time::delta_time();
  // At 90 degrees per second, a 0.02 s frame adds 1.8 degrees.
  angles_xy = angles_xy + rate_xy * dt;
  angle_z += rate_z * dt;
  if (target) target->set_local_rotation(engine::Quaternion::Euler(angles_xy.x, angles_xy.y, angle_z));
}

}  // namespace game
