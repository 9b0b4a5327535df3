#pragma once
// The first-person player of an arena scene: editor tuning and references, start-up tables and the
// run's state. Other subsystems reach it through GameState.player or PlayerController::instance and
// must allow for its absence outside an arena scene.
#include <array>
#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/input/input_action.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collision.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/volume.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "src/core/shake_profile.h"
#include "src/core/weapon_tables.h"
#include "src/scene/player.h"
#include "src/scene/player_input_state.h"
#include "src/scene/player_records.h"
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
class InputBindingStore;
class Lift;
class TutorialPopup;
class ItemPool;
class UpgradeLevels;
class RunModifierHost;
class Pickup;
struct CarriedEntries;

class PlayerController : public Player {
 public:
  static constexpr int kNoGroup = 5;  // last_action_group / action_group: no group action
  // The live player in GameState.player as the controller it is; null without one.
  static PlayerController* Current();
  HudView* hud_view() const override;
  void SwitchOffAttachmentToggle() override;
  void RestAttachmentLooks() override;

  int CountWeaponsWithTrait(int k) const override;
  // The same count for the damage-over-time upgrade, for the player in GameState.player (0 without one).
  static int CountDamageOverTimeWeapons();

  // --- Sequence timers and weapon model poses ---
  float weapon_blink_timer = 0.0f;
  float end_fov_progress = 0.0f;
  float end_fx_progress = 0.0f;
  float end_delay = 0.0f;
  std::vector<engine::Vector3> model_start_positions;
  std::vector<engine::Vector3> model_end_positions;
  std::vector<engine::Quaternion> model_start_rotations;
  std::vector<engine::Quaternion> model_end_rotations;

  // --- Screen flash, tutorial hints, special ability and movement state ---
  bool flash_active = false;
  int ability_counter = 0;
  bool tutorial_hint_pending = true;
  bool charge_tutorial_pending = true;
  float ability_time_left = 0.0f;
  bool ability_timer_frozen = false;
  float ability_cooldown = 0.0f;

  // --- Camera base, look angles, start position, run counters and screen references ---
  engine::Vector3 camera_base_position{0, 0, 0};
  engine::Vector3 camera_base_euler{0, 0, 0};
  engine::Vector3 look_angles{0, 0, 0};  // x pitch, y yaw, z roll (degrees)
  float unlock31_seconds = 0.0f;
  float unlock40_seconds = 0.0f;
  int health_pickups = 0;
  float move_drag = 1.0f;
  engine::Ref<LevelUpScreen> level_up_screen;

  // --- Starting weapon, tracers, invulnerability, body, camera and velocity ---
  int starting_weapon = 0;
  std::vector<engine::Ref<engine::GameObject>> tracer_objects;
  std::vector<float> tracer_timers;
  int tracer_index = 0;
  int invuln_kind = 0;
  engine::Vector3 follower_limit{0, 0, 0};

  // --- Level mover, no-hit and score counters, damage timers and run counters ---
  engine::Vector3 mover_step{0, 0, 0};
  float damage_timer_a = 0.0f;
  float damage_timer_b = 0.0f;
  float damage_timer_c = 0.0f;
  float last_kill_time = -100.0f;
  int chests_opened = 0;

  // --- Level, experience, health, run clock, pause, mode and input flags ---
  float experience_spent = 0.0f;
  int bonus_levels = 0;
  std::array<int, 30> meta_levels{};
  float distance_score = 0.0f;
  bool focus_lost_pause = false;
  bool death_countdown_blocked = false;
  bool has_moved = false;
  bool mover_carry_off = false;
  bool distance_mode = true;
  bool sprint_toggle = false;
  bool sprint_held = false;
  int last_action_group = kNoGroup;
  int action_group = kNoGroup;

  // --- Weapon groups, camera bob and look tuning ---
  std::vector<engine::Ref<engine::GameObject>> model_mounts;
  std::vector<engine::Ref<WeaponRecoil>> recoils;  // groups 0..3
  std::array<engine::Ref<WeaponModel>, 2> swing_targets{};
  std::array<FWeaponVisualSlot, kGroupCount> slot_parents{};
  std::array<FWeaponVisualSlot, kGroupCount> slot_visuals{};
  int weapon_kind_counter = 0;
  engine::Ref<PresetBlender> camera_bob;
  engine::Ref<PresetBlender> weapon_bob;
  float mouse_look_scale = 4.0f;
  float pitch_min = 60.0f;
  float pitch_max = -60.0f;
  float pad_look_scale = 500.0f;
  float pad_look_boost = 1.0f;

