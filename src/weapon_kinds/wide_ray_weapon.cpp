/*
 * Sends every shot through the base's Shoot with fixed arguments, so automatic and single fire act
 * alike.
 */
#include "src/weapon_kinds/wide_ray_weapon.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<WideRayWeapon> WideRayWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(WideRayWeapon);

void WideRayWeapon::Fire(bool /*automatic*/) { Shoot(false, 0.0f, false, false, 6.0f, false, 0, false, {}); }

}  // namespace game
