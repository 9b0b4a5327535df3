#pragma once
// The chase boss's rocks: the dropper keeps its drop points a fixed distance ahead of the runner and
// drops pooled rocks in bursts, each drop point on its own timer whose interval shortens as the boss
// loses health, sometimes into the runner's lane. A rock falls with growing speed, rolls back down
// the corridor towards the runner and the boss, lights its lane's warning shortly before it reaches
// the runner, and hurts and pushes the runner, slows the boss or swallows an enemy shot it touches.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "src/enemies/boss_controller.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class BossRockDropper;
class TimedGlowGroups;

// One drop point with its timer; the interval is replaced at each drop by the step of the boss's health.
struct FBossRockSpawner {
  float timer = 0;
  float interval = 0;
  engine::Ref<engine::Transform> spawn_coordinates;
  std::vector<HealthStep> interval_steps;
  static const engine::FieldTable<FBossRockSpawner> fields;
};

class BossRock : public engine::Behaviour {
 public:
  static constexpr std::string_view kPlayerTag = "Player";
  static constexpr std::string_view kBossTag = "Boss";
  static constexpr std::string_view kEnemyProjectileTag = "Projectile";
  static constexpr std::string_view kHitSound = "RockHit";
  static constexpr std::string_view kWarningEffectHigh = "RockWarningHigh";
  static constexpr std::string_view kWarningEffectLow = "RockWarningLow";
  static constexpr std::string_view kExplosionEffect = "RockBurst";

  float roll_speed = 0;
  float fall_time = 0;
  float roll_blend = 0;
  float warning_timer = 0;
  float life_timer = 0;
  bool landed = false;
  engine::Ref<engine::Transform> cached_transform;
  engine::Ref<BossRockDropper> dropper;  // set when the rock is made
  float lifetime = 0;
  float warning_delay = 0;  // seconds of rolling before the warning, counted while short of the runner
  float damage = 0;
  float push_strength = 0;
  engine::Vector3 push_direction{0, 0, 0};
  float max_roll_speed = 0;
  float roll_accel_time = 2.0f;
  float spin_factor = 3.0f;  // degrees of spin per unit rolled
  float fall_accel = 0.4f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void Explode();

  static const engine::FieldTable<BossRock> fields;
};

class BossRockDropper : public engine::Behaviour {
 public:
  // The corridor's three lanes: left below -3 (centre -6), middle (0), right above 3 (centre 6).
  static constexpr float kLaneEdge = 3.0f;
  static constexpr float kLaneCentre = 6.0f;

  int drops_since_pause = 0;
  float pause_timer = 0;
  float aim_cooldown_timer = 0;
  bool aim_at_player_lane = true;
  engine::Ref<engine::Transform> follower;  // kept lead_distance ahead of the runner
  float lead_distance = 112.0f;
  engine::Ref<engine::GameObject> rock_prefab;
  int drops_per_burst = 2;
  float aim_cooldown = 1.0f;
  float burst_pause = 2.0f;
  bool shuffle_spawn_points = false;
  std::vector<FBossRockSpawner> spawners;
  std::vector<engine::Ref<TimedGlowGroups>> lane_warnings;  // groups: 0 left, 1 middle, 2 right
  int pool_size = 0;
  engine::Ref<engine::Transform> rock_parent;

  void Start() override;
  void Update() override;
  void DropRock(int index);
  float GetPlayerLaneX() const;
  void ShowLaneWarning(float x);
  // The end of the fight: every rolling rock bursts and the dropper goes.
  void StopDropping();

  static const engine::FieldTable<BossRockDropper> fields;

 private:
  engine::Ref<BossRock> MakeRock();
};

}  // namespace game