  // --- Camera shake, control locks, timed states, death countdown, weapon bonus levels,
  //     level-up rules and stat snapshots ---
  engine::Ref<CameraShake> camera_shake;
  bool controls_locked = false;
  // The level's locks (look_locked, firing_locked: every weapon holds its fire) live in the
  // level-script record; a level that takes the player over sets them all.
  void SetControlLocks(bool locked) override {
    controls_locked = locked;
    movement_locked = locked;
    look_locked = locked;
    firing_locked = locked;
  }
  bool overheat_timed = false;
  float overheat_timer = 0.0f;
  float status_timer_a = 0.0f;  // condition fact 8
  float status_timer_b = 0.0f;
  int next_stage_index = -1;  // index into GameState.stage_ids; negative = none
  int invulnerable_heals = 0;
  float health_healed = 0.0f;
  bool shop_queue_blocked = false;
  int queued_shops = 0;
  int cycle_duration = 0;
  int cycle_period = 0;
  float cycle_timer = 0.0f;
  int hit_swap_marker = -1;  // kills that end the swap; -1 = no swap running
  int hit_swap_kills = 0;
  float health_drain_percent = 0.0f;
  float hit_time_change = 0.0f;
  bool intro_level_up_flag = false;
  engine::Ref<WeaponBase> last_added_weapon;
  bool class_bonus_redirect = false;
  bool swap_first_groups = false;
  float guaranteed_crit_timer = 0.0f;
  float scale_value_22 = 0.0f;
  bool flag_mod139 = false;
  bool flag_mod141 = false;
  bool flag_mod142 = false;
  bool flag_mod145 = false;
  float stat200_value = 0.0f;
  bool extra_enemy_tick_granted = false;
  int ability_variant = 0;
  float reroll_period = 0.0f;
  float reroll_timer = 0.0f;

  // --- Special ability, boost and sacrifice skill tuning ---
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
  float speed_boost_timer = 0.0f;
  float speed_boost_extra = 4.0f;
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
  engine::Ref<engine::Animator> intro_animator;
  engine::Ref<engine::Animator> intro_animator_b;
  engine::Ref<engine::PlayableDirector> intro_director;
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

  // --- Input, binding stores, intro audio, offer panels, tables, shop and weapon pool ---
  engine::Ref<InputBindingStore> input_actions_b;  // the key-binding store of variant B
  engine::Ref<InputBindingStore> input_actions_a;
  engine::Ref<engine::AudioSource> intro_audio;
  WeaponModelPool weapon_pool;  // ready weapon objects, built at start-up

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
  engine::Ref<engine::GameObject> enemy_marker_object;
  engine::Ref<engine::Material> charge_material;

  // --- Camera effects, god mode, extra clock ---
  bool cam_fx_flag = false;
  float cam_offset_speed = 0.0f;
  float god_timer = 0.0f;
  bool god_flag = false;
  bool extra_clock_on = false;
  float extra_clock = 0.0f;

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
  std::vector<engine::Ref<Lift>> lifts;  // lifts and jump pads
  engine::Vector3 launch_target{0, 0, 0};
  engine::Vector3 launch_direction{0, 0, 0};
  float launch_speed = 0.0f;
  engine::Ref<engine::Object> launch_stopper;  // world object whose flag ends the launch
  float launch_dot = 0.0f;
  float grapple_throw_fall = 0.0f;

  // --- Run objects, gold, weapon serial, ground, wind walls and group limits ---
  float gold_fraction = 0.0f;
  int weapon_serial = 0;
  engine::Ref<engine::Transform> ground_object;
  std::array<WindWallData, 6> timed_effects{};
  std::array<int, 2> candidate_scratch{};
  std::array<LevelLimit, 5> group0_limit_table{};
  std::array<LevelLimit, 5> group1_limit_table{};

  // --- Update flags, score, slow zones, hazard points, shields, stat caps, grounding, pushes,
  //     look-at and forced moves ---
  bool empty_slot_flag = false;
  bool menu_actions_blocked = false;
  std::vector<SlowZoneEntry> slow_zones;
  bool slow_zones_pending = false;
  float speed_penalty = 0.0f;
  bool in_slow_zone = false;
  std::vector<Vec3W> hazard_points;
  std::vector<Vec3W> expired_hazard_points;
  Vec3W extra_hazard_zone{};  // the zone a seeding that landed none near the player puts under him
  engine::Vector3 damage_centre{0, 0, 0};
  engine::Ref<Enemy> hazard_source;
  std::array<ShieldLayer, 20> shield_layers{};
  int shield_layer_count = 0;
  StatCapStates stat_cap_states;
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
  float forced_move_rate = 0.0f;
  float footstep_timer = 0.0f;
  float shield_total = 0.0f;
  float shield_pool = 0.0f;
  bool restoring_weapons = false;
  // The multi-stream weapons firing now; each one's stream rate falls as more of them fire.
  int active_stream_weapons = 0;

  // The player's own audio source, levelled with the effects volume.
  engine::Ref<engine::AudioSource> audio_source;
  // The summed pickup bonuses (permanent upgrade, character, run stat 97 x 0.01), kept by the
  // player's stat code.
  float pickup_radius_bonus = 0;

  void CollectExperience(int amount, engine::Vector3 position, float extra) override;

  // ===== Operations by concern; each concern's bodies live in player_controller_<concern>.cpp =====

