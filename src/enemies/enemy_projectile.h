#pragma once
// The pooled base of everything enemies shoot, and three flights built on it: a puddle that lands
// and hurts while the player stands in it, a carrier that lifts a shootable body and dives at the
// player, and a wave that weaves sideways. The enemy manager parks and hands out projectiles by
// their pool kind; the shooter places one, fills in its owner, damage and flags, and calls
// OnEnable again so that it starts from its new pose.
#include <array>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class Enemy;

class EnemyProjectile : public engine::Behaviour {
 public:
  // Contact tags; the player's and the enemy's are also their layers' names.
  static constexpr std::string_view kPlayerTag = "Player";
  static constexpr std::string_view kEnemyTag = "Enemy";
  static constexpr std::string_view kGroundTag = "Floor";
  static constexpr std::string_view kObstacleTag = "Obstacle";
  static constexpr std::string_view kDeflectorTag = "Deflector";
  // Pool kinds with rules of their own.
  static constexpr int kBreaksOnObstacleKind = 4;
  static constexpr int kImpactEffectKind = 7;
  static constexpr std::string_view kImpactEffect = "ProjectileImpact";

  engine::Ref<engine::Transform> cached_transform;
  float remaining_life = 0;
  bool initialised = false;
  engine::Ref<Enemy> owner;
  float damage = 0;
  float lifetime = 10.0f;  // 0 or less: the flight never ends by time
  int pool_kind = 0;       // the projectile pool it belongs to
  float speed = 5.0f;
  float speed_factor = 1;  // -1 after a deflection; the speed zones raise and lower it
  float spin_speed = 0;    // degrees per second about the local z axis
  float experience_drain = 0;
  bool reflect_on_player = false;
  bool breaks_on_environment = false;
  bool travel_stopped = false;

  void Awake() override;
  // Re-arms the flight: full life, forward again, moving.
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  // One frame of flight: forward at the speed (twice as fast in variant B), the spin, the lifetime.
  virtual void Move(float dt);
  // The lifetime countdown alone; the projectile goes back to its pool when it runs out.
  void TickLifetime(float dt);
  void SetOwner(engine::Ref<Enemy> enemy) { owner = enemy; }

  static const engine::FieldTable<EnemyProjectile> fields;

 protected:
  // Back to the pool (or destroyed without one).
  void Release();
};

class PuddleProjectile : public EnemyProjectile {
 public:
  static constexpr float kArmingTime = 0.3f;

  bool landed = false;
  engine::Ref<engine::GameObject> flight_visual;
  engine::Ref<engine::GameObject> patch_visual;
  engine::Ref<engine::Transform> patch;  // its local scale is the hurting box
  std::array<engine::Ref<engine::Collider>, 1> overlap_buffer{};
  engine::Ref<engine::Transform> drop_anchor;

  void OnEnable() override;
  // Never hurts in flight: a contact with the ground after the first 0.3 s lays the patch.
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  // The base flight (so the lifetime ends the patch too), then damage per second to a player in it.
  void Move(float dt) override;

  static const engine::FieldTable<PuddleProjectile> fields;
};

class CarrierProjectile : public EnemyProjectile {
 public:
  static constexpr float kDiveSpeed = 12.0f;
  static constexpr float kCarriedHealth = 200.0f;

  engine::Ref<Enemy> carried_enemy;
  float rise_elapsed = 0;
  float rise_duration = 0.75f;
  engine::Vector3 rise_start{0, 0, 0};
  bool registered = false;
  bool dive_locked = false;
  engine::Vector3 dive_direction{0, 0, 0};
  float rise_height = 10.0f;

  void OnEnable() override;
  // Rises from the start, then dives at the player; ends with its life or its body's health.
  void Move(float dt) override;
  void SetRiseStart(engine::Vector3 point) { rise_start = point; }
  void Despawn();

  static const engine::FieldTable<CarrierProjectile> fields;
};

class WaveProjectile : public EnemyProjectile {
 public:
  static constexpr float kAdvanceSpeed = 7.0f;
  static constexpr float kAmplitude = 3.0f;
  static constexpr float kDegreesPerSecond = 120.0f;

  float wave_angle = 0;  // degrees
  engine::Quaternion launch_rotation = engine::Quaternion::identity();
  float travelled = 0;
  engine::Vector3 launch_origin{0, 0, 0};

  void OnEnable() override;
  // Advances 7 units per second along its launch frame while it swings 3 units to the sides.
  void Move(float dt) override;

  static const engine::FieldTable<WaveProjectile> fields;
};

}  // namespace game
