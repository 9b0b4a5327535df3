#pragma once
// The component of every enemy: what one enemy is (kind, tier, spawn identity), what it has
// (health, speed, attack damage), the timers and values of the statuses weapons put on it, and the
// parts that present it. Enemies are pooled by the enemy manager, which drives them every frame;
// an enemy has no engine message of its own.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/prefetch.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "src/core/ids.h"
#include "src/core/minimap_target.h"
#include "src/core/other_tables.h"
#include "src/enemies/clone_list.h"
#include "src/enemies/view_blockers.h"
#include "src/scene/pooled_spawner.h"

namespace engine {
class Collider;
}

namespace game {

class WeaponBase;
class EnemyHitbox;
class EnemyBehaviour;
class DamageNumber;
class PartToggleList;
class MaterialFloatController;
class StatusIconHolder;
enum class DamageKind : int;

class Enemy : public engine::Behaviour {
 public:
  static constexpr int kBossTier = 5;
  static constexpr int kEliteTier = 6;
  // Material properties of the body and the look of the statuses.
  static constexpr std::string_view kTintAmount = "_TintAmount";
  static constexpr std::string_view kTintColor = "_TintColor";
  static constexpr std::string_view kOverlayA = "_OverlayA";
  static constexpr std::string_view kOverlayB = "_OverlayB";
  static constexpr std::string_view kFrostAmount = "_Frost";
  static constexpr std::string_view kSpawnA = "_SpawnA";
  static constexpr std::string_view kSpawnB = "_SpawnB";
  // Animator parameters and the hit-reaction layer.
  static constexpr std::string_view kIdleVariantParameter = "IdleVariant";
  static constexpr std::string_view kMoveSpeedParameter = "MoveSpeed";
  static constexpr int kMoveSpeedId = engine::Animator::StringToHash(kMoveSpeedParameter);  // set every frame
  static constexpr std::string_view kHitLayer = "Hit";
  // The fixed spawn effect, also the default of spawn_effect.
  static constexpr std::string_view kDefaultSpawnEffect = "EnemySpawn";
  // Pooled effects of the four effect statuses.
  static constexpr std::string_view kMarkEffect = "MarkStatus";
  static constexpr std::string_view kLingeringEffect = "LingeringStatus";
  static constexpr std::string_view kTagEffect = "TagStatus";
  static constexpr std::string_view kExposedEffect = "ExposedStatus";

  static inline int next_spawn_id = 1;

  // --- Read on every frame of every enemy (by the manager; the health also by the player's aim):
  // kept together at the front, so that an enemy's frame touches a few cache lines of it rather
  // than all of them ---
  engine::Ref<engine::Transform> root;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> animator;
  engine::Ref<EnemyBehaviour> behaviour;
  engine::Ref<engine::Transform> effect_anchor;
  // The collider that last hid it from the camera: the first one tried by the next frame's culling.
  engine::Ref<engine::Collider> view_blocker;
  ViewBlockers::Shape view_blocker_shape = ViewBlockers::Shape::kOther;
  // Where its line stands in a run of frames that went to the physics' cast (0: the last did not).
  uint8_t view_casts = 0;
  // Where that collider, its object, its transform and the transform's parent lay when it was
  // found: addresses for prefetch hints only, never read through (they may be stale).
  std::array<const void*, 4> view_blocker_hints{};
  // Its spheres and capsules, which may hide other enemies from the camera (read at its first
  // culling frame: -1 until then).
  std::array<engine::Ref<engine::Collider>, 4> body_colliders{};
  std::array<ViewBlockers::Shape, 4> body_collider_shapes{};
  int body_collider_count = -1;
  engine::Ref<MaterialFloatController> health_gauge;
  engine::Ref<EnemyHitbox> main_hitbox;
  engine::Ref<engine::SpriteRenderer> minimap_marker;
  engine::Vector3 destination{3.40282347e38f, 0, 0};  // x at the float maximum: none
  float time_since_spawn = 0;
  float health = 0;
  float move_speed = 0;
  float knockback_duration = 0;
  float chill_slow = 0;
  float slow_fraction = 0;
  float immobilize_remaining = 0;
  float stun_remaining = 0;
  float flee_remaining = 0;
  float continuous_damage_rate = 0;  // per second, from damage zones; the hitbox clears it
  // The weapon whose zone last added to the rate: credited, frame by frame, with what the rate takes.
  engine::Ref<WeaponBase> continuous_weapon;
  float rate_tick = 0;
  float dot_per_tick = 0;
  float dot_tick = 0;
  float recent_damage = 0;
  float dot_stacks = 0;
  float rate_damage_frame = 0;
  float dot_damage_frame = 0;
  float dot_remaining = 0;
  float lingering_remaining = 0;
  float execute_cooldown = 0;
  float speed_ramp_max = 0;
  float immobilize_cooldown = 0;
  float chill_time = 0;
  float face_player_remaining = 0;
  float vulnerable_remaining = 0;
  float burst_timer = 0;
  float slow_remaining = 0;
  float resize_remaining = 0;
  float lingering_area_remaining = 0;
  float stack_timer = 0;
  float exposed_remaining = 0;
  float guard_remaining = 0;
  float gauge_ease_timer = 0;
  float gauge_pulse_timer = 0;
  float gauge_visible_timer = 0;
  float flash_hold_timer = 0;
  float flash_amount = 0;
  float flash_timer = 0;
  float hit_reaction_cooldown = 0;
  float tag_remaining = 0;
  float death_delay = 0;
  int kind_id = 0;
  int tier = 0;
  int projectile_kind = 3;  // 3 = none
  int spawn_id = -1;         // read while young
  // The moment of its youth at which its agent's avoidance switches on, a draw from its spawn id
  // made once per id (see EnemyManager::UpdateEnemy).
  int avoidance_switch_id = -1;
  bool avoidance_switch_known = false;
  float avoidance_switch_at = 0;
  bool skip_idle_variant = false;
  bool on_carrier = false;  // its manager put it under a navigation carrier (every variant-B enemy)
  bool is_inactive = false;
  bool on_link = false;
  bool is_flying = false;
  bool chill_counted = false;
  bool is_halted = false;
  bool gauge_active = true;
  bool continuous_was_critical = false;
  bool hit_was_critical = false;
  bool hit_was_weak_spot = false;
  bool ignores_pulse = false;

