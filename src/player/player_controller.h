#pragma once
// The first-person player of an arena scene: editor tuning and references, start-up tables and the
// run's state. Other subsystems reach it through GameState.player or PlayerController::instance and
// must allow for its absence outside an arena scene.
#include <array>
#include <climits>
#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/input/input_action.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/volume.h"
#include "engine/ui/graphic.h"
#include "src/core/weapon_tables.h"
#include "src/player/player_input_state.h"
#include "src/player/player_records.h"
#include "src/weapons/weapon_model_pool.h"

namespace game {

class WeaponBase;
class WeaponRecoil;
class WeaponModel;
class Enemy;
class GameHud;
class LevelUpScreen;
class RunShop;
class PlayerAttachments;
class CameraShake;
class PresetBlender;
class ItemPool;
class UpgradeLevels;
class RunModifierHost;
class Pickup;

class PlayerController : public engine::Behaviour {
 public:
  static constexpr int kGroupCount = 5;
  static constexpr int kNoGroup = 5;  // last_action_group / action_group: no group action
  // Offset of the counter encoding: stored = 2 x count - K, so a stored -K is a count of 0.
  static constexpr int kCounterOffset = 7919;
  // The five built-in group capacities; the scene's data gives the values used in play.
  static constexpr std::array<int, kGroupCount> kDefaultGroupCapacity{2, 2, 3, 3, 4};

  // Stored form of a count (saturates instead of overflowing).
  static constexpr int EncodeCounter(int count) {
    const long long v = 2LL * count - kCounterOffset;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
  }
  // Count of a stored value.
  static constexpr int DecodeCounter(int stored) {
    return static_cast<int>((static_cast<long long>(stored) + kCounterOffset) / 2);
  }

  // Held weapons whose upgrade_counts[k] is above 0.
  int CountWeaponsWithTrait(int k) const;
  // The same count for upgrade index 13, for the player in GameState.player (0 without one).
  static int CountWeaponsWithTrait13();
  // Sets both pause bytes together, unless the game is paused already.
  void SetPausedFlags() {
    if (paused) return;
    paused = true;
    pause_pending = true;
  }

  // --- Static state ---
  static inline engine::Ref<PlayerController> instance;
  static inline double damage_dealt_total = 0.0;
  static inline double damage_taken_total = 0.0;

  // --- Sequence timers and weapon model poses ---
  float weapon_blink_timer = 0.0f;
  float equip_in_progress = 0.0f;
  float end_fov_progress = 0.0f;
  float end_fx_progress = 0.0f;
  float end_delay = 0.0f;
  std::vector<engine::Vector3> model_start_positions;
  std::vector<engine::Vector3> model_end_positions;
  std::vector<engine::Quaternion> model_start_rotations;
  std::vector<engine::Quaternion> model_end_rotations;

  // --- Screen flash, tutorial hints, special ability and movement state ---
  bool flash_active = false;
  float flash_amount = 0.0f;
  int ability_counter = 0;
  bool tutorial_hint_pending = true;
  bool charge_tutorial_pending = true;
  float ability_time_left = 0.0f;
  float base_fov = 0.0f;
  float ability_invuln_timer = 0.0f;
  float ability_charge = 0.0f;
  bool ability_active = false;
  bool ability_timer_frozen = false;
  int move_state = 0;     // 0 idle, 1 walking, 2 sprinting
  int movement_mode = 0;  // 0 free, 1 curve path, 2 linear arc, 3 grapple, 4 launch
  float ability_cooldown = 0.0f;

  // --- Camera base, look angles, start position, run counters and screen references ---
  engine::Vector3 camera_base_position{0, 0, 0};
  engine::Vector3 camera_base_euler{0, 0, 0};
  engine::Vector3 look_angles{0, 0, 0};  // x pitch, y yaw, z roll (degrees)
  engine::Vector3 start_position{0, 0, 0};
  int carry_value = 0;
  float unlock31_seconds = 0.0f;
  float unlock40_seconds = 0.0f;
  int health_pickups = 0;
  int pending_item = 0;
  float move_drag = 1.0f;
  engine::Ref<GameHud> hud;
  engine::Ref<LevelUpScreen> level_up_screen;

