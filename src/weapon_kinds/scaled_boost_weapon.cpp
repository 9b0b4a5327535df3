/*
 * Launches projectiles on Fire and holds one modifier in `passive` while the weapon is at the
 * highest level.
 */
#include "src/weapon_kinds/scaled_boost_weapon.h"

#include "engine/core/component_registry.h"
#include "src/core/ids.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<ScaledBoostWeapon> ScaledBoostWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(ScaledBoostWeapon);

void ScaledBoostWeapon::Fire(bool /*automatic*/) { ShootVariant(true, false, false, false); }

bool ScaledBoostWeapon::OnLevelApplied(int level) {
  // OnLevelRemoved tests the old level against the same bound, so a level that added no record
  // removes none. `passive` keeps the record that the removal passes on.
  if (level < level_passive::kMaxLevel) return false;
  passive = ModifierRecord(kModWeaponDamage, 1.0f, 0.0f);
  passive.scale_condition_id = 29;
  passive.scale_factor = 5.0f;
  RunModifiers::AddModifier(passive);
  return false;
}

void ScaledBoostWeapon::OnLevelRemoved(int old_level) {
  // The record stays filled: the next highest level builds the same one again.
  if (old_level >= level_passive::kMaxLevel) RunModifiers::RemoveModifier(passive, false);
}

}  // namespace game
