/*
 * Fires plain shots and keeps one flat bonus record in the run for the current level.
 * OnLevelApplied stores the record it adds, and OnLevelRemoved uses that copy to withdraw it.
 */
#include "src/weapon_kinds/level_scaled_bonus_weapon.h"

#include "engine/core/component_registry.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<LevelScaledBonusWeapon> LevelScaledBonusWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(LevelScaledBonusWeapon);

void LevelScaledBonusWeapon::Fire(bool /*automatic*/) { Shoot(false, 0, false, false, 0, true, 0, false, {}); }

bool LevelScaledBonusWeapon::OnLevelApplied(int level) {
  // Level 3 reads entry 2 and gives 12; level 0 or 5 gives 5. The range test also keeps the index
  // inside the array.
  const float flat = level >= 1 && level <= 4 ? kLevelBonus[static_cast<size_t>(level - 1)] : kOtherLevelBonus;
  bonus_record = level_passive::Self(*this, 65, flat, 0.0f);
  bonus_record.scale_condition_id = 16;
  bonus_record.scale_factor = 1.0f;
  RunModifiers::AddModifier(bonus_record);
  return false;
}

void LevelScaledBonusWeapon::OnLevelRemoved(int /*old_level*/) { level_passive::RemoveAndClear(bonus_record); }

}  // namespace game
