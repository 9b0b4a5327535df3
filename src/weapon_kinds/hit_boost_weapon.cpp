/*
 * Shoots with the tuning's spread and keeps one kill bonus in passive. OnLevelApplied prepares it
 * at the highest level, OnKill starts or refreshes it, Tick runs its time and OnLevelRemoved
 * withdraws it.
 */
#include "src/weapon_kinds/hit_boost_weapon.h"

#include "engine/core/component_registry.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<HitBoostWeapon> HitBoostWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(HitBoostWeapon);
[[maybe_unused]] static const bool kHitBoostWeaponRegistered = WeaponBase::RegisterWeaponKind<HitBoostWeapon>("HitBoostWeapon", {1});

void HitBoostWeapon::Fire(bool /*automatic*/) { Shoot(false, tuning_.spread, false, false, 0.0f, true, 0, false, {}); }

void HitBoostWeapon::Tick(float dt) {
  WeaponBase::Tick(dt);
  // The last argument is a count of 1, since kills refresh this bonus and do not stack it.
  TickTimedModifier(*this, passive, passive_active, 1);
}

bool HitBoostWeapon::OnLevelApplied(int level) {
  // Prepared at the highest level; it enters the run with the first kill.
  if (level >= level_passive::kMaxLevel) {
    passive = TimedModifier(level_passive::Self(*this, tuning_.stat_key, tuning_.flat, tuning_.percent), tuning_.seconds);
  }
  return false;
}

void HitBoostWeapon::OnLevelRemoved(int /*old_level*/) { level_passive::Withdraw(passive, passive_active); }

void HitBoostWeapon::OnKill(engine::Ref<WeaponBase> /*killing_weapon*/, engine::Ref<Enemy> /*killed*/) {
  level_passive::RefreshOnKill(passive, passive_active);
}

}  // namespace game
