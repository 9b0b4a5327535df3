/*
 * Runs a recharging strike through the base class's charge cycle, while the HitStart and HitEnd
 * messages bound the time the hit collider is on. Reaching the top level hands RunModifiers a
 * damage record, which stays in passive because OnLevelRemoved needs it to take the bonus out
 * again.
 */
#include "src/weapon_kinds/strike_boost_weapon.h"

#include "engine/core/component_registry.h"
#include "src/core/ids.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

namespace {

constexpr const char* kStrikeBoostSound = "StrikeBoostHit";
constexpr int kStrikeBoostScaleCondition = 31;

}  // namespace

const engine::FieldTable<StrikeBoostWeapon> StrikeBoostWeapon::fields{RechargingWeapon::fields, {}};
const engine::MessageTable<StrikeBoostWeapon> StrikeBoostWeapon::messages{
    RechargingWeapon::messages, {{"HitStart", &StrikeBoostWeapon::HitStart}, {"HitEnd", &StrikeBoostWeapon::HitEnd}}};
ENGINE_COMPONENT(StrikeBoostWeapon);
[[maybe_unused]] static const bool kStrikeBoostWeaponRegistered =
    WeaponBase::RegisterWeaponKind<StrikeBoostWeapon>("StrikeBoostWeapon", {53});

void StrikeBoostWeapon::Fire(bool /*automatic*/) { DischargeWhenReady(); }

// The reach is asked for each frame, so a change in it counts from the next tick.
void StrikeBoostWeapon::Tick(float /*dt*/) { ChargeCycle(HitReach()); }

void StrikeBoostWeapon::HitStart() {
  SetAttack(false);
  PlayKindSound(kStrikeBoostSound, 0, 1.0f);
  SetHitColliderEnabled(true);
}

bool StrikeBoostWeapon::OnLevelApplied(int new_level) {
  if (new_level < level_passive::kMaxLevel) return false;
  passive = level_passive::Self(*this, kModWeaponDamage, 50.0f, 0.0f);
  // The scale fields are filled in before AddModifier, so the record goes in complete.
  passive.scale_condition_id = kStrikeBoostScaleCondition;
  passive.scale_factor = 1.0f;
  RunModifiers::AddModifier(passive);
  return false;
}

void StrikeBoostWeapon::OnLevelRemoved(int /*old_level*/) { level_passive::RemoveAndClear(passive); }

}  // namespace game
