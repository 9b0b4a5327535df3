#include "src/weapon_kinds/wide_hit_boost_weapon.h"

#include "engine/core/component_registry.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<WideHitBoostWeapon> WideHitBoostWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(WideHitBoostWeapon);
[[maybe_unused]] static const bool kWideHitBoostWeaponRegistered = WeaponBase::RegisterWeaponKind<WideHitBoostWeapon>("WideHitBoostWeapon", {14});

void WideHitBoostWeapon::Fire(bool /*automatic*/) { Shoot(false, 0.6f, false, false, 0.0f, true, 0, false, {}); }

void WideHitBoostWeapon::Tick(float dt) {
  WeaponBase::Tick(dt);
  TickTimedModifier(*this, passive, passive_active, 1);
}

bool WideHitBoostWeapon::OnLevelApplied(int level) {
  // Prepared at the highest level; it enters the run with the first kill.
  if (level >= level_passive::kMaxLevel) passive = TimedModifier(level_passive::Self(*this, 11, 0.0f, 40.0f), 2.5f);
  return false;
}

void WideHitBoostWeapon::OnLevelRemoved(int /*old_level*/) { level_passive::Withdraw(passive, passive_active); }

void WideHitBoostWeapon::OnKill(engine::Ref<WeaponBase> /*killing_weapon*/, engine::Ref<Enemy> /*killed*/) {
  level_passive::RefreshOnKill(passive, passive_active);
}

}  // namespace game
