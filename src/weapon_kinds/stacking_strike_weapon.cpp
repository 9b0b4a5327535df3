#include "src/weapon_kinds/stacking_strike_weapon.h"

#include "engine/core/component_registry.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

namespace {

constexpr const char* kStackingStrikeSound = "StrikeStackHit";
constexpr float kStackingStrikeRange = 10.0f;
constexpr int kStackingStrikeStat = 3;  // the damage stat
constexpr int kStackingStrikeScaleCondition = 33;

}  // namespace

const engine::FieldTable<StackingStrikeWeapon> StackingStrikeWeapon::fields{RechargingWeapon::fields, {}};
const engine::MessageTable<StackingStrikeWeapon> StackingStrikeWeapon::messages{
    RechargingWeapon::messages,
    {{"EnableHitZone", &StackingStrikeWeapon::EnableHitZone},
     {"DisableHitZone", &StackingStrikeWeapon::DisableHitZone}}};
ENGINE_COMPONENT(StackingStrikeWeapon);
[[maybe_unused]] static const bool kStackingStrikeWeaponRegistered =
    WeaponBase::RegisterWeaponKind<StackingStrikeWeapon>("StackingStrikeWeapon", {42});

void StackingStrikeWeapon::Fire(bool /*automatic*/) { DischargeWhenReady(); }

void StackingStrikeWeapon::Tick(float /*dt*/) { ChargeCycle(kStackingStrikeRange); }

void StackingStrikeWeapon::RefreshWeaponModel(bool keep) { RechargingWeapon::RefreshWeaponModel(keep); }

void StackingStrikeWeapon::EnableHitZone() {
  OpenHitWindow();
  PlayKindSound(kStackingStrikeSound, 0, 2.0f);
}

void StackingStrikeWeapon::DisableHitZone() { SetHitColliderEnabled(false); }

ModifierRecord StackingStrikeWeapon::BuildLevelRecord() const {
  ModifierRecord r =
      level_passive::Self(*this, kStackingStrikeStat, 0.0f, level >= level_passive::kMaxLevel ? 2.0f : 1.0f);
  r.scale_condition_id = kStackingStrikeScaleCondition;
  r.scale_factor = 1.0f;
  return r;
}

// The level setter stores the new level before this hook, and the old one is still stored when
// the clearing hook runs: each hook builds the record of the level it belongs to.
bool StackingStrikeWeapon::OnLevelApplied(int /*new_level*/) {
  RunModifiers::AddModifier(BuildLevelRecord());
  return false;
}

void StackingStrikeWeapon::OnLevelRemoved(int /*old_level*/) { RunModifiers::RemoveModifier(BuildLevelRecord(), true); }

}  // namespace game