  // --- Stat getters and the critical roll ---
  // Each getter adds its sources and asks the run modifiers at once; values computed by other
  // queries are taken before its own pushes, since every query empties the pushed facts.
  // The weapon asking (may be null) supplies condition facts 1 and 2.
  float GetClassDamageBonusA(bool redirect) override;
  float GetClassDamageBonusB(bool redirect) override;
  float GetDamageMultiplier() override;
  // Damage reduction, at most the armour cap; records whether the cap is reached.
  float GetArmor(bool allow_negative) override;
  float GetDodgeChance();
  float GetCriticalChance(const WeaponBase* weapon) override;
  // Also refills the guaranteed-critical timer from stat 96 once it has run out.
  float GetCriticalDamage(const WeaponBase* weapon) override;
  float GetNoHitStreakBonus(WeaponBase* weapon) override;
  float GetAbilityChargeGainFactor();
  static float GetPickupRadiusBonus();
  float GetDropMultiplyChance();
  // An amount of exactly 1 may become 5 on the drop-multiply roll; then stat 7 and the upgrade-26 bonus.
  float RollDropMultiplier(float& amount);
  float GetDropValueBonus();
  float GetDropValueBonusB();
  static float GetGroup4SignalOnKill();
  static float GetGroup4SignalOnHurt();
  static bool GetMissingHealthClassADamage();
  // The paid advance of a group 0/1 slot-limit cell by `delta` levels.
  void BuySlotAdvance(int cell, bool group1, int delta) override;
  // The critical damage a hit adds to its damage multiplier; each whole 100 % of chance is one
  // guaranteed level, the rest is rolled once.
  float RollCritical(WeaponBase* weapon, bool& is_critical) override;
  float GetNoHitBonus() const override;
  float GetNoHitBonusCapped() const override;

  // --- Weapons held, group input handlers, weapon set snapshot and restore ---
  static constexpr int kNoWeapon = 79;
  // Adds a new weapon of the id in the first candidate group with room: level < 0 gives its
  // starting upgrade, level >= 0 sets that level and fills a gap first; from_pool takes a ready
  // object. Null when no group has room or no object can be made.
  engine::Ref<WeaponBase> SpawnWeapon(int weapon_id, int level, bool from_pool) override;
  // The group SpawnWeapon would put a new weapon of the id into; -1 when it would refuse it.
  int SpawnGroupFor(int weapon_id) const override;
  // Places an existing weapon object in the first candidate group with room, or only in `group`
  // when one is given. An object never held before gets a serial and its first level row; one
  // held before gets its level's effects back. Nothing happens when no group takes it.
  void AttachWeapon(int weapon_id, engine::Ref<WeaponBase> weapon, int group = -1);
  // Whether a weapon of the id may sit in the group: its class list names the group, or the group
  // is a hand and the list names a hand (new weapons are balanced over both hands).
  bool WeaponFitsGroup(int weapon_id, int group) const;
  // Removes (sells) a weapon; the last main-group weapon stays unless forced. False when nothing went.
  bool RemoveWeapon(int group, int slot, bool no_refund, bool force, bool refresh_shop) override;
  // 0: all groups; 1: groups 0 + 1; 2: groups 2 + 3; 3: group 4; other kinds 0.
  int CountEquippedInGroups(int kind) const override;
  engine::Ref<WeaponBase> FindWeaponByKey(int weapon_id) const override;
  int CountDistinctHandWeapons() const;
  int CountDistinctWeaponsWithTag(int tag) const;
  int CountGroup0WeaponsOwned() const override;
  int CountGroup01WeaponsOwned() const override;
  static bool HasWeaponAtEvolutionStage();
  bool HasAnyWeaponOf() const override;
  float GetWeaponValueSum() const override;
  float GetTotalDamagePerSecond() const;
  int SumWeaponCopiesA() const;
  bool IsWeaponAvailable(int weapon_id) const;
  void BroadcastSequenceStep() override;
  void ResetWeaponSequences() override;
  void NotifyGroup4Hurt(float amount);
  bool HasWeapon(int weapon_id) const override;
  // Whether an equipped weapon lists the tag.
  bool HasWeaponInGroups(int tag) const override;
  int CountWeaponsHeld() const override;
  bool HasFreeSlotInGroup(int group) const override;
  void StopPrimaryWeapons();
  // Every equipped weapon waiting on its fire timer fires at its next tick.
  void ReadyAllWeapons();
  // A weapon started reloading: when every main-group weapon (more than one) reloads, the
  // all-reloading timer starts.
  void CheckPrimaryReloading() override;
  void ApplyWeaponMaterials() override;
  // The weapon rule is `offer_held_weapons`: the level-up screen's offers and its second copies follow it.
  void SelectWeaponRule(bool rule);
  // Each weapon-rule button selects its rule when clicked (rule off first).
  void ListenToWeaponRuleButtons();
  // Registers an object handed to the player (once: a second hand-over of the same object is one).
  void AddSummon(engine::Ref<engine::Object> summon);
  void RemoveSummon(engine::Ref<engine::Object> summon);
  void AddTrackedObject(engine::Ref<engine::Transform> object, bool flag) override;
  void RemoveTrackedObject(engine::Ref<engine::Object> tracked) override;
  // Whether `choice` is the next hand slot to unlock in the chosen hand's table.
  bool IsLevelChoice(int choice, bool second) const override;
  // Group input: each handler acts on one button flag and consumes it.
  void HandleGroupFireInput(float delta);
  void TriggerGroupAction(int group, bool& flag, float delta);
  void TriggerMainGroupsAction(bool& flag, float delta);
  void TriggerMainGroupsSpecial(bool& flag, float delta, bool clear);
  void SetMainGroupsFiring(bool& flag, bool on, bool clear);
  void StopGroupFiring(int group, bool& flag);
  void TriggerGroupWeapons(int group);
  // Weapon sets: [group][slot] arrays of ids, levels, package counts and form flags.
  using WeaponSetRows = std::vector<std::vector<int>>;
  static void PrepareWeaponSet(WeaponSetRows& ids, WeaponSetRows& levels, WeaponSetRows& refreshes,
                               WeaponSetRows& forms);
  static void ClearWeaponSet(WeaponSetRows& ids, WeaponSetRows& levels, WeaponSetRows& refreshes,
                             WeaponSetRows& forms);
  static void SaveWeaponSet(WeaponSetRows& ids, WeaponSetRows& levels, WeaponSetRows& refreshes,
                            WeaponSetRows& forms);
  void RestoreWeaponSet(const WeaponSetRows& ids, const WeaponSetRows& levels, const WeaponSetRows& refreshes,
                        const WeaponSetRows& forms);
  void RestoreWeaponEntry(int group, int slot, const WeaponSetRows& ids, const WeaponSetRows& levels,
                          const WeaponSetRows& refreshes, const WeaponSetRows& forms);
  // Set while the main groups' weapons all reload (0.1 s).
  float all_reloading_timer = 0.0f;
  std::vector<engine::Ref<engine::Object>> summons;          // registered by weapon kinds
  std::vector<engine::Ref<engine::Object>> tracked_objects;  // the player moves with them
  bool tracked_flag = false;  // the flag handed over with the last tracked object
  // Where each tracked transform stood at the last frame, in the list's order: its move since then
  // carries the player.
  std::vector<engine::Vector3> tracked_positions;

