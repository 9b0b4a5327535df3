#pragma once
// The player as the folders below the player's own see it: its state in plain records by concern,
// and the commands and queries they may give it. PlayerController (src/player) derives from Player
// and implements every command; GameState.player holds the live one while a run's scene is loaded.
#include <array>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "src/core/shake_profile.h"
#include "src/core/weapon_tables.h"

namespace game {

class WeaponBase;
class Enemy;
class GameHud;
class HudView;
class RunShop;
class PlayerInputState;
class PlayerAttachments;
class ItemPool;
class UpgradeLevels;

// Where the player is and how he moves: the body, its velocity, the track points of the runner
// modes and the forced moves the world starts.
struct PlayerMovement {
  engine::Ref<engine::Transform> body;
  engine::Vector2 horizontal_velocity{0, 0};  // x = velocity_x, y = velocity_z
  float velocity_y = 0.0f;
  int move_state = 0;  // 0 idle, 1 walking, 2 sprinting
  bool on_mover = true;
  engine::Vector3 start_position{0, 0, 0};
  float furthest_z = 0.0f;
  std::array<engine::Ref<engine::Transform>, 4> target_points{};  // newest first
  int track_points_registered = 0;
  std::vector<engine::Ref<engine::Transform>> box_zones;
  bool forced_move_active = false;
  int movement_mode = 0;  // 0 free, 1 curve path, 2 linear arc, 3 grapple, 4 launch
};

// The first-person camera and the screen effects drawn over it.
struct PlayerCamera {
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Transform> camera_transform;
  float base_fov = 0.0f;
  float target_fov = 0.0f;
  float flash_amount = 0.0f;
  // The camera effects running, and the offset they add to the weapon models, which moves towards
  // the sum of their offsets.
  int cam_fx_count = 0;
  engine::Vector3 cam_offset{0, 0, 0};
  engine::Vector3 cam_offset_target{0, 0, 0};
  // The weapon models' equip-in blend, 1 when done.
  float equip_in_progress = 0.0f;
  ShakeProfile default_shake;
  engine::Ref<engine::Behaviour> crosshair;
  engine::Ref<engine::Material> screen_material;
};

// Health, the windows in which hits are refused, the shield and what changes the damage the player
// deals and takes.
struct PlayerHealth {
  float health = 0.0f;
  bool alive = true;  // healing allowed
  float hit_invuln_timer = 0.0f;
  float ability_invuln_timer = 0.0f;
  float item_invuln_timer = 0.0f;
  float cycle_effect_timer = 0.0f;
  float attachment_timer = 0.0f;
  float shield_current = 0.0f;
  float damage_taken = 0.0f;
  float hit_heal_cooldown = 0;    // seconds before the next heal on hit
  int kill_heal_percent = 0;
  float back_hit_factor = 1.0f;   // multiplier of hits from behind while above 1
  bool pierce_shields = false;    // hits pass the front shield of kind 85
  bool big_target_bonus = false;  // upgrade-14 damage against bosses and boss-bar enemies
  bool long_exposure = false;     // the exposed status lasts 20 s instead of 5
  bool stomp_enabled = false;
  int link_item_count = 0;  // above 0: enemies carry damage-link zones and bosses share their damage
  float death_countdown = 0.0f;
  float death_countdown_armed = 0.0f;
  float death_countdown_max = 0.0f;
  float kill_time_bonus = 0.0f;
};

// The weapons held, by group, and the fire inputs they follow.
struct PlayerWeaponsHeld {
  static constexpr int kGroupCount = 5;
  // The five built-in group capacities; the scene's data gives the values used in play.
  static constexpr std::array<int, kGroupCount> kDefaultGroupCapacity{2, 2, 3, 3, 4};