  // --- Starting weapon, tracers, invulnerability, body, camera and velocity ---
  int starting_weapon = 0;
  std::vector<engine::Ref<engine::GameObject>> tracer_objects;
  std::vector<float> tracer_timers;
  int tracer_index = 0;
  float hit_invuln_timer = 0.0f;
  int invuln_kind = 0;
  engine::Ref<engine::Transform> body;
  engine::Ref<engine::Transform> camera_transform;
  engine::Vector2 horizontal_velocity{0, 0};  // x = velocity_x, y = velocity_z
  float velocity_y = 0.0f;
  engine::Vector3 follower_limit{0, 0, 0};

  // --- Level mover, no-hit and score counters, damage timers and run counters ---
  engine::Vector3 mover_step{0, 0, 0};
  int no_hit_counter = EncodeCounter(0);  // encoded; see DecodeCounter
  int score_counter = EncodeCounter(0);   // encoded; see DecodeCounter
  float no_hit_timer = 0.0f;
  float damage_timer_a = 0.0f;
  float damage_timer_b = 0.0f;
  float damage_timer_c = 0.0f;
  int gold_collected = 0;
  int run_kills = 0;
  float last_kill_time = -100.0f;
  int boss_kills = 0;
  int chests_opened = 0;
  float damage_taken = 0.0f;
  int end_reason = 0;  // 0 death, 1 other end
  int profile_levels_gained = 0;
  int upgrade_points_gained = 0;

  // --- Level, experience, health, run clock, pause, mode and input flags ---
  int level = 0;
  float experience = 0.0f;
  float experience_spent = 0.0f;
  int experience_needed = 5;  // 3 in variant B, set at start-up
  int bonus_levels = 0;
  float health = 0.0f;
  int queued_level_ups = 0;
  std::array<int, 30> meta_levels{};
  float distance_score = 0.0f;
  float furthest_z = 0.0f;
  double clock_seconds = 0.0;  // seconds within the current minute
  double run_time = 0.0;
  int clock_minutes = 0;
  int clock_hours = 0;
  bool paused = false;
  bool pause_pending = false;
  bool focus_lost_pause = false;
  bool run_completed = false;
  bool death_countdown_blocked = false;
  bool has_moved = false;
  bool on_mover = true;
  bool mover_carry_off = false;
  bool distance_mode = true;
  bool sprint_toggle = false;
  bool sprint_held = false;
  bool fire_held_flag = false;
  bool alt_fire_held_flag = false;
  int last_action_group = kNoGroup;
  int action_group = kNoGroup;

  // --- Weapon groups, camera bob and look tuning ---
  std::vector<engine::Ref<engine::GameObject>> model_mounts;
  std::array<int, kGroupCount> group_capacity = kDefaultGroupCapacity;
  std::vector<engine::Ref<WeaponRecoil>> recoils;  // groups 0..3
  std::array<engine::Ref<WeaponModel>, 2> swing_targets{};
  std::array<FWeaponVisualSlot, kGroupCount> slot_parents{};
  std::array<FWeaponVisualSlot, kGroupCount> slot_visuals{};
  std::array<std::vector<engine::Ref<WeaponBase>>, kGroupCount> weapons{};
  // Weapons held per group (the group count); the sound players read groups 0 and 1.
  std::array<int, kGroupCount> equipped_counts{};
  int weapon_kind_counter = 0;
  engine::Ref<PresetBlender> camera_bob;
  engine::Ref<PresetBlender> weapon_bob;
  float mouse_look_scale = 4.0f;
  float pitch_min = 60.0f;
  float pitch_max = -60.0f;
  float pad_look_scale = 500.0f;
  float pad_look_boost = 1.0f;
  engine::Ref<engine::Camera> camera;

