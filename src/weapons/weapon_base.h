#pragma once
// The base of every weapon: identity, upgrade counters, level stats, magazine and special-fire
// state, pools and damage meters, with the default behaviour of the hooks the weapon kinds
// override. The player creates, mounts and ticks weapons; a weapon never ticks itself.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/object_memory.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/animation/animator.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_query.h"
#include "engine/render/particle_system.h"
#include "src/scene/weapon_view.h"
#include "src/weapons/trail_bullet.h"
#include "src/weapons/weapon_ammo_counter.h"

namespace engine {
class TMP_Text;
class Light;
class Renderer;
}  // namespace engine

namespace game {

class WeaponRecoil;
class WeaponProjectile;
class WeaponHitTrigger;
class Enemy;
class EnemyHitbox;
class Player;
struct AreaDamageCone;
struct TimedModifier;
struct WeaponItemRecord;
struct WeaponStatsRecord;

// The stat block of the current level; the first nine values come from the level row.
struct WeaponLevelStats {
  float damage_bonus = 0.0f;  // added to the upgrade damage before kModWeaponDamage
  int amount_bonus = 0;       // added to the magazine size
  float base_cooldown = 0.0f;  // seconds
  float base_fire_rate = 0.0f;  // shots per second
  float shots_per_direction = 0.0f;
  float speed_bonus = 0.0f;
  float area_bonus = 0.0f;
  float reach_bonus = 0.0f;
  float extra_value = 0.0f;  // the row's ninth value (its shop price)
  bool operator==(const WeaponLevelStats&) const = default;
};

class WeaponBase;

// A weapon component class: its content name and the call that adds one to an object.
struct WeaponComponentType {
  std::string_view name;
  WeaponBase* (*add)(engine::GameObject&) = nullptr;
};

class WeaponBase : public WeaponView {
 public:
  static constexpr int kUpgradeCount = 46;  // upgrade indices 0..45
  static constexpr int kHistoryLength = 60;
  static constexpr int kHitBufferSize = 64;
  // Trail bullets one weapon keeps in flight in a crowded run (about 70 at most; 60 bytes each),
  // bullets queued in one frame, and objects waiting in one prefab's free list (about 35). The
  // lists live on object memory: a weapon's first bullet takes about 10 KiB a freed weapon or shot
  // gave back (or a fresh cut of a chunk), not a heap block in the middle of the run.
  static constexpr size_t kReservedBullets = 128;
  static constexpr size_t kReservedQueuedBullets = 16;
  static constexpr size_t kReservedBulletObjects = 64;
  static constexpr int kSpecialFireUpgrade = 38;
  static constexpr int kMagazineUpgrade = 2;

  // Trail bullets alive in the scene, over every weapon.
  static inline int live_bullets = 0;