 private:
  // What the status tint last wrote into the body material (-1: unknown). Every other writer of
  // the tint properties goes through TintMaterial, which forgets it, so the per-frame status tint
  // rewrites only when its values may have changed. The last of the per-frame fields.
  int written_tint_state_ = -1;

 public:
  // Asks the cache for the per-frame fields above, for a loop that reaches this enemy soon.
  void PrefetchFrameFields() const {
    const char* begin = reinterpret_cast<const char*>(this);
    const char* end = reinterpret_cast<const char*>(&written_tint_state_ + 1);
    engine::detail::PrefetchLines(begin, static_cast<std::size_t>(end - begin));
  }

  bool death_handled = false;
  std::string boss_name_text;
  engine::Vector3 spawn_position{0, 0, 0};
  engine::Ref<DamageNumber> damage_number;
  engine::Ref<PartToggleList> part_toggles;  // the parts ShowPart and HidePart switch; may be absent
  int drop_kind = 0;
  // Where a boss's reward beacon appears: 0 above the enemy, 1 and 3 the level's two chest points,
  // 2 the navmesh nearest the enemy; elites always use 2.
  int chest_placement = 0;
  float vulnerable_duration = 0;
  float slow_duration = 0;
  float immobilize_strength = 0;
  float dot_duration = 0;
  bool spreads_on_death = false;
  float spread_radius = 0;
  int burst_charges = 0;
  float mark_value = 0;
  float immobilize_immunity = 0;
  float knockback_strength = 0;
  float chill_slow_max = 0;
  float particle_wait = 0;
  float particle_phase = 0;
  float charge_remaining = 0;
  float blink_timer = 0;
  engine::Vector3 knockback_direction{0, 0, 0};
  float knockback_speed = 0;
  float knockback_deceleration = 0;
  bool is_weakened = false;
  engine::Vector3 flee_direction{0, 0, 0};
  engine::Ref<WeaponBase> last_attacker;
  engine::Ref<engine::Material> current_material;
  bool is_alive = true;
  float max_health = 0;
  float attack_damage = 0;
  bool strong_alignment = false;
  float damage_taken_factor = 1.0f;
  float damage_scale = 1.0f;  // scales what the chase boss's catch deals
  bool shows_boss_bar = false;
  float free_move_factor = 1.0f;
  float free_move_scale = 1.0f;  // the speed zones raise and lower it
  bool is_objective = false;
  // Some seeker summon has chosen this enemy as its target, so that two seekers never chase the
  // same enemy; the seeker clears it whenever it drops the target, and each life starts clear.
  bool seeker_claimed = false;
  engine::Ref<engine::Component> last_hit_part;
  std::string spawn_effect{kDefaultSpawnEffect};
  int special_drop_kind = 0;
  std::vector<engine::Ref<engine::Transform>> resize_parts;
  engine::Ref<engine::Transform> gauge_anchor;
  float speed_ramp_rate = 0;
  float contact_push = 0;
  bool is_knocked = false;
  float blink_interval = 0;
  bool aims_before_firing = false;
  bool stays_after_contact = false;
  float charge_duration = 0;
  float contact_powerup_seconds = 0;
  bool explodes_on_death = false;
  bool looks_at_player = false;
  engine::Vector3 number_offset{1.0f, 0.1f, 1.0f};
  int material_slot_a = 1;
  int material_slot_b = 2;
  engine::Ref<engine::Material> slot_a_material;
  engine::Ref<engine::Material> slot_b_material;
  engine::Ref<engine::Renderer> body_renderer;
  engine::Ref<engine::GameObject> dot_effect_object;
  engine::Ref<engine::GameObject> immobilize_effect_object;
  engine::Ref<engine::Transform> muzzle;
  engine::Ref<engine::ParticleSystem> cycle_particles;
  float particle_interval = 0;
  float particle_play_time = 0;
  bool fires_triple = false;
  engine::Ref<engine::Transform> aim_muzzle;
  float yaw_offset = 0;
  float hit_layer_weight = 0;
  CloneList<std::string> hit_reaction_states;
  bool strike_pending = false;
  engine::Ref<StatusIconHolder> status_icons;
  CloneList<engine::Ref<engine::Material>> materials;
  CloneList<engine::Ref<engine::Material>> loop_materials;
  std::vector<int> idle_variants;
  std::vector<engine::Ref<engine::Renderer>> visual_variants;
  engine::Ref<engine::Behaviour> zone;  // the level zone the enemy died in
  float agent_acceleration = 0;
  bool no_score = false;
  engine::Vector3 link_end{0, 0, 0};
  engine::Vector3 link_start{0, 0, 0};
  engine::Vector3 base_scale{0, 0, 0};
  MinimapTarget minimap_target;
  bool hide_on_death = false;
  // A visual of its own that a scene enemy shows and hides apart from its body (the health points').
  engine::Ref<engine::GameObject> display_object;
  bool recycle_at_once = false;
  // Its body's death look still plays (the visual hooks' dissolve): the body is not parked yet.
  bool holds_body = false;
  bool fixed_health = false;
  EffectHandle lingering_effect_handle;
  EffectHandle mark_effect_handle;
  EffectHandle tag_effect_handle;
  EffectHandle exposed_effect_handle;
  float corpse_time = 0;
  float dissolve_edge = 0;
  float dissolve_amount = 0;
  float stack_hits = 0;
  // Base health of health classes 0..7 before the loop scaling.
  std::array<float, 8> health_by_class{1.0f, 2.0f, 4.0f, 3.0f, 6.0f, 10.0f, 25.0f, 120.0f};
  bool show_damage_numbers = true;
  float max_health_cache = -1;  // the first health override of this life; -1 = none taken yet
  bool death_counted = false;   // the death processing has counted this life's death

