/*
 * Sends every shot through ShootVariant with fixed arguments, so automatic and single fire act
 * alike; the rest is WeaponBase's.
 */
#include "src/weapon_kinds/variant_shot_weapon.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<VariantShotWeapon> VariantShotWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(VariantShotWeapon);

void VariantShotWeapon::Fire(bool /*automatic*/) { ShootVariant(true, false, false, false); }

}  // namespace game