  std::array<std::vector<engine::Ref<WeaponBase>>, kGroupCount> weapons{};
  // Weapons held per group; the sound players read groups 0 and 1.
  std::array<int, kGroupCount> group_count{};
  std::array<int, kGroupCount> group_capacity = kDefaultGroupCapacity;
  int group0_limit = 1;
  int group1_limit = 1;
  std::array<int, 79> weapon_copies{};
  engine::Ref<WeaponItemTable> weapon_item_table;
  WeaponLevelMap weapon_level_map;  // weapon id -> level rows, built at start-up
  bool fire_held_flag = false;
  bool alt_fire_held_flag = false;
  bool alt_fire_layout = false;
  bool manual_fire_released = false;
  bool overheat_active = false;
};

// Levels and experience, the queue of level-up screens and the rules of their offers.
struct PlayerLevels {
  int level = 0;
  float experience = 0.0f;
  int experience_needed = 5;  // 3 in variant B, set at start-up
  int queued_level_ups = 0;
  bool flush_queued_level_ups = false;
  bool level_up_enabled = false;
  // The magnet timer: set by the speed boost, it holds level-ups back and makes every drop fly in
  // while above 0.
  float level_up_hold = 0.0f;
  int profile_levels_gained = 0;
  int upgrade_points_gained = 0;
  bool offer_held_weapons = false;
  bool restricted_offers = false;
  bool level_up_rule_flag = false;
  int weapon_bonus_levels = 0;
  int weapon_bonus_source = 0;
};

// The special ability's charge and state, and the skills' counters.
struct PlayerAbilities {
  static constexpr int kKillChargeGauge = 8;  // HUD gauge key and icon of kill_charge

  bool ability_active = false;
  float ability_charge = 0.0f;
  float ability_charge_max = 5.0f;
  int ability_kills = 0;  // enemies the running ability executed (area damage counts them)
  int ability_boss_hits = 0;
  int kill_charge = 0;  // damage bursts since the last kills release; shown on the gauge above
  bool skill_armed = false;
};

// The run's clock, gold, kills and score, the pickups waiting, pausing and the end of the run.
struct PlayerRunProgress {
  // Offset of the counter encoding: stored = 2 x count - K, so a stored -K is a count of 0.
  static constexpr int kCounterOffset = 7919;
  // Stored form of a count (saturates instead of overflowing).
  static constexpr int EncodeCounter(int count) {
    const long long v = 2LL * count - kCounterOffset;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
  }
  // Count of a stored value.
  static constexpr int DecodeCounter(int stored) {
    return static_cast<int>((static_cast<long long>(stored) + kCounterOffset) / 2);
  }

