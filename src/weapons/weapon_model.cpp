#include "src/weapons/weapon_model.h"

#include "engine/core/component_registry.h"
#include "engine/math/mathf.h"

namespace game {

void WeaponModel::AccumulateSwing(float dx, float dy, float new_stiffness, float new_damping) {
  velocity_x = engine::Mathf::Clamp(velocity_x + dx, -60.0f, 60.0f);
  velocity_y = engine::Mathf::Clamp(velocity_y + dy, -60.0f, 60.0f);
  stiffness = new_stiffness;
  damping = new_damping;
}

ENGINE_COMPONENT(WeaponModel);

}  // namespace game