  // --- Health, damage, invulnerability, kill rewards and the end of a run ---
  // The data model above names most of this concern's state: alive (healing allowed), hit_invuln_timer,
  // cycle_effect_timer (the periodic window), item_invuln_timer (the kill quest's reward),
  // attachment_timer (the attachment's charge window), god_flag and god_timer, dash_trail_timer
  // (the grace after a dash), ability_invuln_timer, shield_timer (the shield item's recharge),
  // damage_timer_a/b/c (hurt flash, small-hurt and splat throttles), health_healed, shield_layers,
  // shield_total (the bar's reference), shield_pool, shield_current (the shield now),
  // hit_swap_marker and hit_swap_kills (the kill quest), death_countdown (armed, bonus per hit in
  // hit_time_change, per kill in kill_time_bonus), invuln_kind, invulnerable_heals, overheat_*
  // (the weapon power-up), run_kills, no_hit_counter and score_counter (streak and best streak in
  // half-steps), no_hit_timer (the streak window), experience_needed, run_score, run_ending,
  // run_completed, end_delay and end_screen_delay (the stage countdown), enemy_event_count (the
  // run's knockbacks), weapon_copies (owned copies per weapon id) and carry_value.
  bool showcase_toggle = false;
  float showcase_cooldown = 0;
  engine::Vector3 showcase_point{0, 0, 0};
  float kill_heal_timer = 0;      // variant B: seconds before the next kill heal
  bool loot_suppressed = false;   // kills drop nothing
  bool held_several_weapons = false;  // more than one weapon was held during the stage
  bool ended_on_mode_15 = false;
  bool run_results_saved = false;  // the end of the run has saved its results (and shown its summary)
  std::vector<engine::Ref<engine::GameObject>> run_only_objects;  // hidden when the run ends
  engine::Ref<engine::GameObject> death_screen;
  engine::Ref<engine::GameObject> reveal_object;  // shown by the scene's reveal event
  engine::Ref<engine::GameObject> end_screen;
  engine::Ref<engine::GameObject> next_stage_portal;
  engine::Ref<engine::Behaviour> next_stage_portal_component;
  engine::Ref<engine::Material> shield_material;
  engine::Ref<engine::Material> visual_material;

  static constexpr int kShieldCapacity = 20;
  // Pooled effects, sounds, material properties and animator parameters of this concern.
  static constexpr std::string_view kDodgeSound = "PlayerDodge";
  static constexpr std::string_view kBlockSound = "ShieldBlock";
  static constexpr std::string_view kRetaliationSound = "Retaliation";
  static constexpr std::string_view kRetaliationEffect = "RetaliationBurst";
  static constexpr std::string_view kHurtSound = "PlayerHurt";
  static constexpr std::string_view kHurtSoundB1 = "PlayerHurtB1";
  static constexpr std::string_view kHitEffect = "PlayerHit";
  static constexpr std::string_view kKind50KillSound = "Kind50Kill";
  static constexpr std::string_view kStateSound1 = "StateHeal";
  static constexpr std::string_view kStateSound2 = "StateGlow";
  static constexpr std::string_view kStateEffect0 = "StateBurst";
  static constexpr std::string_view kStateEffect1 = "StateHealBurst";
  static constexpr std::string_view kGodEffect = "GodAura";
  static constexpr std::string_view kShieldProperty = "_Shield";
  static constexpr std::string_view kGlowProperty = "_Glow";
  static constexpr std::string_view kEndKindParameter = "Victory";
  static constexpr std::string_view kDeathAnimationParameter = "DeathAnimation";
  static constexpr std::string_view kDeathSound = "PlayerDeath";
  static constexpr std::string_view kDeathCry = "DeathCry";
  static constexpr std::string_view kDeathCryB1 = "DeathCryB1";
  static constexpr std::string_view kRareDeathCry = "DeathCryRare";
  static constexpr std::string_view kEndSound = "StageEnd";
  static constexpr std::string_view kRunMusic = "music";
  static constexpr std::string_view kRunOverSound = "RunOver";
  static constexpr std::string_view kVictorySound = "Victory";
  static constexpr std::string_view kPickupSound = "ExperiencePickup";
  static constexpr std::string_view kPickupEffect = "ExperienceSpark";
  static constexpr std::string_view kKillExplosionEffect = "Explosion";

