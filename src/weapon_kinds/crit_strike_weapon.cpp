/*
 * Splits an attack in two: Fire spends the charge and starts the clip, and the clip later calls
 * Shot by its message name, which launches the projectile and ends the attack. Tick runs
 * activation, automatic fire and charging in that order, without using dt itself.
 */
#include "src/weapon_kinds/crit_strike_weapon.h"

#include "engine/core/component_registry.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

namespace {

constexpr float kCritStrikeRange = 20.0f;
constexpr int kCritChanceStat = 13;

}  // namespace

const engine::FieldTable<CritStrikeWeapon> CritStrikeWeapon::fields{RechargingWeapon::fields, {}};
// Shot is found by this string, so the name has to match the one the attack clip sends.
const engine::MessageTable<CritStrikeWeapon> CritStrikeWeapon::messages{RechargingWeapon::messages,
                                                                       {{"Shot", &CritStrikeWeapon::Shot}}};
ENGINE_COMPONENT(CritStrikeWeapon);
[[maybe_unused]] static const bool kCritStrikeWeaponRegistered =
    WeaponBase::RegisterWeaponKind<CritStrikeWeapon>("CritStrikeWeapon", {34});

// Only the charge and the clip: the hit tracker, the HUD's indicator, the sound and the arming are
// left as they are.
void CritStrikeWeapon::Fire(bool /*automatic*/) {
  if (!ready || !armed) return;
  // Spent before the clip starts, so another Fire returns at the test above until the charge has
  // set ready again. The armed flag is only read here.
  ready = false;
  SetAttack(true);
}

void CritStrikeWeapon::Tick(float /*dt*/) {
  CheckActivation();
  AutoFire(kCritStrikeRange, {}, 90.0f);
  UpdateCharge();
}

void CritStrikeWeapon::RefreshWeaponModel(bool keep) {
  RechargingWeapon::RefreshWeaponModel(keep);
  // Set after the base refresh, so whatever value that leaves, this kind ends up requiring a line
  // of sight.
  needs_line_of_sight = true;
}

void CritStrikeWeapon::Shot() {
  ShootVariant(false, false, true, false);
  // Ends the attack that Fire began; without it the attack state would outlast the shot.
  SetAttack(false);
}

bool CritStrikeWeapon::OnLevelApplied(int new_level) {
  if (new_level < level_passive::kMaxLevel) return false;
  passive = level_passive::Self(*this, kCritChanceStat, 100.0f, 0.0f);
  RunModifiers::AddModifier(passive);
  return false;
}

void CritStrikeWeapon::OnLevelRemoved(int /*old_level*/) { level_passive::RemoveAndClear(passive); }

}  // namespace game
