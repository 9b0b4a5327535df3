#pragma once
// The base of every projectile a weapon launches: straight, aimed, homing, slowing, free and
// chaining flights, contact impacts with bounces, pierce and bursts, splits and the hit-once rule.
// Projectiles live in their weapon's pool: every launch re-initialises the flight, nothing is
// destroyed.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "src/weapons/hit_once_tracker.h"

namespace engine {
class Collider;
class Collision;
}  // namespace engine

namespace game {

class Enemy;
class EnemyHitbox;
class WeaponBase;

// Values outside the list fly as Straight.
enum class ProjectileMotion : int { Straight = 0, Aimed = 1, Homing = 2, Slowing = 3, Free = 4, Chain = 5 };
ENGINE_ENUM(ProjectileMotion, Straight, Aimed, Homing, Slowing, Free, Chain);

// The optional strike counter of a kind's projectile; every launch resets it.
class ProjectileHitCounter : public engine::Behaviour {
 public:
  int count = 0;
  static const engine::FieldTable<ProjectileHitCounter> fields;
};

class WeaponProjectile : public engine::Behaviour {
 public:
  static constexpr const char* kDefaultImpactEffect = "ImpactDust";
  static constexpr const char* kDefaultOtherImpactEffect = "HitSpark";
  static constexpr const char* kFloorTag = "Floor";
  static constexpr const char* kPropsTag = "Props";
  static constexpr const char* kAlwaysHitTag = "AlwaysHit";

  // What every frame's flight reads (Tick: the move, the visual's return and the lifetime), first
  // and together: hundreds of projectiles fly at once, and each cache line of one costs a miss.
  ProjectileMotion motion = ProjectileMotion::Straight;
  bool use_gravity = false;
  bool face_velocity = false;
  bool visual_hidden = false;
  int hidden_frames = 0;
  float lifetime = 0.0f;  // 0 or less: never ends by time
  float speed = 0.0f;
  float damage_factor = 1.0f;
  engine::Vector3 spin{0, 0, 0};  // degrees per second on the first child
  engine::Ref<WeaponBase> owner;
  engine::Ref<engine::Transform> cached_transform;
  engine::Ref<engine::Transform> visual;
  engine::Ref<engine::Rigidbody> body;

  int split_mode = 0;
  float lift = 0.0f;
  // The travel clock: how far into its travel the projectile is, and the travel's length.
  float travel_elapsed = 0.0f;
  float travel_duration = 0.0f;
  bool halted = false;  // a kind's projectile stopped where it struck
  int kind_number = 0;  // set in the scene; a kind may act on its own number
  bool keep_speed = false;
  bool persistent = false;  // an impact that neither bounces nor pierces leaves it flying
  int damage_kind = 0;
  float split_speed_scale = 1.0f;
  engine::Vector3 split_offset{0, 0, 0};
  bool aim_direct = false;
  int bounce_count = 0;
  HitOnceTracker hit_tracker;
  engine::Ref<EnemyHitbox> target;
  engine::Vector3 impact_velocity{0, 0, 0};
  std::string impact_effect = kDefaultImpactEffect;  // empty: no impact effect at all
  std::string alternate_impact_effect = kDefaultImpactEffect;
  std::string other_impact_effect = kDefaultOtherImpactEffect;
  int use_hitbox_multiplier = 0;
  std::vector<std::string> hit_tags;
  engine::Ref<ProjectileHitCounter> hit_counter;
  engine::Vector3 visual_rest_position{0, 0, 0};
  engine::Ref<engine::ParticleSystem> visual_particles;
  bool is_split_child = false;
  engine::Ref<Enemy> chain_target;
  engine::Ref<Enemy> last_chain_target;
  int chain_jumps_left = 0;
  bool redirected_in_trigger = false;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
  // The direct hit on a hitbox.
  void DealDamage(engine::Ref<EnemyHitbox> hitbox);

  // --- Hooks, in slot order ---
  virtual void Launch();
  virtual void StartSlowdown();
  virtual void Propel();
  virtual void RestoreVisual(float dt);
  virtual void Tick();
  virtual void CountDownLifetime(float dt);
  // Ends the flight: the visual stays where it is, the object goes back to the weapon's pool.
  virtual void StopVisual();
  // Shows a visual hidden for a frame again: the base's RestoreVisual, which overrides call first.
  // The test is inline so that the hundreds of shots in flight with nothing hidden make no call.
  void ReturnHiddenVisual() {
    if (visual_hidden || hidden_frames >= 1) ReturnHiddenVisualNow();
  }
  virtual void Home();
  virtual void Move(float dt);
  virtual void AimAt(const Enemy* exclude);
  virtual void Burst();
  virtual engine::Ref<engine::GameObject> SpawnImpactEffect(const std::string& tag);
  virtual void OnImpact(engine::Ref<engine::Collider> other, const std::string& tag);
  virtual void Split(int count, int mode);
  virtual void FindNearestTarget(bool random_pick, int max_angle);
  virtual void OnRejectedHit() {}
  // The damage factor of a chain strike on the enemy (1; a kind that remembers its strikes may
  // raise it for an enemy struck before).
  virtual float ChainFactor(Enemy& /*enemy*/) { return 1.0f; }

  static const engine::FieldTable<WeaponProjectile> fields;

 private:
  // Hides the visual until the next tick (owner types 5, 8, 30 and 41).
  void HideVisualForOneTick();
  bool OwnerHidesVisual() const;
  void ReturnHiddenVisualNow();
};

}  // namespace game
