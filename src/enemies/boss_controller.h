#pragma once
// The chase boss of the boss stages: a giant kind-8 body that advances along the corridor behind
// the runner (the corridor runs towards +z), hurts and pushes a player who lets it come within
// reach, is slowed by the rolling rocks and by weapon hits, speeds up by health steps and calls up
// to eight hovering flyers from 80 % health down. At its death it slides to a stop, and the level's
// timeline starts its dissolve. Published in GameState.boss (and GameManager.boss).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "src/core/shake_profile.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class Enemy;
class Player;

// One row of a health-indexed table: searched from the last row down, the first row whose ratio
// is at or above the body's health ratio gives the value.
struct HealthStep {
  float health_ratio = 0;
  float value = 0;
  static const engine::FieldTable<HealthStep> fields;
};

// The value of the first row (from the last down) whose ratio is at or above `ratio`; `current`
// when none is.
float PickHealthStep(const std::vector<HealthStep>& steps, float ratio, float current);

class BossController : public engine::Behaviour {
 public:
  static constexpr int kBodyKind = 8;
  static constexpr int kFlyerKind = 18;
  static constexpr std::size_t kMaxFlyers = 8;
  // The chase's forward axis: the direction the corridor, the runner and the boss advance along.
  static constexpr float kChaseDirection = 1.0f;
  static constexpr int kCatchReductionUpgrade = 27;
  static constexpr int kHardFlyerMode = 6;
  static constexpr std::string_view kSpeedParameter = "MoveSpeed";
  static constexpr std::string_view kDeathTrigger = "Death";
  static constexpr std::string_view kCatchSoundA = "ChaseBossCatch";
  static constexpr std::string_view kCatchSoundB = "ChaseBossCatchImpact";
  static constexpr std::string_view kRockHitSoundA = "ChaseBossRockHit";
  static constexpr std::string_view kRockHitSoundB = "ChaseBossRockGrunt";
  static constexpr std::string_view kDissolveAmount = "_DissolveAmount";
  static constexpr std::string_view kDissolveSwitch = "_DissolveOn";
  // Hover phases (seconds) of the eight flyer slots: four on each side, set apart in time.
  static constexpr std::array<float, kMaxFlyers> kFlyerPhases{0.0f, 0.8f, 1.6f, 2.4f, 0.4f, 1.2f, 2.0f, 2.8f};

  bool running = false;
  bool dissolving = false;
  float current_speed = 0;
  float animator_speed = 0;
  float base_speed = 0;
  float rock_slow_timer = 0;
  float hit_slow_timer = 0;
  float dissolve_delay_timer = 0;
  float dissolve_progress = 0;
  float catch_cooldown = 0;  // while 1e-5 or more, rocks spare the player
  engine::Ref<engine::Transform> cached_transform;
  float animator_speed_scale = 1.5f;
  engine::Ref<engine::Collider> body_collider;  // disabled at the end of the fight
  engine::Ref<Enemy> body;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> rock_dropper_object;  // carries the rock dropper; shown when the chase starts
  engine::Vector3 start_position{0, 0, 0};              // local position at the chase's start
  engine::Ref<engine::GameObject> death_hidden_object;
  std::string catch_state = "Catch";
  std::string rock_hit_state_a = "RockHitA";
  std::string rock_hit_state_b = "RockHitB";
  float rock_hit_weight_min = 0.4f;
  float rock_hit_weight_max = 1.0f;
  float catch_weight_min = 1.0f;
  float catch_weight_max = 1.0f;
  ShakeProfile cue_shake;
  float rock_slow_amount = 0;
  float rock_slow_time = 0;
  float hit_slow_amount = 0;
  float hit_slow_time = 0;
  float catch_cooldown_time = 5.0f;
  float catch_distance = 0;  // the player is caught within this distance ahead of the boss
  float push_strength = 1.0f;
  engine::Vector3 push_direction{0, 0, 1};
  std::vector<HealthStep> speed_steps;
  float dissolve_delay = 0;
  float dissolve_time = 1.0f;
  engine::Ref<engine::GameObject> death_shown_object;
  ShakeProfile death_shake;
  bool flyers_enabled = false;
  std::vector<engine::Ref<Enemy>> flyers;  // the scene sets the slot count; at most kMaxFlyers are used
  std::vector<float> flyer_respawn_timers;
  std::array<float, kMaxFlyers> flyer_phases = kFlyerPhases;
  float flyer_spawn_timer = 0;
  int flyers_spawned = 0;
  bool player_boosting = false;
  float hint_timer = 5.0f;
  bool dying = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  // The flyers' hover, after every Update of the frame.
  void LateUpdate() override;
  void UpdateFlyers();
  // The timeline's cues: the chase starts; a camera shake; the dead boss's dissolve starts.
  void ActivatePart();
  void ApplyStoredPose();
  void ResetOnSpawn();
  // The end-of-fight look (the game manager's victory on the boss stages).
  void ApplyDeathLook();
  // The body died: its rocks end with it.
  void EndChase();
  // A weapon hit on the body: the speed step of its health, and the short hit slow.
  void RefreshStatBars();
  void ResetValue();
  // A rock hit the boss: slowed for a while, with a flinch.
  void OnRockHit();
  void SpawnFlyer(int slot);
  // The slots the flyers use: the scene's, clamped to the hover phases there are.
  int FlyerSlots() const;

  static const engine::FieldTable<BossController> fields;
  // The cues its own death animation and the level's timeline send by name.
  static const engine::MessageTable<BossController> messages;

 private:
  void RunningStep(Player& player, float dt);
  // Ends the rocks: the dropper stops and every rock still rolling bursts.
  void StopRocks();
  void DeadStep(Player& player, float dt);
  void Catch(Player& player);
  void UpdateBoostHint(Player& player, float dt);
  void TickFlyers(float dt);
  void SetDissolve(float amount);
  bool InReach(const Player& player) const;
  int catch_state_hash_ = 0;
  int rock_hit_hash_a_ = 0;
  int rock_hit_hash_b_ = 0;
};

}  // namespace game
