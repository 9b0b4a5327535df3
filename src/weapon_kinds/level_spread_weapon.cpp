/*
 * Fires with a spread looked up by level and holds a damage bonus whose size is the same at every
 * level. The bonus record is not stored but built again for its removal.
 */
#include "src/weapon_kinds/level_spread_weapon.h"

#include "engine/core/component_registry.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<LevelSpreadWeapon> LevelSpreadWeapon::fields{
    WeaponBase::fields, {{"spread_by_level", &LevelSpreadWeapon::spread_by_level}}};
ENGINE_COMPONENT(LevelSpreadWeapon);

void LevelSpreadWeapon::Fire(bool /*automatic*/) {
  // A level the list does not cover shoots without spread.
  const float spread = level >= 0 && level < static_cast<int>(spread_by_level.size())
                           ? static_cast<float>(spread_by_level[static_cast<std::size_t>(level)])
                           : 0.0f;
  Shoot(false, spread, false, false, 0.0f, true, 0, false, {});
}

// Adding and removing both call this, so its result must depend only on what stays the same
// between the two, here the weapon's serial and constants.
ModifierRecord LevelSpreadWeapon::BuildPassive() const {
  ModifierRecord r = level_passive::Self(*this, 3, 0.0f, 100.0f);
  r.scale_condition_id = 3;
  r.scale_factor = 6.0f;
  return r;
}

bool LevelSpreadWeapon::OnLevelApplied(int /*level*/) {
  RunModifiers::AddModifier(BuildPassive());
  return false;
}

void LevelSpreadWeapon::OnLevelRemoved(int /*old_level*/) { RunModifiers::RemoveModifier(BuildPassive(), false); }

}  // namespace game
