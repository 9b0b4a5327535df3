#pragma once
// Weapon type 76: a beam stretched from the muzzle to the enemy its shot strikes, with a loop
// sound while it holds a target and an end sound when a shot finds none. Its area grows with the
// player's weapons of id 74; the highest level registers the run effect set on it.
#include <string>

#include "engine/core/field_table.h"
#include "engine/core/polymorphic.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "src/core/run_effect.h"
#include "src/core/ids.h"
#include "src/weapons/weapon_base.h"

namespace game {

class TargetBeamWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = 76;
  static constexpr int kAreaWeaponId = kWeaponChargingBeam;  // each one held widens the area
  static constexpr float kMaxAreaScale = 10.0f;
  static constexpr float kParticleLinger = 0.25f;  // seconds the particles outlive a shot on a target

  engine::Ref<engine::Transform> beam;
  engine::Ref<engine::Transform> area_visual;
  engine::Ref<engine::ParticleSystem> beam_particles;
  engine::Polymorphic<RunEffect> level_effect;  // set in the scene; none registers nothing
  float particle_timer = 0.0f;
  std::string loop_sound = "TargetBeamLoop";
  std::string end_sound = "TargetBeamEnd";

  void Fire(bool automatic) override;
  void Tick(float dt) override;
  // A shot that struck an enemy: the beam stretches from the muzzle to it.
  void LaunchVisual(engine::Vector3 from, engine::Vector3 to, float radius, int index) override;
  // A shot that struck nothing: the beam goes out with its end sound.
  void OnShotWithoutTarget() override;
  void RefreshWeaponModel(bool keep_stacks) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;

  static const engine::FieldTable<TargetBeamWeapon> fields;
};

}  // namespace game
