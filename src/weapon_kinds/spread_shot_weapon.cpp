/*
 * Hands Fire straight to the framework's Shoot with fixed arguments, ignoring the automatic flag
 * and keeping no state.
 */
#include "src/weapon_kinds/spread_shot_weapon.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<SpreadShotWeapon> SpreadShotWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(SpreadShotWeapon);

void SpreadShotWeapon::Fire(bool /*automatic*/) { Shoot(false, 0.6f, false, false, 0.0f, true, 0, false, {}); }

}  // namespace game