  double run_time = 0.0;
  double clock_seconds = 0.0;  // seconds within the current minute
  int clock_minutes = 0;
  int clock_hours = 0;
  int gold = 0;
  int gold_collected = 0;
  int gold_earned = 0;
  int gold_spent = 0;
  int run_kills = 0;
  int boss_kills = 0;
  float run_score = 0.0f;
  int no_hit_counter = EncodeCounter(0);  // encoded; see DecodeCounter
  int score_counter = EncodeCounter(0);   // encoded; see DecodeCounter
  float no_hit_timer = 0.0f;
  int carry_value = 0;
  float enemy_event_count = 0.0f;
  int pending_item = 0;
  std::shared_ptr<ItemPool> item_pool;            // built at start-up
  std::shared_ptr<UpgradeLevels> upgrade_levels;  // built at start-up
  bool paused = false;
  bool pause_pending = false;
  bool pause_blocked = false;
  bool cinematic = true;
  bool run_ending = false;
  bool run_completed = false;
  int end_reason = 0;  // 0 death, 1 other end
};

// What the HUD's summary and run report read of the run shop (zeros without one).
struct RunShopTally {
  int kind = 0;  // the shop's kind (its shopKind)
  int discounts_used = 0;
  int rerolls_total = 0;
};

// The HUD, the run's screens and the player's own input and attachments.
struct PlayerScreens {
  engine::Ref<GameHud> hud;
  engine::Ref<RunShop> shop;
  engine::Ref<engine::GameObject> offer_panel_a;
  engine::Ref<engine::GameObject> offer_panel_b;
  engine::Ref<PlayerInputState> input;
  engine::Ref<PlayerAttachments> attachments;
};

// One segment of an enemy's trail on the ground, with its value (0 when laid).
struct TrailSegment {
  engine::Ref<engine::Transform> segment;
  float value = 0.0f;
};

// Values the enemy update and the arena's systems keep on the player.
struct PlayerArenaValues {
  static constexpr std::size_t kTrailCapacity = 10000;
  engine::Ref<engine::Transform> camera_rig;  // the corridor clamp of modes 4 and 7 follows its axes
  bool all_animators_on = false;              // every enemy animator runs, culled or not
  float tagged_near_count = 0;                // tagged enemies within 25 units, counted each frame
  float wall_offset = 0;                      // moves the trailing wall of the runner modes
  float advance_speed = 0;                    // enemies behind the trailing wall are carried at it
  double previous_run_clock = 0.0;            // run_time before the frame's advance
  bool update_reached = false;
  bool finale_reached = false;  // the arena's finale object is out
  bool exit_sequence = false;   // led out through the level exit: hazards and beacon arrows rest
  bool spawn_blocked = false;   // no guarded spawn places enemies while set
  bool anchor_follow = true;    // the rail anchor drags stragglers; an encounter holding the player clears it
  // What the bosses and the corridor's exit sequence hold while they run (the exit carries the
  // player out; the level-script record's movement_locked ignores his movement input meanwhile).
  bool countdown_paused = false;     // the per-frame death countdown rests
  bool boundary_push = true;         // the player is kept ahead of the pursuit marker
  bool ability_locked = false;       // the special ability cannot be started
  bool weapons_held = false;         // the weapons do not tick
  float sequence_end_value = 10.0f;  // 8 once the exit sequence has ended
  // The trail segments laid this run, made with room for kTrailCapacity by the first trail layer
  // (empty capacity until then); once full, the oldest segment is moved to the newest place.
  std::vector<TrailSegment> trail_segments;
  std::size_t trail_oldest = 0;  // the segment the next drop reuses once the list is full
  bool trail_changed = false;    // a segment was laid since the flag was last cleared
};

// What the level's scripts, machines and hazard volumes set on the player.
struct PlayerLevelScript {
  bool extra_choice = false;          // the next level-up screen is a shrine's and offers more
  float move_speed_factor = 1.0f;     // walking speed multiplier; slow zones set 0.6
  bool intro_active = false;          // from the player's start until the run begins after the intro
  bool movement_locked = false;       // movement input ignored
  bool look_locked = false;           // look input ignored
  bool firing_locked = false;         // fire input ignored
  bool boss_fight_active = false;     // a boss encounter's bar is up: the death front rests
  int path_point_counter = 0;
  std::vector<engine::Ref<engine::Transform>> path_points;
  engine::Ref<engine::Transform> zone_root;  // its children are the level's drop zones
};

// One hit on the player, as every caller of TakeDamage describes it.
struct PlayerHit {
  float amount = 0;
  bool no_hit_effect = false;    // no pooled hit effect in front of the camera
  int death_animation = -1;      // the death animation to play if the hit kills; -1: the default
  bool ignore_timers = false;    // the hit, item, cycle and attachment windows, god mode and the dash grace let it through
  bool true_damage = false;      // neither dodge, armour nor shields
  engine::Ref<Enemy> attacker{};  // none for hits from no enemy
  bool unconditional = false;    // no refusal at all, and the health drops to 0
  bool reset_streak = true;      // a hit above 1 ends the kill streak
  int credited_kind = -1;        // without an attacker: the enemy kind whose shot or zone this is
  engine::Ref<Enemy> credited{};  // without an attacker: the enemy whose kind the hit is counted for (its hazards)
  const char* hazard = nullptr;   // the level hazard's class the hit is counted for (the runner's summary)
};

class Player : public engine::Behaviour,
               public PlayerMovement,
               public PlayerCamera,
               public PlayerHealth,
               public PlayerWeaponsHeld,
               public PlayerLevels,
               public PlayerAbilities,
               public PlayerRunProgress,
               public PlayerScreens,
               public PlayerArenaValues,
               public PlayerLevelScript {
 public:
  // --- Static state ---
  static inline engine::Ref<Player> instance;
  static inline double damage_dealt_total = 0.0;
  static inline double damage_taken_total = 0.0;
  // The damage taken, by the enemy kind it is credited to: the attacker's, or without one the
  // enemy or the kind its hit names (its hazards, a zone of the kind).
  static inline std::vector<double> damage_taken_by_kind;
  // The damage taken from the level's hazards, by hazard class.
  static inline std::map<std::string, double> damage_taken_by_hazard;
  static inline int special_mode = 0;     // non-zero in special run modes: every group member is kind 32
  static inline int showcase_switch = 0;  // developer showcase mode while non-zero

  // Sets both pause bytes together, unless the game is paused already.
  void SetPausedFlags() {
    if (paused) return;
    paused = true;
    pause_pending = true;
  }
  int GetRunSeconds() const { return static_cast<int>(run_time); }
  // Whether the player stands within the box (a transform whose world scale gives its size); its
  // height reaches 1.75 further each way, for the player's body.
  static bool IsInsideBox(const engine::Transform& box);
  float GetZeroValue() const { return 0.0f; }
  float GetOne() const { return 1.0f; }
  // The kill streak (half of the stored half-steps).
  int GetKillStreak() const { return DecodeCounter(no_hit_counter) / 2; }
  // The HUD in `hud` as the folders below the HUD reach it; null without one.
  virtual HudView* hud_view() const = 0;

  // --- Health and damage ---
  // Applies the hit to the player. The rules run in this order:
  //  1. refusals, unless the hit is unconditional: an amount of 0; unless it ignores the timers,
  //     the hit, item, cycle and attachment windows, god mode and the dash grace (item 119); a
  //     running ability or its invulnerability;
  //  2. a hit above 1: a held weapon lost (item 186), the dodge roll and the shield item's block
  //     (item 126) unless true damage, the flat stat-30 loss, a running kill quest failed, the
  //     stat-48 gold loss, the streak reset, armour, the retaliation blast (item 124), variant B's
  //     ability charge, the hit window and its gauge, the hurt sound and effect, event 0, the
  //     death countdown's change and the group-4 weapons' hurt signal; a hit of 1 or less only the
  //     hurt flash (when the tiny hits of item 83 are not ticking) and the screen splat, throttled;
  //  3. stat 4 of the amount, the shields unless true damage, the damage totals, health and run
  //     score lowered, the hurt animation, event 11 and item 100's gauge below 20 health, the
  //     health shown; the last stand (item 172) pays the overkill from the ability charge; death
  //     at no health.
  virtual void TakeDamage(const PlayerHit& hit) = 0;
  virtual void Heal(float amount, bool force) = 0;
  virtual float GetMaxHealth() = 0;
  // The chance of an experience drop from a kill; drop zones add it to their second drop's.
  virtual float GetDropChance() = 0;
  virtual bool IsInvulnerable() = 0;
  virtual void StartWeaponPowerup(float seconds) = 0;

  // --- Stat getters and the critical roll ---
  // Each getter adds its sources and asks the run modifiers at once; values computed by other
  // queries are taken before its own pushes, since every query empties the pushed facts.
  // The weapon asking (may be null) supplies condition facts 1 and 2.
  virtual float GetClassDamageBonusA(bool redirect) = 0;
  virtual float GetClassDamageBonusB(bool redirect) = 0;
  virtual float GetClassDamageBonusC(bool flag) = 0;
  virtual float GetDamageMultiplier() = 0;
  // Damage reduction, at most the armour cap; records whether the cap is reached.
  virtual float GetArmor(bool allow_negative) = 0;
  virtual float GetCriticalChance(const WeaponBase* weapon) = 0;
  // Also refills the guaranteed-critical timer from stat 96 once it has run out.
  virtual float GetCriticalDamage(const WeaponBase* weapon) = 0;
  virtual float GetNoHitStreakBonus(WeaponBase* weapon) = 0;
  // The critical damage a hit adds to its damage multiplier; each whole 100 % of chance is one
  // guaranteed level, the rest is rolled once.
  virtual float RollCritical(WeaponBase* weapon, bool& is_critical) = 0;
  virtual float GetNoHitBonus() const = 0;
  virtual float GetNoHitBonusCapped() const = 0;
  virtual float GetStatItem37() = 0;
  virtual float GetStatItem38() = 0;
  virtual int GetCappedIntStat(bool allow_negative) = 0;
  virtual bool GetCharacterNoSwapFlag() const = 0;
  static float GetFlatDamageBonus() { return 0.0f; }
  static int GetExtraAmount();
  static float GetAmountBonus();
  static bool GetCharacterHitFlag();
  static int GetExtraRerollSkipCount();
  static int GetMetaLevelPlusOne();
  static float GetStreakWindow();
  // The pickup (magnet) radius in units of the player in GameState.player: bonus x 2.6 + 2.6.
  static float GetPickupRadius();
  // The developer run-clock and spawn factors (1 without the debug tools).
  virtual float GetDebugTimeFactor() const = 0;
  virtual float GetDebugSpawnFactor() const = 0;

  // --- Weapons held ---
  // Held weapons whose upgrade_counts[k] is above 0.
  virtual int CountWeaponsWithTrait(int k) const = 0;
  // 0: all groups; 1: groups 0 + 1; 2: groups 2 + 3; 3: group 4; other kinds 0.
  virtual int CountEquippedInGroups(int kind) const = 0;
  virtual int CountGroup0WeaponsOwned() const = 0;
  virtual int CountGroup01WeaponsOwned() const = 0;
  virtual int CountWeaponsHeld() const = 0;
  virtual engine::Ref<WeaponBase> FindWeaponByKey(int weapon_id) const = 0;
  virtual bool HasWeapon(int weapon_id) const = 0;
  // Whether an equipped weapon lists the tag.
  virtual bool HasWeaponInGroups(int tag) const = 0;
  virtual bool HasAnyWeaponOf() const = 0;
  virtual bool HasFreeSlotInGroup(int group) const = 0;
  virtual float GetWeaponValueSum() const = 0;
  // Adds a new weapon of the id in the first candidate group with room: level < 0 gives its
  // starting upgrade, level >= 0 sets that level and fills a gap first; from_pool takes a ready
  // object. Null when no group has room or no object can be made.
  virtual engine::Ref<WeaponBase> SpawnWeapon(int weapon_id, int level, bool from_pool) = 0;
  // The group SpawnWeapon would put a new weapon of the id into; -1 when it would refuse it.
  virtual int SpawnGroupFor(int weapon_id) const = 0;
  // Removes (sells) a weapon; the last main-group weapon stays unless forced. False when nothing went.
  virtual bool RemoveWeapon(int group, int slot, bool no_refund, bool force, bool refresh_shop) = 0;
  // A weapon started reloading: when every main-group weapon (more than one) reloads, the
  // all-reloading timer starts.
  virtual void CheckPrimaryReloading() = 0;
  virtual void ApplyWeaponMaterials() = 0;
  virtual void ApplyWeaponTracer(engine::Vector3 from, engine::Vector3 to, engine::Color colour, float life,
                                 float width) = 0;
  virtual void RefreshAllWeaponModels() = 0;
  // The three arrangers of the weapon view models, C first; each is also run alone when its option
  // changes.
  virtual void ArrangeWeaponModels() = 0;
  // The hands' spread (their x) and the fourth slot's depth.
  virtual void ArrangeWeaponModelsA() = 0;
  // The hand slots' height and depth.
  virtual void ArrangeWeaponModelsB() = 0;
  // The second pair's height and depth.
  virtual void ArrangeWeaponModelsC() = 0;

  // --- Levels, the level-up queue and the group limits ---
  // Called whenever a screen closes: opens the next queued screen, or ends the queue.
  virtual void ContinueQueuedLevelUps() = 0;
  // Level of the entry of the group-1 table (second) or the group-0 one; 0 past the table.
  virtual int GetLevelThreshold(int index, bool second) const = 0;
  // Whether `choice` is the next hand slot to unlock in the chosen hand's table.
  virtual bool IsLevelChoice(int choice, bool second) const = 0;
  virtual void UpdateLevelScaledLimits() = 0;
  // The paid advance of a group 0/1 slot-limit cell by `delta` levels.
  virtual void BuySlotAdvance(int cell, bool group1, int delta) = 0;
  // Credits collected experience to the player; extra is the drop's age in seconds.
  virtual void CollectExperience(int amount, engine::Vector3 position, float extra) = 0;
  // For the player in GameState.player, while there is experience: experience += delta, at least 0.
  static void AdjustExperience(float delta);

  // --- Level machines ---
  // Opens the level-up screen now (a shrine's, with extra_choice set by its caller).
  virtual void OpenLevelUp(int unused = 0) = 0;

  // --- Movement the world starts ---
  // The next frame's velocity is exactly this vector (its y the vertical velocity), once.
  virtual void SetVelocity(engine::Vector3 velocity) = 0;
  // While it runs the vector replaces the acceleration (in variant B its vertical part only when
  // positive); the float is a duration.
  virtual void SetExternalPush(engine::Vector3 acceleration, float seconds) = 0;
  // Moves the player from where he stands to the target, `rate` of the way per second.
  virtual void StartForcedMove(engine::Vector3 target, float rate) = 0;
  // Movement mode 1: a three-legged curve to the target at half speed (a total of 2 s takes 4 s).
  virtual void StartCurveMove(engine::Vector3 target, float total, float leg_1_end, float leg_2_end,
                              float start_handle, float end_handle) = 0;
  // Movement mode 3, the grappling hook: the hook is thrown to the target, then the player is pulled in.
  virtual void StartAttachMove(engine::Vector3 target, float pull_speed, engine::Ref<engine::Transform> hook) = 0;
  // Mode 2: a quadratic curve through the control point to the end, `rate` of the way per second.
  virtual void StartLinearMove(engine::Vector3 end, engine::Vector3 control, float rate) = 0;
  // Turns the view towards a point for a time; with use_camera_height the point takes the camera's
  // height.
  virtual void StartLookAt(engine::Vector3 point, float turn_speed, float seconds, bool use_camera_height) = 0;
  virtual void ClearLookAt() = 0;
  virtual void ClearForcedMoveFlag() = 0;
  // Movement, look and firing input ignored (a level takes the player over) or given back.
  virtual void SetControlLocks(bool locked) = 0;
  // Set while the intro plays, before the run begins.
  bool IntroActive() const { return cinematic; }
  // The player moves with the object while it is tracked; the flag is stored with it. Removing
  // it ends that (an object he stood on or was held by).
  virtual void AddTrackedObject(engine::Ref<engine::Transform> object, bool flag) = 0;
  virtual void RemoveTrackedObject(engine::Ref<engine::Object> tracked) = 0;
  // The self-damage a push wall armed: pending until the next contact deals it (after stat 61),
  // once.
  virtual bool IsSelfDamagePending() const = 0;
  virtual void ApplyPendingSelfDamage() = 0;
  // A track section passed: it becomes target_points[0] (the oldest drops out) and the count of
  // registered points rises; a section already held is not added again.
  void RegisterTrackPoint(engine::Ref<engine::Transform> section);
  // Track modes: the index into target_points of the point the player in GameState.player is
  // past (-1: none).
  static int FindPassedTrackPoint();
  // Raises furthest_z from the track point passed (the enemy manager calls it once per frame).
  static void UpdateTrackProgress(engine::Ref<Player> player, int index);
  static constexpr float kBoxHeightAllowance = 1.75f;  // how far IsInsideBox reaches past the box's faces

  // --- Attachments ---
  // The toggled look goes off with its object, its sound and its material (nothing without
  // attachments).
  virtual void SwitchOffAttachmentToggle() = 0;
  // The attachments' shared materials back to their resting values, and the toggled look off.
  virtual void RestAttachmentLooks() = 0;

  // --- Camera ---
  // Starts the default shake when the profile's duration is 0 or less.
  virtual void TriggerCameraShake(const ShakeProfile& profile, bool restart) = 0;
  // The view bob follows the reduce-view-bob option (at start and when the options change).
  virtual void ApplyQualityOption() = 0;

  // --- Abilities ---
  virtual void StopAbilityEffect(bool silent) = 0;
  // The special ability's effect starts now, its timer frozen or running.
  virtual void ActivateAbilityVariant(bool freeze_timer) = 0;
  // Starts the recharge of a skill entry that lacks a charge and whose timer rests (the entry of a
  // placed turret, whose placement kept the timer, when the turret goes).
  virtual void RestartSkillRecharge(int index) = 0;

  // --- Gold, score, kills and the end of a run ---
  virtual void AddGold(int whole, float fraction) = 0;
  virtual void AddRunScore(float amount) = 0;
  virtual void OnEnemyKilled(engine::Ref<WeaponBase> weapon, engine::Ref<Enemy> enemy, float damage) = 0;
  virtual void DropEnemyLoot(engine::Vector3 position, engine::Ref<Enemy> enemy, engine::Ref<WeaponBase> killer,
                             bool skip) = 0;
  // Pause and shop opening. A screen sets paused and pause_pending; LateUpdate then pauses.
  virtual void Resume() = 0;
  virtual void OpenShop(bool reroll_only, bool kind_one_flag_a, bool kind_one_flag_b, int rarity_bonus,
                        bool force_top_rarity, bool chained_open) = 0;
  // The run shop as the HUD, below the screens, sees it: its tally, and the pickup panel's accept,
  // which grants the pending item through the shop and refreshes its item icons (nothing without one).
  virtual RunShopTally ShopTally() const = 0;
  virtual void GrantPendingItem() = 0;
  virtual void EndRunWithScreen() = 0;
  virtual void CompleteStage() = 0;
  virtual void FinishRunAndSave(bool quiet) = 0;
  static void CheckStageTimeAchievements();
};

}  // namespace game