  // Health, damage and invulnerability.
  void TakeDamage(const PlayerHit& hit) override;
  void Heal(float amount, bool force) override;
  float GetMaxHealth() override;
  bool IsInvulnerable() override;
  // The damage left after the timed shields and the pool; refreshes the shield read-outs.
  float AbsorbWithShield(float damage);
  void RemoveShieldEntry(int index);
  void TriggerInvulnerableHeal(float heal, float duration, int kind);
  void PlayStateEffect(bool show, int kind);
  void StartGodTimer(float seconds);
  void StartWeaponPowerup(float seconds) override;
  static float GetHealMultiplier();
  void ClearAliveFlag() { alive = false; }
  void SelectShowcasePoint();
  void ResetKillStreak();

  // End of a run.
  void EndRun(int reason);
  void Die(int death_animation);
  // Run event 4, then death unless it restored health; true when the player died.
  bool DieAtNoHealth(int death_animation);
  void EndRunWithScreen() override;
  void FinishRun();
  void FinishRunAndSave(bool quiet) override;
  void CompleteStage() override;
  // Makes the four weapon-set arrays, shaped like the weapon groups, when `ids` has none.
  void PrepareLoadoutSnapshot(std::vector<std::vector<int>>& ids, std::vector<std::vector<int>>& levels,
                              std::vector<std::vector<int>>& refreshes, std::vector<std::vector<int>>& forms);
  // Marks every slot of the four arrays empty and clears the carried pairs.
  void ClearLoadoutSnapshot(std::vector<std::vector<int>>& ids, std::vector<std::vector<int>>& levels,
                            std::vector<std::vector<int>>& refreshes, std::vector<std::vector<int>>& forms);

  // Kill rewards, drops and experience.
  void OnEnemyKilled(engine::Ref<WeaponBase> weapon, engine::Ref<Enemy> enemy, float damage) override;
  // The tutorial rows a kill asks for, each once a run.
  void RequestKillTutorials();
  void DropEnemyLoot(engine::Vector3 position, engine::Ref<Enemy> enemy, engine::Ref<WeaponBase> killer,
                     bool skip) override;
  // A dead boss, or an elite that wins the key-191 roll, leaves the level's reward beacon.
  static constexpr int kRewardBeaconKey = 9;
  static constexpr int kChestOnNavMesh = 2;          // the placement elites always use
  static constexpr float kChestSearchRadius = 200.0f;
  void DropRewardBeacon(const Enemy& enemy);
  void SpawnExperienceDrop(engine::Ref<Enemy> enemy, engine::Vector3 position, bool& spawned);
  void CollectExperienceDrop(engine::Ref<Pickup> drop);
  static void SpawnExperienceAt(engine::Vector3 position);
  int RollLuckyMultiplier();
  float GetDropChance() override;
  static float GetDropChanceBonus();

  // Stat getters of health, regeneration, life steal, speed, luck and the group-4 bonus.
  float GetStatItem73(bool force);
  float GetStatItem38() override;
  float GetStatItem37() override;
  int GetCappedIntStat(bool allow_negative) override;
  float GetCappedIntStatFactor();
  float GetClassDamageBonusC(bool flag) override;
  int GetRerollPrice() const;
  static float GetShopPriceFactor();
  static float GetTrait13Bonus();
  static float GetEnemyTablePercent(int key);
  static float GetCharacterKey80Bonus();
  bool GetCharacterNoSwapFlag() const override;
  static bool GetCharacterShopFlag();
  static bool GetCharacterItemFlag();
  static bool GetCharacterStartFlagA();
  static bool GetCharacterStartFlagB();
  static float GetCharacterStartValue();


  // --- Start-up, pickups, special abilities, status timers, level-up, gold, score and shields ---
  static constexpr float kFadeEpsilon = 0.0001f;
  static constexpr int kGroupLimitTableLength = 5;

  // Publishes the player (GameState.player, instance) and installs its run host.
  void Awake() override;
  // Prepares a whole run: registry, item pool, starting weapons, carried state, HUD and intro.
  void Start() override;
  // Takes the run host back from the run modifiers and puts the live player's attachment flash out.
  void OnDestroy() override;
  // A pickup's trigger: grants what the pickup stands for and releases or dismisses it.
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  // The special ability: the per-frame test and its variants.
  void TryUseAbility();
  void ActivateAbilityVariant(bool freeze_timer) override;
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
  void StopAbilityEffect(bool silent) override;
  void AbilityBlast(float radius, bool pull_back);
  // Stat 42 of the base under the held weapons with upgrade 30.
  float GetEffectDuration(float base) const;
  float GetAbilityDurationHalf() const { return GetEffectDuration(0.5f); }
  void AdvanceSkillRecharge(int index, float delta);
  // Starts the recharge of a skill entry that lacks a charge and whose timer rests (the entry of a
  // placed turret, whose placement kept the timer, when the turret goes).
  void RestartSkillRecharge(int index) override;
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
  void TickTracers(float dt);
  // The run registry's timed modifiers and their gauges (after the weapon-fire inputs).
  void TickTimedModifiers(float dt);
  // True when the run entered its end sequence (the update then returns).
  bool ApplyPerSecondEffects(float dt);
  bool TickSecondStatusGroup(float dt);
  void RefreshCooldownBars();
  void RunLastSteps(float dt);

