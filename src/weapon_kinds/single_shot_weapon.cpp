/*
 * Fires one Shoot call per Fire with fixed arguments, and adds no state or fields to WeaponBase.
 */
#include "src/weapon_kinds/single_shot_weapon.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<SingleShotWeapon> SingleShotWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(SingleShotWeapon);

void SingleShotWeapon::Fire(bool /*automatic*/) { Shoot(false, 0, false, false, 0, true, 0, false, {}); }

}  // namespace game
