/*
 * Steps a counter through the projectile variants, one per shot, and holds a flat stat bonus while
 * at the highest level.
 */
#include "src/weapon_kinds/cycling_projectile_weapon.h"

#include "engine/core/component_registry.h"
#include "src/core/ids.h"
#include "src/run/run_modifiers.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<CyclingProjectileWeapon> CyclingProjectileWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(CyclingProjectileWeapon);
[[maybe_unused]] static const bool kCyclingProjectileWeaponRegistered =
    WeaponBase::RegisterWeaponKind<CyclingProjectileWeapon>("CyclingProjectileWeapon",
                                                            {CyclingProjectileWeapon::kTypeId});

void CyclingProjectileWeapon::Fire(bool /*automatic*/) {
  // The counter moves before the shot: 0 becomes 1 for the first one, and 10 becomes 11 and wraps
  // to 1. Variant 0 is never passed on.
  if (++variant_counter > kVariantCount) variant_counter = 1;
  Shoot(false, 0, false, false, 0, true, variant_counter, false, {});
}

bool CyclingProjectileWeapon::OnLevelApplied(int level) {
  if (level < level_passive::kMaxLevel) return false;
  // Cleared first, so nothing from an earlier use of the record is carried into the new modifier.
  level_bonus = {};
  level_bonus.stat_key = kModStatusBoost;
  level_bonus.flat_value = 1.0f;
  RunModifiers::AddModifier(level_bonus);
  return false;
}

void CyclingProjectileWeapon::OnLevelRemoved(int old_level) {
  // Only a level that added the bonus takes it back; leaving a lower one does not touch the
  // modifiers.
  if (old_level >= level_passive::kMaxLevel) level_passive::RemoveAndClear(level_bonus);
}

}  // namespace game
