/*
 * Fires through ShootVariant and, at the highest level, shares one run effect among several
 * weapons by counting them on a stat. OnLevelApplied adds to the count and OnLevelRemoved takes
 * from it, switching the effect off at zero.
 */
#include "src/weapon_kinds/effect_shot_weapon.h"

#include <typeinfo>

#include "engine/core/component_registry.h"
#include "src/core/ids.h"
#include "src/run/run_modifiers.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<EffectShotWeapon> EffectShotWeapon::fields{
    WeaponBase::fields, {{"linked_effect", &EffectShotWeapon::linked_effect}}};
ENGINE_COMPONENT(EffectShotWeapon);
[[maybe_unused]] static const bool kEffectShotWeaponRegistered =
    WeaponBase::RegisterWeaponKind<EffectShotWeapon>("EffectShotWeapon", {EffectShotWeapon::kTypeId});

// Built the same way for adding and removing, so no weapon has to store its record.
ModifierRecord EffectShotWeapon::SharedCount() {
  ModifierRecord r;
  r.stat_key = kModSharedEffectWeapons;
  r.flat_value = 1.0f;
  return r;
}

void EffectShotWeapon::Fire(bool /*automatic*/) { ShootVariant(true, false, false, false); }

bool EffectShotWeapon::OnLevelApplied(int level) {
  if (level < level_passive::kMaxLevel) return false;
  // A second weapon at the level shares the effect the first registered.
  if (linked_effect && RunModifiers::FindOwnerOfType(typeid(*linked_effect)) == nullptr) {
    RunModifiers::RegisterOwner(linked_effect.get());
  }
  RunModifiers::AddModifier(SharedCount());
  return false;
}

void EffectShotWeapon::OnLevelRemoved(int old_level) {
  if (old_level < level_passive::kMaxLevel) return;
  RunModifiers::RemoveModifier(SharedCount(), false);  // only this weapon's count
  // Read after this weapon's count is gone, from a base of 0: with two weapons the first to leave
  // reads 1 and returns, the second reads 0 and goes on.
  if (!linked_effect || RunModifiers::GetModifiedStat(0.0f, kModSharedEffectWeapons, true) != 0.0f) return;
  // Looked up by type because the registered effect may have come from another weapon.
  if (RunEffect* shared = RunModifiers::FindOwnerOfType(typeid(*linked_effect))) RunModifiers::SetOwnerActive(shared, false);
}

}  // namespace game
