#pragma once
// The boss of the boss-objective stage and its copies. It chases the player and picks one of five
// attacks (a charge that ends in a slam, an aimed throw, a slam whose shockwave ring sweeps the
// floor, a ring burst of shots with hazard zones seeded around the player, and a rising homing
// shot); it warps away when it loses more than a tenth of its health in one burst; below 75 % it
// spawns two copies of itself and takes no hits while they live; below 25 % it calls a swarm and
// only runs between free spots. A copy is the same class with `is_copy` set: shielded from a
// player farther than its range limit, and every hit on it is also taken from the main enemy's
// health (never below a tenth of it). The attack animations call the event operations at their key
// frames.
#include <array>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "src/core/ids.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class EnemyProjectile;

class WarpCloneBehaviour : public StandardEnemyBehaviour {
 public:
  enum class WarpCloneAttack : int { None = 0, Charge = 1, Throw = 2, Slam = 3, Burst = 4, RisingShot = 5 };
  static constexpr int kAttackCount = 6;  // entry 0 belongs to no attack

  struct AttackUsage {
    int use_count = 0;
  };
  // What the choice of an attack reads, refreshed before each choice.
  struct SightInfo {
    float facing = 0;                                // cosine to the flat direction to the player
    engine::Vector3 local_player_position{0, 0, 0};  // in the attack box's axes, unscaled
    float sight_distance = -1;                       // of the sight hit on the player; -1 without one
  };

  static constexpr int kKind = kEnemyFinalBoss;
  static constexpr int kCopyKind = kEnemyFinalBossClone;
  // The enemy projectile pools of its shots.
  static constexpr int kRisingShotPool = 12;
  static constexpr int kRingBurstPool = 13;
  static constexpr int kThrowPool = 14;
  static constexpr std::array<std::string_view, kAttackCount> kAttackTriggers{"", "Charge", "Throw", "Slam", "Burst",
                                                                              "RisingShot"};
  static constexpr std::string_view kWarpArea = "Walkable";
  static constexpr std::string_view kWarpOutEffect = "WarpOut";
  static constexpr std::string_view kWarpInEffect = "WarpIn";
  static constexpr std::string_view kSlamEffect = "SlamRing";
  static constexpr std::string_view kZoneEffect = "HazardZone";
  static constexpr std::string_view kShieldFlash = "_ShieldFlash";
  static constexpr std::string_view kShieldGlow = "_ShieldGlow";
  static constexpr float kMoveSpeed = 14.0f;
  static constexpr float kChargeSpeed = 15.0f;
  static constexpr float kCopyRangeLimit = 15.0f;
  static constexpr float kCopyHealthShare = 0.2f;
  static constexpr float kGroupCooldown = 1.5f;
  static constexpr float kWarpDistance = 15.0f;
  static constexpr float kWarpLockout = 2.0f;
  static constexpr float kRingReach = 150.0f;
  static constexpr float kRingHeightLimit = 4.0f;
  static constexpr float kSightLimit = 20.0f;
  static constexpr float kZoneLifetime = 10.0f;
  static constexpr int kZoneAttempts = 20;

  // --- Set in the scene ---
  engine::Ref<engine::Transform> attack_box;  // its half scale is the box the charge and slam need
  float near_range = 0;
  float sight_range = 0;
  engine::Ref<engine::GameObject> shield_object;  // shown while the copies shield the main enemy
  engine::Ref<engine::Transform> muzzle;
  engine::Ref<engine::GameObject> held_projectile;
  engine::Ref<engine::AudioSource> slam_audio_a;
  engine::Ref<engine::AudioSource> slam_audio_b;
  bool is_copy = false;
  engine::Ref<engine::GameObject> final_phase_object;
  engine::Ref<engine::Renderer> shield_renderer;
  engine::Ref<engine::Renderer> shield_renderer_b;

  // --- Run time ---
  WarpCloneAttack attack = WarpCloneAttack::None;
  SightInfo sight;
  engine::Vector3 charge_direction{0, 0, 1};
  bool charge_armed = false;
  float ring_time_left = 0;
  std::array<engine::Ref<engine::Collider>, 1> ring_hits{};
  engine::Vector3 ring_center{0, 0, 0};
  float ring_duration = 3.0f;
  float ring_previous_radius = std::numeric_limits<float>::max();
  std::vector<WarpCloneAttack> candidates = std::vector<WarpCloneAttack>(6);
  float decision_timer = 2.0f;
  bool setup_done = false;
  std::array<AttackUsage, kAttackCount> attack_uses{};
  engine::Ref<WarpCloneBehaviour> parent;  // on a copy: the main enemy's behaviour
  engine::Ref<EnemyProjectile> thrown_projectile;
  float ring_half_radius = 1.0f;
  engine::Ref<engine::GameObject> ring_effect;
  float last_health = 0;
  float burst_idle_time = 0;
  bool burst_open = false;
  float burst_damage = 0;
  float burst_window_time = 0;
  ProbeAngleList probe_angles;
  int probe_last = 17;
  int warp_area_mask = 0;
  bool warp_pending = false;
  float burst_lockout = 0;
  bool copies_alive = false;
  float hit_range_limit = 15.0f;
  bool phase_two = false;
  bool watching_copies = false;
  engine::Ref<Enemy> copy_a;
  engine::Ref<Enemy> copy_b;
  bool final_phase = false;
  float shield_flash = 0;
  float group_cooldown = 0;

  void Tick(engine::Ref<Enemy> enemy) override;
  void Init(engine::Ref<Enemy> enemy) override;
  // The main enemy refuses every hit while its copies live; a copy refuses the hits of a player
  // beyond its range limit and links its damage to the main enemy. A refused hit flashes the shield.
  bool RefusesHit(Enemy& enemy, engine::Ref<Enemy>& linked) override;

  // --- Animation events ---
  void EndAttack();
  void AimCharge();
  void ArmCharge();
  // The ground impact: the slam effect and sounds, and the shockwave ring from the enemy's position.
  void Slam();
  void ShowHeldProjectile();
  // One shot (pool 14) aimed along the enemy's facing at the player's distance and height.
  void ThrowProjectile();
  // One shot (pool 12) that rises from the enemy's anchor and dives at the player.
  void FireRisingShot();
  // 36 shots (pool 13): twelve directions 30 degrees apart at three heights.
  void FireRingBurst();
  // Up to twenty free hazard spots of the level become timed hazard zones; when none lands near
  // the player, the extra zone goes under him.
  void SeedHazardZones();

  // Steps 1 to 3 of the burst check: true when a window closed with more than a tenth of the maximum
  // health lost.
  bool CheckBurstDamage(Enemy& enemy, float dt);
  void UpdateSightInfo(Enemy& enemy);
  // Up to 18 probes 15 units away, turned about the ground normal; the first on the warp area wins.
  void WarpAway(Enemy& enemy);

  static const engine::FieldTable<WarpCloneBehaviour> fields;
  static const engine::MessageTable<WarpCloneBehaviour> messages;

 private:
  void ShowShieldRenderers(bool on);
  void ApplyShieldFlash();
  void SpawnCopies(Enemy& enemy);
  void ChooseAttack(Enemy& enemy, float dt);
  void UpdateRing(Enemy& enemy, float dt);
  float& SharedCooldown();
};

}  // namespace game
