/*
 * Fires a plain shot and gives the weapon a damage bonus that lasts as long as its level. The
 * record added in OnLevelApplied is kept in passive, so OnLevelRemoved can take the same one out.
 */
#include "src/weapon_kinds/level_boost_weapon.h"

#include "engine/core/component_registry.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<LevelBoostWeapon> LevelBoostWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(LevelBoostWeapon);
[[maybe_unused]] static const bool kLevelBoostWeaponRegistered = WeaponBase::RegisterWeaponKind<LevelBoostWeapon>("LevelBoostWeapon", {0});

void LevelBoostWeapon::Fire(bool /*automatic*/) { Shoot(false, 0.0f, false, false, 0.0f, true, 0, false, {}); }

bool LevelBoostWeapon::OnLevelApplied(int level) {
  // Level 3 gives 25 %, levels 4 and above give 50 %.
  passive = level_passive::Self(*this, 3, 0.0f, level >= level_passive::kMaxLevel ? 50.0f : 25.0f);
  passive.scale_condition_id = 1;
  passive.scale_factor = 1.0f;
  RunModifiers::AddModifier(passive);
  return false;
}

void LevelBoostWeapon::OnLevelRemoved(int /*old_level*/) { level_passive::RemoveAndClear(passive); }

}  // namespace game