  // Level-up and the main groups' soft limits.
  void CheckLevelUp();
  void GrantWeaponBonusLevels(int weapon_id, int used);
  // Level of the entry of the group-1 table (second) or the group-0 one; 0 past the table.
  int GetLevelThreshold(int index, bool second) const override;
  void UpdateLevelScaledLimits() override;

  // Gold, run score and shields.
  void AddGold(int whole, float fraction) override;
  void AddRunScore(float amount) override;
  void AddShieldAmount(float amount);
  void AddShieldLayer(float amount, float duration);
  float GetShieldGain(float amount) const;

  // Empty slots over all groups, up to each capacity.
  int EmptySlotCount() const;
  // The camera's field of view while the intro plays; the equip-in blends it to base_fov.
  static constexpr float kIntroFieldOfView = 60.0f;

  std::shared_ptr<RunModifierHost> run_host;  // installed in RunModifiers::host while the player lives

  // --- Frame update, input handling, movement, camera, grapple, zones, pause and shop opening ---

  // Operations of concerns and screens that are not built yet, which this concern calls. Each is
  // installed by the concern that will own it (named in each group's comment); an unset one is
  // skipped, and a query without an owner answers as shown.
  struct Hooks {
    // The weapon kinds: the per-weapon pass over groups 0 and 1 after a skill placement.
    void (*count_weapons_of_kind_a)(PlayerController&) = nullptr;  // CountWeaponsOfKindA
    // The tutorial popup and the options menu.
    bool (*tutorial_advances)() = nullptr;  // showing, with a current entry not of kind 3
    void (*tutorial_update_shown)() = nullptr;
    bool (*tutorial_panel_active)() = nullptr;
    void (*tutorial_hide_panel)() = nullptr;
    void (*options_on_option_changed)() = nullptr;  // the shown settings page's defaults
    // The arena's launch stoppers: the stopper (the object that started a launch) says it is over.
    bool (*launch_stopper_flag)(engine::Object& stopper) = nullptr;
  };
  static Hooks hooks;

  // Engine messages.
  void Update() override;
  // Applies a pause requested this frame.
  void LateUpdate() override;
  void OnApplicationFocus(bool has_focus) override;
  // The wind walls of game-mode kind 12.
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
  void OnDrawGizmos() override;

  float GetDebugTimeFactor() const override;
  float GetDebugSpawnFactor() const override;

  // Pause and shop opening. A screen sets paused and pause_pending; LateUpdate then pauses.
  void Pause();
  void Resume() override;
  void OpenShop(bool reroll_only, bool kind_one_flag_a, bool kind_one_flag_b, int rarity_bonus, bool force_top_rarity,
                bool chained_open) override;
  RunShopTally ShopTally() const override;
  void GrantPendingItem() override;

  // Camera effects, pushed and popped in pairs with the same amounts.
  void PushCameraEffect(float fov_delta, engine::Vector3 offset, float speed, bool flag);
  void PopCameraEffect(float fov_delta, engine::Vector3 offset, float speed);
  // Starts the default shake when the profile's duration is 0 or less.
  void TriggerCameraShake(const ShakeProfile& profile, bool restart) override;
  // The view bob follows the reduce-view-bob option (at start and when the options change).
  void ApplyQualityOption() override;

  // Segment against an axis-aligned box (centre 0, `extents` half-sizes) in the box's frame.
  static bool CheckBoxCrossing(engine::Vector3 start, engine::Vector3 displacement, engine::Vector3 extents,
                               engine::Vector3& point, float& t, engine::Vector3& face);

  // Utilities.
  void ApplyWeaponTracer(engine::Vector3 from, engine::Vector3 to, engine::Color colour, float life,
                         float width) override;
  void AddBoxZone(engine::Ref<engine::Transform> zone);
  void AddPushWall(engine::Ref<engine::Transform> wall, bool bounce);
  static bool IsPlayerInsideBox(engine::Ref<engine::Transform> box);
  void ApplyPendingSelfDamage() override;
  bool IsSelfDamagePending() const override { return rearm_flag; }
  void SetAlive() { alive = true; }
  void EnableChargeOverTime() { charge_over_time = true; }
  void DisablePassiveCharge() override { charge_over_time = false; }
  void HideFadeOverlay();
  bool IsGrounded() const { return grounded; }
  void UpdateFlash(float delta);
  static int GetCurveValue(int n);
  // A weighted roll over the inventory items 1..28 by rarity: items held (stackable ones three
  // times), blocked by a held item or already out as a pickup are left out. 0 when none is drawn.
  static int RollInventoryItem();
  // The timed_effects entry with the least time left (first on ties); found = one touched the object.
  int FindSoonestTimedEffect(engine::Ref<engine::Object> object, bool& found) const;


