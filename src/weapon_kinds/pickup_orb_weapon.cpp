/*
 * Fires damaging orbs from a recharging weapon and makes them stronger as they sweep up pickups.
 * Tick drives the firing and the charge; Fire spends the ready and armed flags, and the orb takes
 * over from Launch on, with RestoreVisual doing its sweep and its damage. The running total lives
 * on the weapon, not on the orb, so what one orb collects counts for the next.
 */
#include "src/weapon_kinds/pickup_orb_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/player/player_controller.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/area_damage.h"

namespace game {

namespace {

constexpr float kPickupOrbRange = 20.0f;
constexpr float kSweepRadius = 3.0f;
constexpr float kExperienceFactor = 2.5f;
constexpr float kBonusDamage = 15.0f;
constexpr float kFadeShare = 0.4f;  // the trail stops for the last 40 % of the orb's life

}  // namespace

const engine::FieldTable<PickupOrbWeapon> PickupOrbWeapon::fields{RechargingWeapon::fields, {}};
const engine::MessageTable<PickupOrbWeapon> PickupOrbWeapon::messages{RechargingWeapon::messages, {}};
ENGINE_COMPONENT(PickupOrbWeapon);
[[maybe_unused]] static const bool kPickupOrbWeaponRegistered =
    WeaponBase::RegisterWeaponKind<PickupOrbWeapon>("PickupOrbWeapon", {PickupOrbWeapon::kTypeId});

const engine::FieldTable<PickupOrbProjectile> PickupOrbProjectile::fields{
    WeaponProjectile::fields,
    {{"orb_visual", &PickupOrbProjectile::orb_visual}, {"trail_particles", &PickupOrbProjectile::trail_particles}}};
ENGINE_COMPONENT(PickupOrbProjectile);

// --- The weapon ---

void PickupOrbWeapon::Fire(bool /*automatic*/) {
  if (!ready || !armed) return;
  ready = false;
  ShootVariant(false, false, true, false);
  PlayMuzzleParticles();
  SetAttack(true);
  armed = false;
}

void PickupOrbWeapon::Tick(float /*dt*/) {
  CheckActivation();
  AutoFire(kPickupOrbRange, {}, 90.0f);
  UpdateCharge();
}

void PickupOrbWeapon::RefreshWeaponModel(bool keep) {
  RechargingWeapon::RefreshWeaponModel(keep);
  needs_line_of_sight = true;
}

void PickupOrbWeapon::OnChargeStarted() {
  RechargingWeapon::OnChargeStarted();
  SetAttack(false);
}

// --- The orb ---

void PickupOrbProjectile::Launch() {
  WeaponProjectile::Launch();
  orb_owner_ = owner.As<PickupOrbWeapon>();
  const PickupOrbWeapon* weapon = orb_owner_.get();
  const float collected = weapon != nullptr ? weapon->collected : 0.0f;
  if (collected >= PickupOrbWeapon::kLongerLife) lifetime += 1.0f;
  size = weapon != nullptr ? weapon->level_stats.area_bonus : 0.0f;
  // Taken after the extra second, so the share covers the longer life: 2 seconds become 3, and the
  // trail stops with 1.2 left.
  fade_time = kFadeShare * lifetime;
  if (collected >= PickupOrbWeapon::kDoubleSize) size *= 2.0f;
  // The doubling has to come before this, because the same size also goes to DealAreaDamage and
  // the visual should match it.
  if (orb_visual) orb_visual->set_local_scale({size, size, size});
  if (trail_particles) trail_particles->Play();
}

void PickupOrbProjectile::RestoreVisual(float dt) {
  WeaponProjectile::RestoreVisual(dt);
  PickupOrbWeapon* weapon = orb_owner_.get();
  // An orb without a weapon of this kind as its owner ends its work here: no sweep, no damage and
  // no stopping of the trail.
  if (weapon == nullptr) return;
  if (weapon->level >= level_passive::kMaxLevel && GameState::pool_manager) {
    // Read before the sweep, while the experience test below reads the total after it, so the
    // sweep that reaches kExperience already pays experience.
    const bool rewards = weapon->collected >= PickupOrbWeapon::kExperience;
    float swept = static_cast<float>(GameState::pool_manager->CollectInRadius(transform()->position(), kSweepRadius,
                                                                             false, dt, kSweepRadius, rewards));
    if (swept > 0.0f) {
      if (PlayerController* player = PlayerController::Current()) player->RollDropMultiplier(swept);
      weapon->collected += swept;
      if (weapon->collected >= PickupOrbWeapon::kExperience)
        if (PlayerController* player = PlayerController::Current())
          player->CollectExperience(static_cast<int>(swept), transform()->position(), kExperienceFactor);
    }
  }
  // Tested on each call, unlike the extra life and size, which are decided at launch: an orb
  // already in flight gains the bonus once the total is reached. The bonus is per second too: with
  // 30 damage and a 0.02-second frame, (30 + 15) * 0.02 deals 0.9.
  const float bonus = weapon->collected >= PickupOrbWeapon::kHarderHits ? kBonusDamage : 0.0f;
  const engine::Vector3 at = orb_visual ? orb_visual->position() : transform()->position();
  // The orb's damage is a rate: each frame deals the frame's share of it.
  WeaponBase::DealAreaDamage(owner, nullptr, at, (weapon->ComputeDamage(0.0f) + bonus) * dt, size, false, false,
                             engine::Vector3::zero(), AreaDamageCone{});
  if (trail_particles && fade_time >= lifetime) trail_particles->Stop();
}

}  // namespace game
