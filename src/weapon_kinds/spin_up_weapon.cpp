/*
 * Fires through the framework's Shoot, runs a barrel speed up and down each Tick, and holds one
 * modifier record that exists from the top level's application until the level is removed.
 */
#include "src/weapon_kinds/spin_up_weapon.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/math/quaternion.h"
#include "src/weapon_kinds/fire_input.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<SpinUpWeapon> SpinUpWeapon::fields{WeaponBase::fields,
                                                            {{"spin_rate", &SpinUpWeapon::spin_rate},
                                                             {"spin_max", &SpinUpWeapon::spin_max},
                                                             {"barrel", &SpinUpWeapon::barrel}}};
ENGINE_COMPONENT(SpinUpWeapon);
[[maybe_unused]] static const bool kSpinUpWeaponRegistered =
    WeaponBase::RegisterWeaponKind<SpinUpWeapon>("SpinUpWeapon", {7});

void SpinUpWeapon::Fire(bool /*automatic*/) { Shoot(false, 2.0f, false, fire_input::Held(), 0, true, 0, false, {}); }

void SpinUpWeapon::Tick(float dt) {
  WeaponBase::Tick(dt);
  // Clamped at both ends, so the barrel slows to a stop and does not reverse. With the default
  // fields, one second of fire brings spin to 3 and the cap of 100 takes about 33 seconds;
  // coasting down takes as long.
  spin = is_firing ? std::min(spin + spin_rate * dt, spin_max) : std::max(spin - spin_rate * dt, 0.0f);
  if (spin > 0 && barrel) {
    barrel->set_local_rotation(barrel->local_rotation() * engine::Quaternion::AngleAxis(spin, engine::Vector3::right()));
  }
}

bool SpinUpWeapon::OnLevelApplied(int level) {
  if (level < level_passive::kMaxLevel) return false;
  // Kept in a member because OnLevelRemoved needs this record again to take it back out.
  bonus_record = level_passive::Self(*this, 3, 0.0f, 4.0f);
  bonus_record.scale_condition_id = 4;
  bonus_record.scale_factor = 1.0f;
  RunModifiers::AddModifier(bonus_record);
  return false;
}

void SpinUpWeapon::OnLevelRemoved(int /*old_level*/) { level_passive::RemoveAndClear(bonus_record); }

}  // namespace game
