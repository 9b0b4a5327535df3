#pragma once
// A recharging weapon that launches a slow orb which deals its damage per second to every enemy
// inside it. At the highest level the orb sweeps up the drops around it; the drops this weapon's
// orbs have swept up stay counted on it for the run and make later orbs live a second longer (50),
// hit 15 a second harder (85), grow to twice the size (125) and turn what they sweep up into
// experience (200).
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "src/weapon_kinds/recharging_weapon.h"
#include "src/weapons/weapon_projectile.h"

namespace engine {
class Component;
class ParticleSystem;
}  // namespace engine

namespace game {

class PickupOrbWeapon : public RechargingWeapon {
 public:
  static constexpr int kTypeId = 54;
  static constexpr float kLongerLife = 50.0f;
  static constexpr float kHarderHits = 85.0f;
  static constexpr float kDoubleSize = 125.0f;
  static constexpr float kExperience = 200.0f;

  float collected = 0.0f;  // drops swept up by this weapon's orbs

  void Fire(bool automatic) override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;
  void OnChargeStarted() override;

  static const engine::FieldTable<PickupOrbWeapon> fields;
  static const engine::MessageTable<PickupOrbWeapon> messages;
};

class PickupOrbProjectile : public WeaponProjectile {
 public:
  engine::Ref<engine::Transform> orb_visual;           // set in the scene: scaled to the orb's size
  float size = 0.0f;                                   // the orb's radius
  engine::Ref<engine::ParticleSystem> trail_particles;  // set in the scene
  float fade_time = 0.0f;  // life left below which the trail stops

  void Launch() override;
  // The orb's frame after its motion: sweep, damage, and the trail's fade.
  void RestoreVisual(float dt) override;

  static const engine::FieldTable<PickupOrbProjectile> fields;

 private:
  engine::Ref<PickupOrbWeapon> orb_owner_;  // the launching weapon as its kind, taken at launch
};

}  // namespace game
