/*
 * Fire and Tick only drive the base class's charge cycle; the hit itself falls between the
 * EnableHitZone and DisableHitZone messages, which switch the collider on and off. Separately,
 * reaching the top level builds a bonus record for the current game variant, gives it to
 * RunModifiers and keeps it in level_bonus for the removal.
 */
#include "src/weapon_kinds/swing_weapon.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

namespace {

constexpr const char* kSwingEffect = "SwingTrail";
constexpr int kSwingBonusStatB = 3;   // the damage stat
constexpr int kSwingBonusStatA = 33;
constexpr int kSwingBonusScaleCondition = 11;

}  // namespace

const engine::FieldTable<SwingWeapon> SwingWeapon::fields{RechargingWeapon::fields, {}};
const engine::MessageTable<SwingWeapon> SwingWeapon::messages{
    RechargingWeapon::messages,
    {{"EnableHitZone", &SwingWeapon::EnableHitZone}, {"DisableHitZone", &SwingWeapon::DisableHitZone}}};
ENGINE_COMPONENT(SwingWeapon);
[[maybe_unused]] static const bool kSwingWeaponRegistered =
    WeaponBase::RegisterWeaponKind<SwingWeapon>("SwingWeapon", {27});

void SwingWeapon::Fire(bool /*automatic*/) { DischargeWhenReady(); }

void SwingWeapon::Tick(float /*dt*/) { ChargeCycle(HitReach()); }

void SwingWeapon::RefreshWeaponModel(bool keep) {
  RechargingWeapon::RefreshWeaponModel(keep);
  // Set after the base refresh, so the flag is true whatever that call leaves in it, on kept
  // refreshes as well as fresh ones.
  needs_line_of_sight = true;
}

void SwingWeapon::EnableHitZone() {
  SetAttack(false);
  SpawnEffectUnderCamera(kSwingEffect);
  SetHitColliderEnabled(true);
}

void SwingWeapon::DisableHitZone() { SetHitColliderEnabled(false); }

ModifierRecord SwingWeapon::BuildLevelBonus() const {
  if (GameState::IsVariantB()) {
    ModifierRecord r = level_passive::Self(*this, kSwingBonusStatB, 0.0f, 100.0f);
    r.scale_condition_id = kSwingBonusScaleCondition;
    r.scale_factor = 1.0f;
    return r;
  }
  return level_passive::Self(*this, kSwingBonusStatA, 0.0f, 100.0f);
}

bool SwingWeapon::OnLevelApplied(int new_level) {
  if (new_level < level_passive::kMaxLevel) return false;
  // Built once and stored: OnLevelRemoved passes on this record instead of building another, so
  // the removal does not depend on the variant at that time.
  level_bonus = BuildLevelBonus();
  RunModifiers::AddModifier(level_bonus);
  return false;
}

void SwingWeapon::OnLevelRemoved(int /*old_level*/) { level_passive::RemoveAndClear(level_bonus); }

}  // namespace game
