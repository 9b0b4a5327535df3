/*
 * Fires through ShootVariant and keeps the modifier added at the highest level in level_bonus, so
 * that losing a level takes out that same record.
 */
#include "src/weapon_kinds/bonus_shot_weapon.h"

#include "engine/core/component_registry.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<BonusShotWeapon> BonusShotWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(BonusShotWeapon);

void BonusShotWeapon::Fire(bool /*automatic*/) { ShootVariant(true, false, false, false); }

bool BonusShotWeapon::OnLevelApplied(int level) {
  if (level < level_passive::kMaxLevel) return false;
  // Stored before it is added, because OnLevelRemoved has only this field to go by.
  level_bonus = level_passive::Self(*this, 21, 50.0f, 0.0f);
  RunModifiers::AddModifier(level_bonus);
  return false;
}

void BonusShotWeapon::OnLevelRemoved(int /*old_level*/) { level_passive::RemoveAndClear(level_bonus); }

}  // namespace game
