/*
 * Tick checks activation, offers the shot to the automatic fire and then advances the charge. Fire
 * spends the ready flag on one launch and raises the attack state, which OnChargeStarted lowers
 * again. The ready particles run from OnReady until that same OnChargeStarted.
 */
#include "src/weapon_kinds/charged_shot_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/render/particle_system.h"

namespace game {

namespace {

constexpr float kChargedShotRange = 40.0f;

}  // namespace

const engine::FieldTable<ChargedShotWeapon> ChargedShotWeapon::fields{
    RechargingWeapon::fields, {{"ready_particles", &ChargedShotWeapon::ready_particles}}};
const engine::MessageTable<ChargedShotWeapon> ChargedShotWeapon::messages{RechargingWeapon::messages, {}};
ENGINE_COMPONENT(ChargedShotWeapon);
[[maybe_unused]] static const bool kChargedShotWeaponRegistered =
    WeaponBase::RegisterWeaponKind<ChargedShotWeapon>("ChargedShotWeapon", {32});

void ChargedShotWeapon::Fire(bool /*automatic*/) {
  if (!ready || !armed) return;
  // Spent before the launch, so a second call to Fire stops at the guard above until the charge is
  // ready again.
  ready = false;
  ShootVariant(false, false, true, false);
  PlayMuzzleParticles();
  SetAttack(true);
}

void ChargedShotWeapon::Tick(float /*dt*/) {
  CheckActivation();
  AutoFire(kChargedShotRange, {}, 90.0f);
  UpdateCharge();
}

void ChargedShotWeapon::RefreshWeaponModel(bool keep) {
  needs_line_of_sight = true;
  RechargingWeapon::RefreshWeaponModel(keep);
  // A refresh with keep leaves the particles as they are, playing or stopped.
  if (!keep && ready_particles) ready_particles->Play();
}

void ChargedShotWeapon::OnReady() {
  RechargingWeapon::OnReady();
  if (ready_particles) ready_particles->Play();
}

void ChargedShotWeapon::OnChargeStarted() {
  RechargingWeapon::OnChargeStarted();
  SetAttack(false);
  if (ready_particles) ready_particles->Stop();
}

}  // namespace game
