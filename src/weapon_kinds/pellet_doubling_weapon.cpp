/*
 * Fires one fixed spread through Shoot and keeps the highest level's pellet doubling in
 * level_stats, applied and taken back by a matching pair of level hooks.
 */
#include "src/weapon_kinds/pellet_doubling_weapon.h"

#include "engine/core/component_registry.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<PelletDoublingWeapon> PelletDoublingWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(PelletDoublingWeapon);
[[maybe_unused]] static const bool kPelletDoublingWeaponRegistered =
    WeaponBase::RegisterWeaponKind<PelletDoublingWeapon>("PelletDoublingWeapon", {11});

void PelletDoublingWeapon::Fire(bool /*automatic*/) { Shoot(false, 8.0f, false, false, 0.0f, true, 0, false, {}); }

bool PelletDoublingWeapon::OnLevelApplied(int level) {
  if (level >= level_passive::kMaxLevel) level_stats.shots_per_direction *= 2.0f;
  return false;
}

void PelletDoublingWeapon::OnLevelRemoved(int old_level) {
  // Undoes the doubling under the same level test: 6 becomes 12 on gaining the level and 6 again
  // on losing it.
  if (old_level >= level_passive::kMaxLevel) level_stats.shots_per_direction *= 0.5f;
}

}  // namespace game