  // --- Camera shake, control locks, timed states, death countdown, weapon bonus levels,
  //     level-up rules and stat snapshots ---
  ShakeProfile default_shake;
  engine::Ref<CameraShake> camera_shake;
  bool controls_locked = false;
  bool look_locked = false;
  bool overheat_active = false;
  bool overheat_timed = false;
  float overheat_timer = 0.0f;
  float status_timer_a = 0.0f;  // condition fact 8
  float status_timer_b = 0.0f;
  int next_stage_index = 0;  // index into GameState.stage_ids; negative = none
  int invulnerable_heals = 0;
  float health_healed = 0.0f;
  bool shop_queue_blocked = false;
  int queued_shops = 0;
  int cycle_duration = 0;
  int cycle_period = 0;
  float cycle_timer = 0.0f;
  float cycle_effect_timer = 0.0f;
  float item_invuln_timer = 0.0f;
  float attachment_timer = 0.0f;
  int hit_swap_marker = -1;  // kills that end the swap; -1 = no swap running
  int hit_swap_kills = 0;
  float health_drain_percent = 0.0f;
  int kill_heal_percent = 0;
  float death_countdown = 0.0f;
  float death_countdown_armed = 0.0f;
  float kill_time_bonus = 0.0f;
  float hit_time_change = 0.0f;
  float death_countdown_max = 0.0f;
  int weapon_bonus_levels = 0;
  int weapon_bonus_source = 0;
  bool intro_level_up_flag = false;
  engine::Ref<WeaponBase> last_added_weapon;
  bool class_bonus_redirect = false;
  bool offer_held_weapons = false;
  bool restricted_offers = false;
  bool swap_first_groups = false;
  bool level_up_rule_flag = false;
  bool alt_fire_layout = false;
  std::array<int, 79> weapon_copies{};
  float guaranteed_crit_timer = 0.0f;
  float enemy_event_count = 0.0f;
  float scale_value_22 = 0.0f;
  int kill_charge = 0;
  bool flag_mod139 = false;
  bool flag_mod141 = false;
  bool flag_mod142 = false;
  int stat144_value = 0;
  bool flag_mod145 = false;
  float stat200_value = 0.0f;
  bool extra_enemy_tick_granted = false;
  int ability_variant = 0;
  float reroll_period = 0.0f;
  float reroll_timer = 0.0f;

  // --- Special ability, boost and sacrifice skill tuning ---
  float ability_charge_max = 5.0f;
  float ability_fov = 100.0f;
  float ability_invulnerability_time = 0.5f;
  float ability_dash_speed = 8.0f;
  float ability_radius = 3.0f;  // 10 in variant B
  float ability_fov_change = 40.0f;
  engine::Ref<engine::Transform> ability_effect;
  engine::Ref<engine::ParticleSystem> grapple_particles;
  engine::Vector3 ability_camera_offset{0, 0, 0};
  int ability_uses = 0;
  float boost_percent_a = 300.0f;
  float boost_percent_b = 200.0f;
  float boost_duration_base = 5.0f;
  float boost_fov_target = 0.0f;
  float boost_fov = 10.0f;
  float boost_timer = 0.0f;
  engine::Vector3 boost_offset{0, 0, 0};
  float sacrifice_health_fraction = 0.05f;
  float sacrifice_charge_gain = 50.0f;
  float sacrifice_bonus = 25.0f;
  float sacrifice_duration = 5.0f;
  float sacrifice_cooldown = 12.0f;

  // --- Dash, trail, slam, shield, speed boost and swap skills ---
  engine::Ref<engine::ParticleSystem> dash_particles;
  float dash_duration = 0.1f;
  float dash_trail_delay = 0.6f;
  float dash_speed = 16.0f;
  float dash_cooldown = 8.0f;
  float dash_timer = 0.0f;
  float dash_trail_timer = 0.0f;
  float trail_damage_timer = 0.0f;
  engine::Vector3 trail_last_point{0, 0, 0};
  engine::Vector3 dash_camera_offset{0, 0, -0.125f};
  bool dash_trail_on = false;
  std::vector<engine::Vector3> trail_points;
  engine::Ref<engine::Transform> trail_follower;
  float trail_damage = 50.0f;
  float slam_cooldown = 14.0f;
  float slam_damage = 200.0f;
  float slam_radius = 10.0f;
  bool slam_active = false;
  float shield_timer = 0.0f;
  float speed_boost_cooldown = 90.0f;
  float speed_boost_hold = 2.5f;
  float level_up_hold = 0.0f;  // no level-up while above 0
  float speed_boost_timer = 0.0f;
  float speed_boost_extra = 4.0f;
  bool skill_armed = false;
  int skill_slot_count = 0;
  float swap_cooldown_base = 40.0f;
  float zone_duration = 15.0f;
  float swap_cooldown_period = 3.0f;
  float swap_cooldown = 0.0f;
  float swap_marker_life = 10.0f;
  float swap_marker_timer = 0.0f;
  bool swap_pending = false;
  engine::Ref<engine::Transform> swap_target;

