#include "src/weapons/weapon_recoil.h"

#include "engine/core/component_registry.h"
#include "engine/math/mathf.h"

namespace game {

void WeaponRecoil::AddKick(float pitch, float yaw, float new_stiffness, float new_damping) {
  spring_velocity.x = engine::Mathf::Clamp(spring_velocity.x + pitch, -60.0f, 60.0f);
  spring_velocity.y = engine::Mathf::Clamp(spring_velocity.y + yaw, -60.0f, 60.0f);
  stiffness = new_stiffness;
  damping = new_damping;
}

void WeaponRecoil::Tick(float dt) {
  auto step = [&](float& angle, float& velocity) {
    const float a = -stiffness * angle - damping * velocity;
    const float dv = a * dt;
    velocity += dv;
    angle += dv * dt * 0.5f + velocity * dt;
  };
  step(spring_angles.x, spring_velocity.x);
  step(spring_angles.y, spring_velocity.y);
}

const engine::FieldTable<WeaponRecoil> WeaponRecoil::fields{{"stiffness", &WeaponRecoil::stiffness},
                                                            {"damping", &WeaponRecoil::damping},
                                                            {"kicked", &WeaponRecoil::kicked}};

ENGINE_COMPONENT(WeaponRecoil);

}  // namespace game