  engine::Ref<engine::Object> aux_object;
  float reload_timer = 0.0f;  // > 0 while reloading
  // Charge clock of the special fire: counts up to special_charge_time; -special_duration at its
  // start, back up to 0 while it runs; -1 while kModInfiniteAmmo is in force.
  float special_timer = 0.0f;
  float special_charge_time = 15.0f;
  float special_duration = 3.0f;
  float fire_accumulator = 0.0f;
  bool last_hit_critical = false;
  float sustained_fire_time = 0.0f;
  bool is_firing = false;
  bool special_active = false;
  float recoil_limit = 150.0f;
  float reload_delay = 0.0f;
  float ammo = 0.0f;
  float damage_total = 0.0f;
  float acquired_seconds = 0.0f;
  float held_seconds = 0.0f;
  float held_time_total = 0.0f;
  int acquired_minutes = 0;
  int held_minutes = 0;
  // Count per upgrade index; the player creates 46 zeros when it adds the weapon (in a click
  // handler, mid-run): on object memory, the list takes storage a freed object gave back.
  engine::detail::ObjectVector<int> upgrade_counts;
  int level = 0;
  int upgrade_applications = 0;
  WeaponLevelStats level_stats;
  engine::Vector3 rest_local_position{0, 0, 0};
  // Inactive instances of pool_prefab, the oldest first; on object memory, like the bullet lists.
  engine::detail::ObjectVector<engine::Ref<engine::GameObject>> pool;
  engine::Ref<WeaponAmmoCounter> counter;
  engine::Ref<WeaponRecoil> recoil;
  int type_id = 0;
  engine::Ref<engine::Transform> slot_transform;
  engine::Color tracer_color{0.749f, 0.023f, 0.0f, 1.0f};
  float tracer_intensity = 30.0f;
  engine::Ref<engine::GameObject> held_model;
  engine::Ref<engine::Object> aux_object_b;
  engine::Ref<engine::Transform> muzzle;
  engine::Ref<engine::ParticleSystem> muzzle_particles;
  engine::Ref<engine::ParticleSystem> firing_particles;
  int pool_prewarm_count = 10;
  engine::Ref<engine::Object> aux_object_c;
  engine::Ref<engine::Object> aux_object_d;
  engine::Ref<engine::GameObject> pool_prefab;
  engine::Ref<engine::Object> aux_object_e;
  engine::Ref<engine::Object> aux_object_f;
  std::string hit_effect_name;  // empty: the default hit effect
  std::vector<int> tag_ids;     // per-run upgrade slots raised when the weapon is added
  int serial = 0;               // condition fact 2 of this weapon's queries
  bool show_reload_hint = true;
  int group = 0;  // 0..4; condition fact 1
  int slot = 0;
  int aux_int_a = 0;
  bool level_initialised = false;
  bool held_before = false;  // a player has held this object: it was given its start already
  int aux_int_b = 0;
  int stack_count = 0;
  float last_shot_time = 0.0f;
  float last_special_time = 0.0f;
  engine::Vector3 last_hit_point{0, 0, 0};
  engine::Ref<engine::GameObject> target_marker;
  int area_bonus = 0;
  int aux_int_c = 0;  // above 0: condition fact 20 of the weapon's hits and critical chance
  int aux_int_d = 0;
  bool needs_line_of_sight = false;
  bool fire_blocked = false;
  float active_time_total = 0.0f;
  std::array<float, kHistoryLength> damage_history{};
  std::array<float, kHistoryLength> active_time_history{};
  int history_cursor = 0;
  float damage_per_second = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> projectile_prefabs;
  uint8_t next_prefab_index = 0;
  using BulletObjects = engine::detail::ObjectVector<engine::Ref<engine::GameObject>>;
  engine::detail::ObjectVector<BulletObjects> projectile_pools;  // one per prefab, on first use
  engine::detail::ObjectVector<Trail_Bullet> active_bullets;
  engine::detail::ObjectVector<Trail_Bullet> queued_bullets;
  float bullet_lifetime = 0.0f;  // 3 for type ids 10, 11 and 39 after the first model refresh, else 1
  engine::Vector3 aim_offset{0, 0, 0};
  std::array<engine::RaycastHit, kHitBufferSize> hit_buffer{};

  // Pre-warms the pool.
  void Start() override;
  // An instance of pool_prefab at the pose: from the pool when it has one, else a new one (not
  // pooled); null without a pool prefab.
  engine::Ref<engine::GameObject> SpawnFromPool(engine::Vector3 position, engine::Quaternion rotation);