  // --- Intro, fade and character visuals ---
  bool cinematic = true;
  engine::Ref<engine::Animator> intro_animator;
  engine::Ref<engine::Animator> intro_animator_b;
  engine::Ref<engine::PlayableDirector> intro_director;
  engine::Ref<engine::Behaviour> crosshair;
  engine::Ref<engine::GameObject> fade_object;
  engine::Ref<engine::Graphic> fade_image;
  bool intro_skipped = false;
  bool intro_switch_pending = false;
  int autoskip_frames = 0;
  bool autoskip_now = false;
  bool intro_is_timeline = false;
  std::vector<engine::Ref<engine::GameObject>> visual_set_a;
  std::vector<engine::Ref<engine::GameObject>> visual_set_b;
  std::vector<engine::Ref<engine::GameObject>> visual_set_c;
  std::vector<engine::Ref<engine::GameObject>> visual_set_d;

  // --- Character controller, zones, self damage, pull and track points ---
  engine::Ref<engine::CharacterController> controller;
  std::vector<engine::Ref<engine::Transform>> push_walls;
  std::vector<engine::Ref<engine::Transform>> box_zones;
  engine::Vector3 mover_size{0, 0, 0};  // x width, y height, z length
  int push_wall_capacity = 2;
  bool walls_bounce = false;
  float rearm_timer = 0.0f;
  float rearm_period = 2.0f;
  bool rearm_flag = false;
  float self_damage_amount = 0.0f;
  bool self_damage_applied = false;
  engine::Ref<engine::Transform> pull_target;
  float pull_duration = 0.0f;
  float pull_elapsed = 0.0f;
  float pull_speed = 0.0f;
  std::array<engine::Ref<engine::Transform>, 4> target_points{};  // newest first
  int track_points_registered = 0;

  // --- Input, binding stores, intro audio, offer panels, tables, shop and weapon pool ---
  engine::Ref<PlayerInputState> input_state;  // the input state
  engine::Ref<engine::InputActionAsset> input_actions_b;
  engine::Ref<engine::InputActionAsset> input_actions_a;
  engine::Ref<engine::AudioSource> intro_audio;
  engine::Ref<engine::GameObject> offer_panel_a;
  engine::Ref<engine::GameObject> offer_panel_b;
  engine::Ref<WeaponItemTable> weapon_item_table;
  WeaponLevelMap weapon_level_map;  // weapon id -> level rows, built at start-up
  engine::Ref<RunShop> shop;
  WeaponModelPool weapon_pool;  // ready weapon objects, built at start-up
  bool run_ending = false;

  // --- End-of-run references, post-processing, attachments and flags ---
  int death_animation_count = 3;
  float end_screen_delay = 3.0f;
  engine::Ref<engine::Animator> end_animator;
  engine::Ref<engine::Transform> end_rig;
  engine::Ref<engine::Transform> end_camera_parent;
  engine::Ref<engine::Transform> end_mount_parent_b;
  engine::Ref<engine::Transform> end_mount_parent_a;
  engine::Ref<engine::GameObject> end_hidden_a;
  engine::Ref<engine::GameObject> end_hidden_b;
  engine::Ref<engine::GameObject> end_hidden_c;
  engine::Ref<engine::GameObject> relay_object;
  engine::Ref<engine::Volume> post_volume;
  engine::Ref<engine::VolumeComponent> post_fx_a;
  engine::Ref<engine::VolumeComponent> post_fx_b;
  bool pause_blocked = false;
  engine::Ref<engine::GameObject> enemy_marker_object;
  engine::Ref<PlayerAttachments> attachments;
  engine::Ref<engine::Material> charge_material;
  bool level_up_enabled = false;
  bool flush_queued_level_ups = false;

  // --- Camera effects, god mode, extra clock ---
  int cam_fx_count = 0;
  bool cam_fx_flag = false;
  float cam_offset_speed = 0.0f;
  engine::Vector3 cam_offset{0, 0, 0};
  engine::Vector3 cam_offset_target{0, 0, 0};
  float target_fov = 0.0f;
  bool manual_fire_released = false;
  float god_timer = 0.0f;
  bool god_flag = false;
  bool extra_clock_on = false;
  float extra_clock = 0.0f;
  int ability_boss_hits = 0;

