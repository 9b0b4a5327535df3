#pragma once
// An enemy that circles the player at 15 m and, once its cooldown has run and it sees him, plants
// itself, turns to 45 degrees beside the point where he stood and sweeps a beam through 90 degrees
// across it. The beam stops at the first obstacle and hurts the player for as long as it touches
// him; then the enemy turns back to him and circles again.
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "src/enemies/clone_list.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class SweepingBeamBehaviour : public EnemyBehaviour {
 public:
  static constexpr std::string_view kWalkArea = "Walkable";
  static constexpr std::string_view kColourProperty = "_Color";
  // The effects under the charge and the end parent whose lifetimes follow the beam's.
  static constexpr std::string_view kTimedEffectName = "Beam";
  static constexpr float kCircleDistance = 15.0f;
  static constexpr float kTurnRate = 200.0f;      // degrees per second, always the positive way
  static constexpr float kSweepHalfAngle = 45.0f;
  static constexpr float kReach = 100.0f;
  static constexpr float kDamagePerSecond = 500.0f;  // before the enemy's difficulty scaling
  static constexpr float kBeamWidth = 1.2f;
  // The states used of the enumeration.
  static constexpr int kCircling = 0;
  static constexpr int kSweeping = 1;
  static constexpr int kTurningIn = 2;
  static constexpr int kTurningBack = 3;

  float attackCooldown = 6.0f;
  engine::Ref<engine::Transform> beam;
  engine::Ref<engine::Transform> beamOrigin;
  engine::Ref<engine::Transform> chargeEffects;
  engine::Ref<engine::Transform> beamEnd;
  engine::Ref<engine::AudioSource> beamStartSound;
  engine::Ref<engine::AudioSource> beamLoopSound;
  float beamDuration = 2.0f;
  // --- Run-time ---
  // On object memory: filled at each spawn, first in the frame of a mid-run one.
  CloneList<engine::Ref<engine::ParticleSystem>> chargeParticles;
  CloneList<engine::Ref<engine::ParticleSystem>> endParticles;
  bool initialised = false;
  ProbeAngles circling;
  engine::Ref<engine::Material> beamMaterial;
  float cooldownTimer = 0.0f;
  bool beamReady = false;
  float beamTime = 0.0f;
  bool aimLocked = false;
  engine::Vector3 aimPoint{0, 0, 0};
  int state = kCircling;

  void Init(engine::Ref<Enemy> enemy) override;
  void Tick(engine::Ref<Enemy> enemy) override;
  void OnDeath(engine::Ref<Enemy> enemy) override;
  void StartBeamEffects();
  void StopBeamEffects();
  void PlaceBeam(engine::Vector3 from, engine::Vector3 to, engine::Color colour, float width);
  // The signed angle of the direction about the vertical, from world forward.
  static float Yaw(engine::Vector3 direction);

  static const engine::FieldTable<SweepingBeamBehaviour> fields;

 private:
  void Sweep(Enemy& enemy, float dt);
  // Turns the body the positive way; true when, before the turn, it was within `window` degrees
  // of the target direction.
  static bool TurnTowards(engine::Transform& body, engine::Vector3 target, float window, float dt);
};

}  // namespace game
