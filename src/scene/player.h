#pragma once
// The player as the folders below the player's own see it: its state in plain records by concern,
// and the commands and queries they may give it. PlayerController (src/player) derives from Player
// and implements every command; GameState.player holds the live one while a run's scene is loaded.
#include <array>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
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
#include "src/scene/player_abilities.h"
#include "src/scene/player_arena_values.h"
#include "src/scene/player_camera.h"
#include "src/scene/player_health.h"
#include "src/scene/player_hit.h"
#include "src/scene/player_level_script.h"
#include "src/scene/player_levels.h"
#include "src/scene/player_movement.h"
#include "src/scene/player_run_progress.h"
#include "src/scene/player_screens.h"
#include "src/scene/player_weapons_held.h"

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

// What the HUD's summary and run report read of the run shop (zeros without one).
struct RunShopTally {
  int kind = 0;  // the shop's kind (its shopKind)
  int discounts_used = 0;
  int rerolls_total = 0;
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
  // The damage taken from the level's hazards, by hazard class (found by a name in place, so that a
  // hazard's hits after its first make no key).
  static inline std::map<std::string, double, std::less<>> damage_taken_by_hazard;
  // Adds to a hazard class's tally. A class's first hit takes its entry from nodes kept for the
  // purpose (made when the runtime starts), so a hazard first met mid-run allocates nothing.
  static void AddHazardDamage(std::string_view hazard, double amount);
  // Empties the tally, keeping its nodes for the next classes.
  static void ClearHazardDamage();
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
  // A scripted sequence (the corridor's exit) takes the player over, or gives him back: every
  // weapon hears of its start (OnSequenceStep) and of its end (OnSequenceReset).
  virtual void BroadcastSequenceStep() = 0;
  virtual void ResetWeaponSequences() = 0;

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
  // The per-second effects of the ability charge over time (its passive gain) stop for the run.
  virtual void DisablePassiveCharge() = 0;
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