  // --- Hooks, in slot order ---
  // Deactivates the instance and gives it back to the pool (nothing without a pool prefab).
  virtual void ReturnToPool(engine::Ref<engine::GameObject> object);
  // Counts one upgrade of the index (46 or more, or negative: ignored) and applies its immediate effect.
  virtual void ApplyUpgrade(int index);
  virtual void OnWeaponEvent(int /*code*/) {}
  virtual void OnSpecialStarted() {}
  virtual void Fire(bool /*automatic*/) {}
  // A deployed turret's hooks, run only by the timed entry list: every frame while the turret is
  // aimed at its target, and every frame after its queued shots.
  virtual void ExtraHookA() {}
  virtual void ExtraHookB(float /*dt*/) {}
  virtual void OnAttackDone() {}
  virtual void LaunchVisual(engine::Vector3 /*from*/, engine::Vector3 /*to*/, float /*radius*/, int /*index*/) {}
  virtual void OnShotWithoutTarget() {}
  // Stops firing: (false, false) always; conditional leaves a running special alone unless
  // keep_held, and keep_held ends a special only once its fire input is up.
  virtual void SetFiring(bool keep_held, bool conditional);
  virtual void OnFiringStopped() {}
  // Starts a reload unless one runs or the magazine is full.
  virtual void StartReload();
  // On a kill: with the chance of the duration value, the magazine is full at once.
  virtual void TryInstantReload();
  // Ends a reload with `amount` rounds (the magazine when 0 or less); unless silent, fires again
  // while the fire input is held.
  virtual void FinishReload(float amount, bool silent);
  // The weapon's frame: special charge, reload, the fire decision, trail bullets.
  virtual void Tick(float dt);
  // Re-reads the level data into the weapon: bullet lifetime, counter binding, a full magazine,
  // the held model; unless keep_stacks, clears the stacks.
  virtual void RefreshWeaponModel(bool keep_stacks);
  virtual void OnRunEnded() {}
  // Plays muzzle_particles when it is set.
  virtual void PlayMuzzleParticles();
  // Binds a launched projectile to this weapon and launches it.
  virtual void InitProjectile(engine::Ref<WeaponProjectile> projectile);
  // Result of a level change (OwnedItem::SetLevel returns it); false in the base.
  virtual bool OnLevelApplied(int /*level*/) { return false; }
  virtual void OnLevelRemoved(int /*old_level*/) {}
  virtual void OnEquipLevel(int /*level*/) {}
  virtual void OnKill(engine::Ref<WeaponBase> /*killing_weapon*/, engine::Ref<Enemy> /*killed*/) {}
  virtual void OnReloadStarted() {}
  virtual void OnReloadFinished() {}
  virtual void OnAmountUpgraded() {}
  virtual void OnSequenceStep() {}
  virtual void OnSequenceReset() {}
  virtual void OnPlayerHurt(float /*amount*/) {}
  // A health pickup healed the player (called on the weapons of type id 16 only).
  virtual void RegisterLevelPassive() {}

  // --- Kind hooks beyond the slot table: what the firing routines leave to a kind class ---
  // Draws a hitscan shot or chain link the kind's own way (type ids 24, 36, 45, 51 and 57); false
  // (the base) draws the tracer. `count` is the bounce limit of a shot or the links left in a
  // chain, `column` the grid column.
  virtual bool DrawShotVisual(engine::Vector3 /*from*/, engine::Vector3 /*to*/, engine::Color /*color*/,
                              int /*count*/, int /*column*/) {
    return false;
  }
  // Launches the projectiles of one direction of ShootVariant (`index` counts the directions from
  // 0): the base takes one object from the pool at the muzzle and binds it, scaling a grid shot's
  // damage. Kinds with projectiles of their own override it; what it returns, ShootVariant returns.
  virtual engine::Ref<engine::GameObject> LaunchDirection(engine::Quaternion rotation, int index, bool grid);
  // One projectile from the pool at the muzzle, prepared (`index` as for LaunchDirection), bound and
  // launched; the object, or none.
  engine::Ref<engine::GameObject> LaunchFromPool(engine::Quaternion rotation, bool grid, int index = 0);
  // Run by the base LaunchDirection on each projectile it takes, before binding and launching it:
  // a kind marks its projectiles here (`index` as for LaunchDirection).
  virtual void PrepareLaunch(WeaponProjectile& /*projectile*/, int /*index*/) {}
  // Type id 22's one-shot flag: true, and cleared, when it was set.
  virtual bool TakeOneShot() { return false; }
  // A hit of this weapon landed on an enemy (EnemyHitbox::TakeHit, past its refusals). Nothing in
  // the base.
  void OnHitLanded() override {}
  // The end of an attack that the weapon's model plays (WeaponModel::RearmLinkedWeapon): the
  // kind stands ready for its next attack. Nothing in the base.
  virtual void RearmAttack() {}
  // The form flag of a weapon with two forms (type id 33); saved and restored with weapon sets.
  virtual bool GetFormFlag() const { return false; }
  virtual void SetFormFlag(bool /*on*/) {}

