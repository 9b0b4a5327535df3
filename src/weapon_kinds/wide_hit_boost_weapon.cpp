/*
 * Registers the component and weapon type 14; the behaviour is HitBoostWeapon's, steered by the
 * tuning the constructor passes.
 */
#include "src/weapon_kinds/wide_hit_boost_weapon.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<WideHitBoostWeapon> WideHitBoostWeapon::fields{HitBoostWeapon::fields, {}};
ENGINE_COMPONENT(WideHitBoostWeapon);
[[maybe_unused]] static const bool kWideHitBoostWeaponRegistered = WeaponBase::RegisterWeaponKind<WideHitBoostWeapon>("WideHitBoostWeapon", {14});

}  // namespace game
