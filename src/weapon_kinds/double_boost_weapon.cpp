/*
 * Fires through the base weapon's Shoot and, at the highest level, adds two modifiers, kept as
 * members so that OnLevelRemoved can take the same ones out again.
 */
#include "src/weapon_kinds/double_boost_weapon.h"

#include "engine/core/component_registry.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<DoubleBoostWeapon> DoubleBoostWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(DoubleBoostWeapon);
[[maybe_unused]] static const bool kDoubleBoostWeaponRegistered = WeaponBase::RegisterWeaponKind<DoubleBoostWeapon>("DoubleBoostWeapon", {10});

void DoubleBoostWeapon::Fire(bool /*automatic*/) { Shoot(false, 0.0f, false, false, 0.0f, true, 0, false, {}); }

bool DoubleBoostWeapon::OnLevelApplied(int level) {
  if (level < level_passive::kMaxLevel) return false;
  // Flat bonuses of 1 on stat 31 and 50 on stat 32; lower levels return above and add neither.
  passive = level_passive::Self(*this, 31, 1.0f, 0.0f);
  passive_b = level_passive::Self(*this, 32, 50.0f, 0.0f);
  RunModifiers::AddModifier(passive);
  RunModifiers::AddModifier(passive_b);
  return false;
}

void DoubleBoostWeapon::OnLevelRemoved(int /*old_level*/) {
  level_passive::RemoveAndClear(passive);
  level_passive::RemoveAndClear(passive_b);
}

}  // namespace game