  // --- Stat formulas and damage meters (weapon_base_stats.cpp) ---
  // Damage of one hit at that distance; rolls the critical hit into last_hit_critical.
  float ComputeDamage(float distance) override;
  // The stack curve of stack_count.
  float GetStackValue() const;
  static float StackCurve(int n);
  // Reload time in seconds, never 0 or less.
  float GetCooldown();
  // Magazine size.
  int GetAmount();
  // Shots per second; a negative rate tries to fire every tick.
  float GetFireRate() override;
  float GetProjectileValueA();
  // Ray length of hitscan shots, life time of projectiles.
  float GetProjectileValueB();
  float GetAreaValue() override;
  float GetDurationValue();
  int GetBounceLimit(const engine::Object* target);
  float GetCritDamage();
  float GetCritChance(const engine::Object* target);
  float GetExtraRowValue() const;
  float GetRowValue() const override;
  float GetUpgradedRowValue() const override;
  float GetUpgradedRowValueB() const override;
  float GetReductionFactor() const override;
  float GetPierceLimit() const;
  // The upgrade count is above 0, with the exclusions of kModSuppressUpgradeEffects and level kind 13.
  bool GetHitMask(int index) override;
  // Heals the player by the life-on-hit upgrade.
  void HealOnHit();
  // The aim-assist radius of the input device in use (0.001 to 5).
  static float GetInputDeviceFactor();
  // Runs a kind's timed buff, using its `elapsed` as the time left; removes it when it runs out.
  static void TickTimedModifier(WeaponBase& weapon, TimedModifier& timed, bool& active, int scale);
  void AddActiveTime(float seconds);
  void RecordDamage(float damage);
  // The enemy hit routine's name for RecordDamage.
  void AddSecondaryDamage(float amount) override { RecordDamage(amount); }
  void SetHistorySecond(int second);
  float GetAverageDamagePerSecond() const;
  float GetRecentDamagePerSecond() const;
  // This weapon's row of the weapon stats table and of the weapon item table (the player's, else
  // the game manager's); all zeros when missing. Read in place: the rows hold arrays.
  const WeaponStatsRecord& StatsRow() const;
  const WeaponItemRecord& ItemRecord() const;
  // The category of the weapon's catalogue entry (condition fact 4), 0 without one.
  int Category() const;

  // --- Target finding and aim (weapon_base_targeting.cpp) ---
  // Radius of growing sphere step i: i x (i + 4) + 1.
  static float GrowingSphereRadius(int step) { return static_cast<float>(step * (step + 4) + 1); }
  engine::Vector3 FindAimDirection(engine::Vector3 origin, const Enemy* excluded, bool extended, int steps);
  engine::Ref<Enemy> FindNearestEnemy(engine::Vector3 origin, const Enemy* excluded, bool extended, int steps);
  engine::Ref<Enemy> FindNearestEnemyInRadius(engine::Vector3 origin, const Enemy* excluded, float radius);
  bool AnyEnemyNearby(engine::Vector3 origin, const Enemy* excluded);
  // A live hitbox within the radius (and the cone ahead of the camera, when above 0).
  bool HasEnemyInRange(float radius, engine::Ref<engine::Transform> origin, float cone);
  engine::Vector3 GetSpreadDirection(engine::Vector3 origin, const Enemy* excluded);
  // Turns t towards the point, faster as it comes closer; never overshoots.
  static void AimTowards(WeaponBase& weapon, engine::Vector3 target, engine::Transform& t);
  // Where weapons aim at an enemy: its aim point, else its own position.
  static engine::Vector3 AimPointOf(const Enemy& enemy);