  // --- Movement modes: curve path, arc, grapple and launch ---
  std::array<engine::Vector3, 4> curve_points{};  // P0..P3
  float curve_time_end = 0.0f;
  float curve_split_1 = 0.0f;
  float curve_split_2 = 0.0f;
  float curve_time = 0.0f;
  std::array<engine::Vector3, 3> arc_points{};  // start, middle, end
  float arc_t = 0.0f;
  float arc_rate = 0.0f;
  engine::Vector3 grapple_point{0, 0, 0};
  engine::Vector3 grapple_direction{0, 0, 0};
  float grapple_speed = 0.0f;
  float grapple_pull_t = 0.0f;
  engine::Ref<engine::Transform> grapple_hook;
  bool grapple_attached = false;
  float grapple_throw_t = 0.0f;
  engine::Ref<engine::LineRenderer> grapple_line;
  std::vector<engine::Ref<engine::Behaviour>> lifts;  // lifts and jump pads
  engine::Vector3 launch_target{0, 0, 0};
  engine::Vector3 launch_direction{0, 0, 0};
  float launch_speed = 0.0f;
  engine::Ref<engine::Object> launch_stopper;  // world object whose flag ends the launch
  float launch_dot = 0.0f;
  float grapple_throw_fall = 0.0f;

  // --- Run objects, gold, weapon serial, ground, wind walls and group limits ---
  std::shared_ptr<ItemPool> item_pool;           // built at start-up
  std::shared_ptr<UpgradeLevels> upgrade_levels;  // built at start-up
  int gold = 0;
  float gold_fraction = 0.0f;
  int gold_spent = 0;
  int gold_earned = 0;
  int weapon_serial = 0;
  engine::Ref<engine::Transform> ground_object;
  std::array<WindWallData, 6> timed_effects{};
  int group1_limit = 1;
  int group0_limit = 1;
  std::array<int, 2> candidate_scratch{};
  std::array<LevelLimit, 5> group0_limit_table{};
  std::array<LevelLimit, 5> group1_limit_table{};

  // --- Update flags, score, slow zones, hazard points, shields, stat caps, grounding, pushes,
  //     look-at and forced moves ---
  bool empty_slot_flag = false;
  bool update_reached = false;
  bool menu_actions_blocked = false;
  float run_score = 0.0f;
  std::vector<SlowZoneEntry> slow_zones;
  bool slow_zones_pending = false;
  float speed_penalty = 0.0f;
  bool in_slow_zone = false;
  std::vector<Vec3W> hazard_points;
  std::vector<Vec3W> expired_hazard_points;
  engine::Vector3 damage_centre{0, 0, 0};
  engine::Ref<Enemy> hazard_source;
  std::array<ShieldLayer, 20> shield_layers{};
  int shield_layer_count = 0;
  StatCapStates stat_cap_states;
  bool alive = true;  // healing allowed
  bool grounded = true;
  bool extra_jump = false;
  float last_grounded_time = 0.0f;
  bool charge_over_time = true;
  engine::Vector3 push_velocity{0, 0, 0};
  float push_timer = 0.0f;
  engine::Vector3 velocity_override{0, 0, 0};
  bool velocity_override_pending = false;
  bool look_at_active = false;
  float look_at_rate = 0.0f;
  float look_at_timer = 0.0f;
  engine::Vector3 look_at_point{0, 0, 0};
  float forced_move_t = 0.0f;
  engine::Vector3 forced_move_start{0, 0, 0};
  engine::Vector3 forced_move_target{0, 0, 0};
  bool forced_move_active = false;
  float forced_move_rate = 0.0f;
  float footstep_timer = 0.0f;
  float shield_total = 0.0f;
  float shield_pool = 0.0f;
  float shield_current = 0.0f;
  bool restoring_weapons = false;

  // The player's own audio source, levelled with the effects volume.
  engine::Ref<engine::AudioSource> audio_source;
  float magnet_timer = 0;  // above 0 while the magnet effect pulls every drop in
  // The summed pickup bonuses (permanent upgrade, character, run stat 97 x 0.01), kept by the
  // player's stat code.
  float pickup_radius_bonus = 0;