  // --- Set-up and stats ---
  // Takes the enemy into a new life of `kind`: visuals, stats from the kind's record, the agent,
  // the behaviour's initialisation, statuses cleared, gauge and effects reset.
  void Initialize(int kind, float health_override);
  // A new life without a full initialisation: statuses and timers cleared, stats kept.
  void ResetForSpawn();
  // A new spawn id, and everything one life leaves behind that the next must not inherit
  // (statuses, timers, the knockback, the agent's stop); both of the above start a life with it.
  void ClearLifeState();
  // The first override of a life holds for the whole life; loops, clock and difficulty are
  // evaluated afresh. Starts from a stored base, never from the current maximum.
  float GetMaxHealth(float health_override);
  float GetMoveSpeed() const;
  float GetAcceleration() const;
  // base <= 0 means the kind's damage.
  float GetAttackDamage(float base) const;
  int GetHealthClass() const;
  bool IsBoss() const { return tier == kBossTier; }
  bool IsElite() const { return tier == kEliteTier; }
  bool IsSpecialKind() const { return kind_id == kEnemyChaseBoss || kind_id == kEnemyPartBoss || kind_id == kEnemyBeamBoss; }
  // The kind families that share contact and death sounds (src/core/ids.h).
  bool IsBasicKind() const { return kind_id >= kEnemyBasicChaser && kind_id <= kEnemyBasicStrikeMelee; }
  bool IsAirborneKind() const {
    return kind_id == kEnemyProjectileDropper || kind_id == kEnemyHoveringShooter || kind_id == kEnemyRoamingDropper;
  }
  bool IsShellKind() const {
    return kind_id == kEnemyShellSprinter || kind_id == kEnemyShellCrawler || kind_id == kEnemyShellRunner ||
           kind_id == kEnemyShellWalker;
  }
  bool IsPlainContactKind() const;
  // The kind's record in the game manager's attribute table (zeros without one).
  FEnemyAttributes GetAttributes() const;

