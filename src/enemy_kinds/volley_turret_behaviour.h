#pragma once
// The volley turret: a stationary boss on one of the level's boss points. When it comes it clears
// the ground around the arena centre, pushes the player away, raises a wall of kind-71 minions at
// the level's minion points and tells the arena spawner it is there. Every 8 s it charges, sweeps
// its beam from a locked aim point to the beam's end and fires a fan of 19 shots from there at the
// player. A box around it hurts and throws back a player who walks into it.
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/particle_system.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class VolleyTurretBehaviour : public StandardEnemyBehaviour {
 public:
  static constexpr int kMinionKind = 71;
  static constexpr int kMaxMinions = 12;
  static constexpr float kMinionHealthShare = 0.03f;
  static constexpr int kProjectilePool = 7;
  static constexpr float kShotDamage = 10.0f;
  static constexpr float kAttackPeriod = 8.0f;
  static constexpr float kContactDamage = 50.0f;
  static constexpr float kContactCooldown = 5.0f;
  static constexpr float kPushSpeed = 200.0f;
  static constexpr float kClearHalfExtent = 30.0f;
  static constexpr std::string_view kChargingParameter = "Charging";
  static constexpr std::string_view kFireEffect = "VolleyFire";
  static constexpr std::string_view kDeathSound = "TurretDeath";

  engine::Ref<engine::Transform> pushBox;
  engine::Ref<engine::Transform> aimTarget;
  engine::Ref<engine::Transform> beam;
  engine::Ref<engine::Transform> beamEnd;
  float sweepTime = 1.0f;
  engine::Ref<engine::AudioSource> audio;
  engine::Ref<engine::AudioClip> chargeClip;
  engine::Ref<engine::AudioClip> fireClip;
  float attackTimer = 3.0f;
  bool placed = false;
  int pointIndex = 0;
  bool poolBuilt = false;
  std::vector<int> minionPoints;
  int poolLast = -1;
  bool firing = false;
  engine::Vector3 lockedPoint{0, 0, 0};
  float sweepElapsed = 0;
  float contactCooldown = 0;
  engine::Ref<engine::Animator> animator;
  float chargeTimer = 1.1f;
  bool charging = false;
  engine::Ref<engine::ParticleSystem> chargeParticles;

  void Init(engine::Ref<Enemy> enemy) override;
  void Tick(engine::Ref<Enemy> enemy) override;
  void OnDeath(engine::Ref<Enemy> enemy) override;
  // Animation events.
  void LockAim();
  void StartAttack();
  void EndCharge();
  void RemoveMinionPoint(int index);
  // The 19 shots from the beam at the player.
  void FireVolley();

  static const engine::FieldTable<VolleyTurretBehaviour> fields;
  static const engine::MessageTable<VolleyTurretBehaviour> messages;
};

}  // namespace game