  // --- Firing routines (weapon_base_firing.cpp) ---
  // A hitscan shot; in probe mode the hitbox it would strike, dealing nothing.
  engine::Ref<EnemyHitbox> Shoot(bool per_second, float spread, bool probe, bool grid, float extra_radius, bool trail,
                                 int damage_kind, bool silent, engine::Ref<engine::Transform> source);
  // A projectile launch over the grid of directions.
  engine::Ref<engine::GameObject> ShootVariant(bool per_second, bool grid, bool no_ammo, bool no_recoil);
  void FireHitscanChain(engine::Vector3 origin, const Enemy* excluded, int remaining, bool per_second);
  // Queues a trail bullet from start (the muzzle when zero) towards the target.
  void SpawnProjectileAt(engine::Vector3 target, int damage_kind, engine::Vector3 start, bool grid,
                         std::array<int, 2> remembered);
  void UpdateBullets(float dt);
  void FireQueued(float dt);
  engine::Ref<engine::GameObject> TakeBulletObject(uint8_t& prefab_index);
  void RecycleActiveBullets();
  // Sizes the trail bullets' lists (and one free list per prefab) for a crowded run at once, so
  // that they do not grow by doubling while the run is under way.
  void ReserveBulletLists();
  engine::Color GetTracerColor();
  float GetSpreadScale(bool grid) const;
  static void DealAreaDamage(engine::Ref<WeaponBase> weapon, const Enemy* excluded, engine::Vector3 center,
                             float damage, float radius, bool skip_secondary, bool distance_scaled,
                             engine::Vector3 source, const AreaDamageCone& cone);
  bool TryShootHeld();
  bool HasQueuedShots() const { return !active_bullets.empty(); }
  engine::Ref<EnemyHitbox> ShootFromEvent();
  // Grid angle of row or column k: 0, -5, +5, -10, +10, -15, +15 degrees; unturned from 7 on.
  static float GridAngle(int k);

  // --- Tick, fire gating, reload and presentation (weapon_base_tick.cpp) ---
  bool TryFire(bool automatic);
  bool TryStartSpecial();
  void TryFireNow();
  void TryAutoFire(float radius, engine::Ref<engine::Transform> origin, float cone);
  void SetAmmo(float amount) override;
  void ConsumeAmmo(bool auto_reload, float amount);
  void PlayFireSound();
  void SetReloadSound(bool on);
  void StopTypeSound();
  static void PlayRandomTrigger(engine::Animator& animator);
  void SetSlotVisualActive(bool active);
  float ExpandRecoilLimits();
  bool IsHoldFireEngaged() const;
  static bool IsAutoFireEnabled();
  // The fire-after-reload option.
  static bool GetOptionFlagA();
  void ClearChargeOnPlayerFlag() override;
  // A weapon leaving its slot hides the slot's HUD indicator (groups 2 and 3).
  void RefreshSlotObjects() { SetSlotVisualActive(false); }
  // Shots fired in one tick at most: a rate far above the frame rate (or a broken one) cannot
  // keep a frame busy.
  static constexpr int kMaxShotsPerTick = 64;

  // --- The names the enemy's hit routine reads the weapon's condition values by ---
  // Condition fact 2 of the weapon's queries: its serial.
  int modifier_key() const override { return serial; }
  // Condition fact 1: its group.
  int secondary_key() const override { return group; }
  // Condition fact 20 is whether it is above 0.
  int bonus_count() const override { return aux_int_c; }
  int special_count = 0;  // kept by the kinds whose hits grow with their specials (type 74)
  int spent_gold = 0;     // gold the run shop took for the weapon; a sale refunds 30 %