  // --- Level-up queue, weapon view models, companions and the weapon shuffler ---
  // The level-up queue, resume and run start (player_controller_level_up.cpp).
  void GainLevel();
  // Opens the level-up screen, or the run shop while level-ups do not open the screen.
  void OpenLevelUp(int unused = 0) override;
  // Called whenever a screen closes: opens the next queued screen, or ends the queue.
  void ContinueQueuedLevelUps() override;
  // The developer panel's slow and fast switches (fast wins).
  static void ApplyTimeScaleSwitches();
  // The choice requirement base of the player's level and queue.
  static int GetChoiceRequirementBase(const PlayerController& player);
  // Scene events at the end of the intro.
  void BeginRunAfterIntro();
  void OnIntroEnd();
  // Starts a pull to the anchor unless one runs.
  void SetAnchorOnce(engine::Ref<engine::Transform> anchor, float duration, float speed);
  // Gives the controls back.
  void ClearFlag2184();
  // Special ability kinds and charges (player_controller_ability_kinds.cpp).
  // The held ability item chooses the kind: its effect chains, recharge times and full charges.
  void SelectAbilityByItem();
  // The recharge times of the held ability item's kind, and the number of records in use.
  void ApplyAbilityKindValues();
  // One charge of the current record; unless keep_timer, a full record starts recharging.
  void ConsumeAbilityCharge(bool keep_timer);
  // The next record in use becomes current; without a charge there the ability is not ready.
  void AdvanceAbilityRecord();
  void SetAbilityCooldown(float seconds);
  // The held items' effects of one ability use.
  void PlayAbilityItemEffects();
  // Weapon view models (player_controller_view_models.cpp). model_mounts are the five view-model
  // slots (0 and 1 the hands); recoils 0 and 1 are the two hand rigs.
  std::array<engine::Ref<engine::Transform>, 2> hand_transforms{};  // the first (left) and second hand
  std::array<engine::Ref<engine::Button>, 2> weapon_rule_buttons{};  // the buttons of rule off and rule on
  engine::Ref<engine::Transform> weapon_storage;  // removed weapons wait here, hidden
  // Companions follow the player 2 below this height (a floor at height 0 by default).
  float reference_height = 2.0f;
  // The three arrangers, C first; each is also run alone when its option changes.
  void ArrangeWeaponModels() override;
  // The hands' spread (their x) and the fourth slot's depth.
  void ArrangeWeaponModelsA() override;
  // The hand slots' height and depth.
  void ArrangeWeaponModelsB() override;
  // The second pair's height and depth.
  void ArrangeWeaponModelsC() override;
  // Variant B, hand weapons only: which hand weapons are drawn and where they fire from.
  void PlaceWeaponModel(WeaponBase& weapon, int group, int slot);
  void RefreshAllWeaponModels() override;
  // The hand rigs' spread and vertical offset, and the hand slots' placement.
  void UpdateHandOffsets();
  // A hand's lights dim as it fills up.
  void DimWeaponLights();

  // --- Special movement modes and movement overrides ---
  // The starters and stoppers of the moves the world makes the player do; the frame update
  // (player_controller_movement.cpp) carries them out.
  // The next frame's velocity is exactly this vector (its y the vertical velocity), once.
  void SetVelocity(engine::Vector3 velocity) override;
  // While it runs the vector replaces the acceleration (in variant B its vertical part only when
  // positive); the float is a duration.
  void SetExternalPush(engine::Vector3 acceleration, float seconds) override;
  // Turns the view towards a point for a time; with use_camera_height the point takes the camera's
  // height.
  void StartLookAt(engine::Vector3 point, float turn_speed, float seconds, bool use_camera_height) override;
  void ClearLookAt() override { look_at_active = false; }
  // Moves the player from where he stands to the target, `rate` of the way per second.
  void StartForcedMove(engine::Vector3 target, float rate) override;
  void ClearForcedMoveFlag() override { forced_move_active = false; }
  bool IsForcedMoving() const { return forced_move_active; }
  void StartCurveMove(engine::Vector3 target, float total, float leg_1_end, float leg_2_end, float start_handle,
                      float end_handle) override;
  // Mode 2: a quadratic curve through the control point to the end.
  void StartLinearMove(engine::Vector3 end, engine::Vector3 control, float rate) override;
  void StartAttachMove(engine::Vector3 target, float pull_speed, engine::Ref<engine::Transform> hook) override;
  // Mode 4, a launch towards the target; ignored while another mode runs. The source's flag ends it.
  void StartLaunchMove(engine::Vector3 target, float speed, engine::Ref<engine::Object> source);
  // Slab test of a ray against a world box: on a hit, the entry point and distance (0 from inside)
  // and the normal of the side face entered (zero for the top and bottom faces).
  static bool IntersectRayBox(engine::Vector3 origin, engine::Vector3 direction, const engine::Bounds& box,
                              engine::Vector3& point, float& distance, engine::Vector3& normal);
  // --- The player's values the enemy update reads and writes ---

  // --- The arena: what its spawner, pickups and objectives read and write of the player ---
  bool run_effect_flag = false;        // set for the rest of the run by a run item's stat effect

  // --- End of the run's intro ---
  // Ends an intro that nothing plays out: the overlay goes, the camera comes on, and the intro's two
  // end events run (BeginRunAfterIntro, then OnIntroEnd).
  void EndIntro();
  // An animator or a director is there to play the intro out.
  bool IntroPlayed() const;

  // The editor fields (player_controller_fields.cpp).
  static const engine::FieldTable<PlayerController> fields;
  // Operations that scene events (animation and timeline events, buttons) call by name.
  static const engine::MessageTable<PlayerController> messages;