  // The pickup (magnet) radius in units of the player in GameState.player: bonus x 2.6 + 2.6.
  static float GetPickupRadius();
  // Credits collected experience to the player; extra is the drop's age in seconds.
  static void CollectExperience(engine::Ref<PlayerController> player, int amount, engine::Vector3 position,
                                float extra);

  // ===== Operations by concern; each concern's bodies live in player_controller_<concern>.cpp =====

  // --- Stat getters and the critical roll ---

  // --- Weapons held, group input handlers, weapon set snapshot and restore ---

  // --- Health, damage, invulnerability, kill rewards and the end of a run ---

  // --- Start-up, pickups, special abilities, status timers, level-up, gold, score and shields ---
  static constexpr float kFadeEpsilon = 0.0001f;
  static constexpr int kGroupLimitTableLength = 5;

  // Publishes the player (GameState.player, instance) and installs its run host.
  void Awake() override;
  // Prepares a whole run: registry, item pool, starting weapons, carried state, HUD and intro.
  void Start() override;
  // Takes the run host back from the run modifiers.
  void OnDestroy() override;
  // A pickup's trigger: grants what the pickup stands for and releases or dismisses it.
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  // The special ability: the per-frame test and its variants.
  void TryUseAbility();
  void ActivateAbilityVariant(bool freeze_timer);
  void UseShopAbility();
  void UseSummonAbility();
  void UsePulseAbility();
  void UseEnemyTimerAbility();
  void UseOverdriveAbility();
  void UseBoostAbility();
  void UseNovaAbility();
  // Hides the ready prompt, fires run event 14 and blocks the ability for duration + 0.1 s.
  void FinishAbilityUse(float duration);
  // The skills.
  void UseChargeSacrifice();
  void StartDash();
  void StartSpeedBoost();
  void StartGroundSlam();
  void PlaceSwapMarker();
  void UseSummonSkill();
  void ArmPlacedSkill();

  // Ability charge, its end and the skill recharge.
  void AddAbilityCharge(float amount);
  float GetAbilityChargeMax() const;
  void StopAbilityEffect(bool silent);
  void AbilityBlast(float radius, bool pull_back);
  // Stat 42 of the base under the held weapons with upgrade 30.
  float GetEffectDuration(float base) const;
  float GetAbilityDurationHalf() const { return GetEffectDuration(0.5f); }
  void AdvanceSkillRecharge(int index, float delta);
  // An index below 1 reads the current skill entry.
  float GetSkillCooldown(int index) const;

  // Steps of the frame update that close a stage or a run.
  void UpdateFadeOverlay();
  void UpdateEndOfRunSequence();
  // The armed death countdown; true when it ended the run this frame.
  bool TickDeathCountdown();
  // The level-up check, profile level-ups, one queued shop and the empty-slot flag.
  void RunLevelAndShopChecks();

  // Status timers and per-second effects, each a step of the frame update (dt = the scaled frame time).
  void TickNoHitTimer(float dt);
  void TickSkillRecharges(float dt);
  // Runs only in free movement.
  void TickFirstStatusGroup(float dt);
  void TickActiveAbility(float dt);
  void TickTracersAndTimedModifiers(float dt);
  // True when the run entered its end sequence (the update then returns).
  bool ApplyPerSecondEffects(float dt);
  bool TickSecondStatusGroup(float dt);
  void RefreshCooldownBars();
  void RunLastSteps(float dt);

  // Level-up and the main groups' soft limits.
  void CheckLevelUp();
  void GrantWeaponBonusLevels(int weapon_id, int used);
  // Level of the entry of the group-1 table (second) or the group-0 one; 0 past the table.
  int GetLevelThreshold(int index, bool second) const;
  void UpdateLevelScaledLimits();

  // Gold, run score and shields.
  void AddGold(int whole, float fraction);
  void AddRunScore(float amount);
  void AddShieldAmount(float amount);
  void AddShieldLayer(float amount, float duration);
  float GetShieldGain(float amount) const;