  // --- The rest of what the enemies read and write of the weapon that hits them (WeaponView) ---
  int TypeId() const override { return type_id; }
  int Level() const override { return level; }
  int SpecialCount() const override { return special_count; }
  bool HasTag(int tag_id) const override;
  const std::string& HitEffectName() const override { return hit_effect_name; }
  bool LastHitCritical() const override { return last_hit_critical; }
  float Ammo() const override { return ammo; }
  void AddRoundUnlessReloading() override;
  float LastLifeStealTime() const override { return last_life_steal_time; }
  void SetLastLifeStealTime(float seconds) override { last_life_steal_time = seconds; }
  void DealBurstDamage(const Enemy* excluded, engine::Vector3 center, float damage, float radius,
                       engine::Vector3 source) override;

  // --- View model: the hand mount's own place, lights, display objects and the reloading look ---
  engine::Vector3 mount_offset{0, 0, 0};  // the muzzle's local place in its own hand
  bool mount_offset_stored = false;       // mount_offset was taken from the muzzle
  std::vector<engine::Ref<engine::Light>> lights;              // dimmed as a hand fills up
  std::vector<engine::Ref<engine::GameObject>> display_objects;  // hidden while another weapon is drawn
  engine::Ref<engine::Renderer> model_renderer;  // its second material shows the reloading look
  // The player's view-model object of the weapon's group, set when the weapon is mounted; kinds
  // take their hand's indicator and model from it.
  engine::Ref<engine::GameObject> mount;
  // The kind's one trigger zone, for kinds that strike through one (set in the scene).
  engine::Ref<WeaponHitTrigger> hit_zone;

  // --- Deployables of the special ability ---
  // What a deployable kind hands its tower entry: the tower's origin and head, its base duration
  // in seconds and its range.
  struct DeploymentValues {
    engine::Ref<engine::Transform> origin;
    engine::Ref<engine::Transform> head;
    float base_duration = 0.0f;
    float range = 0.0f;  // the tower's search radius, kept as the kind sets it
  };
  int timed_entry_id = 0;  // the tower entry of a deployed weapon; 0 while it is not deployed
  int deploy_slot = 0;     // the ability slot it was deployed from
  // Deployable kinds override this; other weapons carry nothing.
  virtual DeploymentValues GetDeploymentValues() const { return {}; }
  // The player's special ability asks its deployables to glow for `seconds`; kinds without a
  // glow ignore it.
  virtual void StartAbilityGlow(float /*seconds*/) {}

  // --- Queries ---
  // Whether the weapon reached its special-fire stage.
  bool IsAtEvolutionStage() const;
  // Held time as minutes, ':' and two-digit seconds; writes held_minutes, held_seconds and
  // held_time_total from the player's run clock.
  std::string UpdateElapsed();
  // Sum of the positive upgrade counts.
  int SumUpgradeCounts() const;
  // World position of the muzzle (of the weapon itself without one).
  engine::Vector3 GetMountPosition() const;
  // Count of an upgrade index; 0 for an index outside the counters.
  int UpgradeCount(int index) const;