 private:
  // --- Frame update: the frame's own working values and its steps ---
  struct FrameMotion {
    engine::Vector3 displacement{0, 0, 0};       // D: what the controller moves by this frame
    engine::Vector2 acceleration{0, 0};          // horizontal acceleration of the velocity smoothing
    float vertical_acceleration = 0.0f;          // gravity, pushes and lifts
    float gravity = 0.0f;                        // the default vertical acceleration of the frame
    float distance_speed = 0.0f;                 // the distance score's speed (faster while sprinting)
    float time = 0.0f;                           // Time.time, read once
    engine::Vector2 move{0, 0};                  // m: the wanted horizontal motion
  };
  FrameMotion motion_;
  // The audio sources a pause or a resume walks, in a list kept for its storage (a run pauses at
  // every level-up screen and shop).
  std::vector<engine::Ref<engine::AudioSource>> pause_sources_;
  // Audio sources a crowded run pauses (about a hundred at 400 enemies), reserved at the start: 8 KiB.
  static constexpr size_t kPauseSourcesReserved = 1024;
  // The item ids an item chest rolls from, kept for their storage.
  std::vector<int> chest_item_ids_;

  void AdvanceRunClock();
  void PerMinuteStep();
  void TimedUnlocks(float d);
  void PerSecondStep(double t, float d);
  void TimeRecords();
  void IntroSkip();
  void BackKeyAtRunEnd();
  void PauseNavigation();
  void AcceptPickupAndQueuedLevelUp();
  void IntroHandOver();
  void LoadoutShortcuts();
  void ManualFireAndSkills();
  void SkillActionsAfterTimers();
  void WeaponFireInputs();
  void FireHeldFlags();
  void TickWeapons(float dt);
  void EquipInStep();
  void CameraEffectEasing();
  void FallingConditionAndGravity();
  void ScriptedMovement();
  void CurveStep();
  void ArcStep();
  void LaunchStep();
  void GrappleStep();
  void EndGrapple();
  void FreeMovementInput();
  void DashPushAndVelocity();
  void SlamLanding();
  void LevelMover();
  void MoverCarry();
  void MoverCorrection();
  void PullTarget();
  void BoxZones();
  void PushWalls();
  void DistanceScore();
  void ForcedMove();
  void LookAtStep();
  void MoveBody();
  // The ground move of the tracked transforms since the last frame (each counted once), which the
  // player rides along.
  engine::Vector3 TrackedCarry();
  void Lifts();
  void Look();
  void WeaponSway(engine::Vector2 look_input);
  void SpeedZones();
  void HazardPoints();
  void CameraPlacement();
  bool JumpPressed() const;
  void ConsumeJump();
  bool IsGamepad() const;
  void SetAllWeaponsFiring(bool keep_held, bool conditional, int first_group = 0, int last_group = kGroupCount - 1);

  // --- Start-up: the steps of Start, in their order ---
  // The run counter, the skill entry and the live bullets start over; bindings, the intro's
  // opening, the ability values of the variant, drag and shields.
  void StartCleanRun();
  void ArmHazardPoints();
  // Unlock definitions, tag levels, the start sound, the fade and the camera's base values.
  void StartUnlocksSoundAndCamera();
  // The view-model slots, the camera bob and the pool of ready weapon objects.
  void ArrangeViewModelsAndPool();
  // Group limit tables, permanent levels, the locked cursor, empty weapon groups, recoil poses.
  void PrepareWeaponGroups();
  // The wind walls of their game mode and the post-processing the end sequence drives.
  void PrepareModeObjects();
  // The level map, the character's stats, the level's values, the item pool and the stage number.
  void LoadCharacterAndLevel();
  // A new modifier registry unless the run continues into a further stage; true when it does.
  bool OpenRunRegistry();
  // The character's starting weapon id, experience step and visual sets.
  void ShowCharacter();
  void PrepareShopOwnership();
  void StartShowcaseSwitches();
  // Adds the starting weapon unless a modifier forbids it (another may swap it).
  void GiveStartingWeapon();
  // A continued run takes back its values, gauges, item pool, exclusions, loops and weapon set.
  void RestoreCarriedRun(CarriedEntries* carried);
  void ShowScoreTexts();
  void GiveRandomLoadout();
  void ApplyStartLevelsAndSecondWeapon(bool continued);
  // Price bonus, health, experience bar and gold (carried and exchanged in the menu).
  void FillVitals(CarriedEntries* carried);
  void FillAbilities();
  void PlayIntro();
  // The inventory screen's counts for the run.
  void CountInventory();
  void MeasureMover();
  void PrepareZones();
  void ShowLevelCountdown();
  void ReadModifierSwitches();
  void ShowWeaponHints();

  // --- What SpawnWeapon and AttachWeapon do alike when a weapon joins a group ---
  // Hangs the object in the slot: the group's model mount and the slot's visual come on, and the
  // weapon takes its group, slot, recoil and the run time it joined at.
  void MountWeapon(const engine::Ref<WeaponBase>& weapon, int g, int slot);
  // The weapon counts in its group: the modifiers hear of it, a hand weapon changes the hands'
  // materials and may bring bonus level-ups, the first weapon of groups 2 and 3 plays its sound.
  void CountMountedWeapon(const engine::Ref<WeaponBase>& weapon, int weapon_id, int g);
  // The collection entry, the dimmed lights and the profile's record of distinct hand weapons
  // with its achievements.
  void RecordWeaponGained(int weapon_id);
  // The sound of every group filled to its loadout.
  void CueFullLoadout();
};

}  // namespace game
