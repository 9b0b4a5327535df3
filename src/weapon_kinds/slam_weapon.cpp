#include "src/weapon_kinds/slam_weapon.h"

#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/hit_once_tracker.h"

namespace game {

namespace {

constexpr const char* kSlamEffect = "SlamImpact";
constexpr const char* kSlamSound = "SlamHit";
constexpr const char* kSlamLevelParameter = "Level";

}  // namespace

const engine::FieldTable<SlamWeapon> SlamWeapon::fields{RechargingWeapon::fields, {}};
const engine::MessageTable<SlamWeapon> SlamWeapon::messages{
    RechargingWeapon::messages,
    {{"HitStart", &SlamWeapon::HitStart}, {"HitEnd", &SlamWeapon::HitEnd}, {"EffectOff", &SlamWeapon::EffectOff}}};
ENGINE_COMPONENT(SlamWeapon);
[[maybe_unused]] static const bool kSlamWeaponRegistered = WeaponBase::RegisterWeaponKind<SlamWeapon>("SlamWeapon", {25});

void SlamWeapon::Fire(bool /*automatic*/) { DischargeWhenReady(); }

void SlamWeapon::Tick(float /*dt*/) { ChargeCycle(HitReach()); }

void SlamWeapon::RefreshWeaponModel(bool keep) {
  needs_line_of_sight = true;
  RechargingWeapon::RefreshWeaponModel(keep);
  refreshed_level_ = level;
  if (keep) ShowLevelStage();
}

bool SlamWeapon::OnLevelApplied(int /*level*/) {
  // A level set has refreshed the model for this level, which moved the clip or, starting the
  // weapon afresh, left it. A held weapon raised by an upgrade choice gets no model refresh: its
  // clip follows it here.
  if (level_initialised && refreshed_level_ != level) ShowLevelStage();
  refreshed_level_ = level;
  return false;
}

void SlamWeapon::ShowLevelStage() {
  if (!animator || level < 2) return;
  animator->SetInteger(kSlamLevelParameter, level >= level_passive::kMaxLevel ? 2 : 1);
}

void SlamWeapon::HitStart() {
  if (hit_zone) hit_zone->tracker.ClearHits();
  SetAttack(false);
  spawned_effect = SpawnEffectUnderCamera(kSlamEffect);
  PlayKindSound(kSlamSound, 0, 1.0f);
  PlayKindSound(kSlamSound, 1, 1.0f);
  SetHitColliderEnabled(true);
}

void SlamWeapon::EffectOff() {
  if (spawned_effect && spawned_effect->active_in_hierarchy()) spawned_effect->SetActive(false);
}

}  // namespace game