  // --- Static tables ---
  // The component class of a weapon type id: the registered kind, else WeaponBase.
  static WeaponComponentType GetComponentTypeForWeapon(int type_id);
  // Registers a weapon kind for its type ids; refused (false, logged) for an id that the type
  // table gives to another class or to the base class.
  template <class T>
  static bool RegisterWeaponKind(std::string_view class_name, std::initializer_list<int> type_ids);
  // Forgets the kinds registered for these type ids, which then build the base class again (tests
  // take back the stand-in kinds they register).
  static void UnregisterWeaponKinds(std::initializer_list<int> type_ids);
  // The class name the type table gives a type id ("WeaponBase" for ids no kind is named for).
  static std::string_view KindClassNameForType(int type_id);
  // Display order of a type id; 27 for ids outside the list.
  static int GetTypeOrder(int type_id);
  // The four rating bars of a type id (0..1; 0.04 for ids outside each table).
  static float GetTypeCoefficient(int type_id);
  static float GetTypeCoefficientB(int type_id);
  static float GetTypeCoefficientC(int type_id);
  static float GetTypeCoefficientD(int type_id);
  // The name text of the weapon's catalogue entry; empty without one.
  static std::string GetWeaponName(int type_id);
  static std::string GetWeaponNameById(int type_id);
  // Weapon ids of category 1 with a profile counter above 0.
  static int CountOwnedWeapons();
  // Weapon ids 0..78 of category 1.
  static int CountCategoryOneWeapons();
  // Whether a character 0..26 starting with this weapon is not owned in GameState.character_states
  // (also called weapon_states); a character without an entry there counts as locked.
  static bool IsStartWeaponOfLockedCharacter(int type_id);
  // 2 for type id 9, else 0.
  static int GetTypeExtraCount(int type_id);

  // --- Level and upgrade texts of the cards (weapon_base_texts.cpp) ---
  // Separators of a composite level text (first part, separator, second part, end fragment).
  static constexpr std::string_view kTextSeparatorS1 = " ";
  static constexpr std::string_view kTextSeparatorS2 = " ";
  static constexpr std::string_view kTextLineN1 = "\n";
  static constexpr std::string_view kTextLineN2 = "\n";
  static constexpr std::string_view kTextEnd = "";
  // What a level (1..5) of the weapon brings, in variant B's form (the changed part between the
  // description markers) and in variant A's; empty for a weapon or level without an entry. The
  // element, when given, takes the language's font.
  static std::string BuildLevelUpText(engine::Ref<engine::TMP_Text> text, int weapon_id, int level);
  static std::string BuildUpgradeText(engine::Ref<engine::TMP_Text> text, int weapon_id, int level);
  // The name of an upgrade (0..45) for that weapon; empty above 45.
  static std::string BuildUpgradeName(engine::Ref<engine::TMP_Text> text, int upgrade_index, int weapon_id);
  // What an upgrade (0..45) does; empty for any other index.
  static std::string BuildUpgradeDescription(engine::Ref<engine::TMP_Text> text, int upgrade_index);
  // The same appended to `out`, which a caller keeps for its storage.
  static void AppendUpgradeDescription(std::string& out, engine::Ref<engine::TMP_Text> text, int upgrade_index);
  // The current value of an upgrade (0..45) on this weapon as text; empty for 21, 37 and above and
  // any unknown index.
  std::string GetUpgradeValueText(int index);
  // A value per level (index = level - 1) that a kind shows as an extra card row; none in the base.
  virtual const std::vector<float>* LevelValues() const { return nullptr; }

  // --- What the kill rewards keep on a weapon ---
  float kill_score = 0;   // the upgrade-39 kill score
  float last_life_steal_time = -1000.0f;  // run seconds of the last variant-B life steal on kill

  static const engine::FieldTable<WeaponBase> fields;

 private:
  static bool RegisterWeaponKindType(WeaponComponentType type, std::initializer_list<int> type_ids);
  // Sizes upgrade_counts to the 46 counters when it is shorter.
  void EnsureUpgradeCounts();
};

template <class T>
bool WeaponBase::RegisterWeaponKind(std::string_view class_name, std::initializer_list<int> type_ids) {
  static_assert(std::is_base_of_v<WeaponBase, T>, "a weapon kind derives from WeaponBase");
  return RegisterWeaponKindType(
      {class_name, +[](engine::GameObject& go) -> WeaponBase* { return go.AddComponent<T>().get(); }}, type_ids);
}

}  // namespace game