  // Empty slots over all groups, up to each capacity.
  int EmptySlotCount() const;
  // Area damage of the player's own blasts on the enemies in the sphere; hits dealt.
  int DealAreaDamage(engine::Vector3 center, float radius, float damage, bool distance_scaled, int damage_kind);
  // The camera's field of view while the intro plays; the equip-in blends it to base_fov.
  static constexpr float kIntroFieldOfView = 60.0f;

  std::shared_ptr<RunModifierHost> run_host;  // installed in RunModifiers::host while the player lives

  // Least forms of operations whose full bodies belong to other concerns of the player; the run's
  // life cycle calls them.
  float GetMaxHealth() const;
  int GetCappedIntStat(bool allow_negative);
  float GetStatItem37();
  float GetStatItem38();
  float GetStatItem73(bool forced) const;
  float GetArmor();
  engine::Ref<WeaponBase> SpawnWeapon(int weapon_id, int level, bool from_pool);
  bool RemoveWeapon(int group, int slot, bool no_refund, bool skip_checks, bool refresh_shop);
  // Filled weapon slots over all groups.
  int CountWeaponsHeld() const;
  void TakeDamage(float amount, bool no_hit_effect = false, int death_animation = -1, bool ignore_invulnerability = false,
                  bool true_damage = false, engine::Ref<Enemy> source = {}, bool forced = false, bool reset_no_hit = false);
  void Heal(float amount, bool forced);
  void TriggerInvulnerableHeal(float heal, float duration, int kind);
  void EndInvulnerableState(bool on, int kind);
  float AbsorbWithShield(float amount);
  void ExpireShieldLayer(int index);
  void Die(int death_animation);
  void CompleteStage();
  void Resume();
  void OpenShop(int offer_kind, bool from_queue, int a, int b, int c, bool d);
  void PushCameraEffect(float fov_delta, engine::Vector3 offset, float speed, bool flag);
  void PopCameraEffect(float fov_delta, engine::Vector3 offset, float speed);
  void HideFadeOverlay();
  void OpenLevelUp(bool fresh_choices);
  void GainLevel();
  void TakeQueuedLevelUp();
  void SelectAbilityByItem();
  void SetupSkillEntries();
  void SelectNextSkill();
  void ConsumeSkillCharge(bool flag);
  void StartGodTimer(float seconds);
  void PlaySkillEffect();
  void SaveWeaponSet(std::vector<std::vector<int>>& ids, std::vector<std::vector<int>>& levels,
                     std::vector<std::vector<int>>& refreshes, std::vector<std::vector<int>>& forms);
  void RestoreWeaponSet(const std::vector<std::vector<int>>& ids, const std::vector<std::vector<int>>& levels,
                        const std::vector<std::vector<int>>& refreshes, const std::vector<std::vector<int>>& forms);
  void HandleGroupFireInput(float dt);
  void RestoreWeaponEntry(int weapon_id, int level, int refreshes, int form);
  // An experience drop: its amount (fixed by kind once a further loop runs), then its release.
  void CollectExperiencePickup(engine::Ref<Pickup> pickup);

  // --- Frame update, input handling, movement, camera, grapple, zones, pause and shop opening ---

  // --- Level-up queue, weapon view models, companions and the weapon shuffler ---

  // --- What the level-up screen calls of the level-up queue (least form; the queue's own concern
  //     completes it) ---
  // After a screen closed: opens the next queued level-up when queuing allows it (or a targeted
  // one waits), else gives the HUD group back.
  void ContinueQueuedLevelUps();
  // Least forms of weapons-held and stat members that main defines; merging main replaces them.
  bool HasFreeSlotInGroup(int g) const { return equipped_counts[static_cast<std::size_t>(g)] < group_capacity[static_cast<std::size_t>(g)]; }
  bool HasWeapon(int id) const;
  engine::Ref<WeaponBase> FindWeaponByKey(int id) const;
  float GetZeroValue() const { return 0.0f; }
  float GetOne() const { return 1.0f; }
  static int GetExtraRerollSkipCount() { return 0; }
  bool IsLevelChoice(int, bool) const { return false; }

  // --- Special movement modes and movement overrides ---

  // The editor fields. References to the HUD, level-up screen, shop, recoils, swing targets, bob
  // blenders, camera shake and attachments join once their classes exist.
  static const engine::FieldTable<PlayerController> fields;
};

}  // namespace game