  // --- Death ---
  // Ends the life: behaviour hook, score, the player's kill and loot routines, heals on kill,
  // status spread, effects, sounds, statistics and unlocks. It subtracts no damage: the caller
  // lowers health first. A second call does nothing.
  void Die(engine::Ref<EnemyHitbox> hitbox, float damage, engine::Ref<WeaponBase> weapon, bool silent, bool skip_loot);
  void PlayDeathSounds();
  void PlayDeathEffects();
  // Kinds with a lifetime kill, without 49 and the excluded kinds (variant B; 0 in variant A).
  static int CountDiscoveredKinds();

  // --- Statuses ---
  void ApplyDamageOverTime(float per_tick, float duration, float stack_add);
  void ApplyImmobilize(float duration, float immunity);
  void AccumulateChill(int weapon_type_id);
  // 12 ends the immobilisation, 13 the damage over time.
  void EndStatus(int which);
  void ApplyLingeringDamage(float value);
  void ApplyMark(float value);
  void ApplyTag();
  void ApplyExposed();
  void ApplySlow(float duration, float fraction);
  void ArmBursts();
  // One burst around the enemy; returns the bursts left. `player_distance_sq` is the squared
  // distance to the player.
  int SpawnDamageBurst(float player_distance_sq);
  void UpdateStatusTint();
  void StartHitFlash(bool strong);
  void ShowStatusIcon(int k);
  void HideStatusIcon(int k);

  // --- Presentation ---
  bool UsesHealthGauge() const;
  // The same, given what GameState::IsVariantB() answers (the enemy frame reads it once).
  bool UsesHealthGauge(bool variant_b) const;
  void SpawnMaterialController();
  void RefreshMaterialHealth();
  void UpdateHealthGauge(bool pulse);
  void HideHealthGauge();
  // `variant_b`: what GameState::IsVariantB() answers.
  void TurnGaugeToCamera(bool variant_b);
  engine::Ref<DamageNumber> GetDamageNumber();
  void ShowDamageNumber(float amount, bool critical, bool over_time, bool weak_spot);
  bool ResetDamageNumber();
  static void RecycleDamageNumber(engine::Ref<DamageNumber> number);
  void PlayHitReaction(float amount);
  // Switches one of the enemy's parts (its PartToggleList); nothing without a list.
  void ShowPart(int index);
  void HidePart(int index);
  void PlayRandomIdleVariant();
  void FindZone();
  static engine::Vector3 GetHitPoint(engine::Ref<EnemyHitbox> hitbox);
  void ReturnPooledEffects();

  // --- Movement statuses ---
  void ApplyKnockback(engine::Ref<WeaponBase> weapon, bool strong, engine::Vector3 point, DamageKind damage_kind);
  void UpdateKnockback(float dt);
  void ApplyFlee(float seconds);
  void ApplyStun(float seconds);
  void HaltAgent();
  void ApplyResize();
  void RotateTowards(float dt, engine::Vector3 direction);

  // --- Read and written by the weapons' target searches, rays and area damage ---
  engine::Ref<engine::Transform> aim_point;  // where weapons aim and measure; null: the enemy itself
  bool can_take_hits = true;
  bool is_heavy = false;
  bool resists_execute = false;
  int area_hit_id = 0;         // the last area query that struck the enemy
  bool ray_collected = false;  // held by one ray's resolution only
  int ray_collect_index = 0;
  // --- Set by the melee kinds at their set-up; the framework reads it ---
  std::uint8_t behaviour_flag = 0;
  int mode_value = 0;  // a kind's mark for the game mode it plays in (a nest's in mode kind 15)
  bool hit_player = false;  // a contact hazard of the enemy hurt the player
  // --- Set by the kinds whose parts are enemies their level keeps: never pooled or moved away ---
  bool scene_part = false;

  // --- Enemy simulation ---
  // The flash decay's write of the body's tint amount (a tint writer like the statuses).
  void SetFlashTint(float amount);

  static const engine::FieldTable<Enemy> fields;

 private:
  // Spawns the status's pooled effect at the effect anchor unless its handle is still alive.
  void SpawnStatusEffect(std::string_view name, EffectHandle& handle);
  // The material the tint properties are written to: the body's own material instance.
  engine::Material* TintMaterial();
  // Kind 10's health before any factor, taken from its first maximum: every recomputation starts
  // from it, so the factors never compound.
  float kind10_base_health_ = 0;
};

}  // namespace game
