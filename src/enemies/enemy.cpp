/*
 * Works out an enemy's health, speed and damage from its kind's record, the loop count, the
 * difficulty records and the game mode, and prepares a pooled body for its next life. Initialize
 * is the full start: it picks the look, computes the stats, finds the transform or agent that
 * moves the body, clears leftovers through ClearLifeState, and then lets the behaviour set itself
 * up. ResetForSpawn is the light path that clears and reactivates without new stats. The getters
 * read kind_id afresh on each call, so it has to be set before them.
 */
#include "src/enemies/enemy.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/material_float_controller.h"
#include "src/run/run_modifiers.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/hud_notices.h"
#include "src/scene/player_run_progress.h"
#include "src/scene/status_icon_holder.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<Enemy> Enemy::fields{
    {"effect_anchor", &Enemy::effect_anchor},
    {"boss_name_text", &Enemy::boss_name_text},
    {"drop_kind", &Enemy::drop_kind},
    {"chest_placement", &Enemy::chest_placement},
    {"main_hitbox", &Enemy::main_hitbox},
    {"health", &Enemy::health},
    {"max_health", &Enemy::max_health},
    {"strong_alignment", &Enemy::strong_alignment},
    {"is_flying", &Enemy::is_flying},
    {"damage_taken_factor", &Enemy::damage_taken_factor},
    {"damage_scale", &Enemy::damage_scale},
    {"shows_boss_bar", &Enemy::shows_boss_bar},
    {"kind_id", &Enemy::kind_id},
    {"free_move_scale", &Enemy::free_move_scale},
    {"is_objective", &Enemy::is_objective},
    {"spawn_effect", &Enemy::spawn_effect},
    {"special_drop_kind", &Enemy::special_drop_kind},
    {"resize_parts", &Enemy::resize_parts},
    {"health_gauge", &Enemy::health_gauge},
    {"gauge_anchor", &Enemy::gauge_anchor},
    {"speed_ramp_max", &Enemy::speed_ramp_max},
    {"speed_ramp_rate", &Enemy::speed_ramp_rate},
    {"contact_push", &Enemy::contact_push},
    {"blink_interval", &Enemy::blink_interval},
    {"aims_before_firing", &Enemy::aims_before_firing},
    {"stays_after_contact", &Enemy::stays_after_contact},
    {"charge_duration", &Enemy::charge_duration},
    {"contact_powerup_seconds", &Enemy::contact_powerup_seconds},
    {"explodes_on_death", &Enemy::explodes_on_death},
    {"agent", &Enemy::agent},
    {"behaviour", &Enemy::behaviour},
    {"tier", &Enemy::tier},
    {"looks_at_player", &Enemy::looks_at_player},
    {"number_offset", &Enemy::number_offset},
    {"material_slot_a", &Enemy::material_slot_a},
    {"material_slot_b", &Enemy::material_slot_b},
    {"slot_a_material", &Enemy::slot_a_material},
    {"slot_b_material", &Enemy::slot_b_material},
    {"body_renderer", &Enemy::body_renderer},
    {"dot_effect_object", &Enemy::dot_effect_object},
    {"immobilize_effect_object", &Enemy::immobilize_effect_object},
    {"muzzle", &Enemy::muzzle},
    {"cycle_particles", &Enemy::cycle_particles},
    {"particle_interval", &Enemy::particle_interval},
    {"particle_play_time", &Enemy::particle_play_time},
    {"fires_triple", &Enemy::fires_triple},
    {"projectile_kind", &Enemy::projectile_kind},
    {"animator", &Enemy::animator},
    {"aim_muzzle", &Enemy::aim_muzzle},
    {"yaw_offset", &Enemy::yaw_offset},
    {"hit_layer_weight", &Enemy::hit_layer_weight},
    {"hit_reaction_states", &Enemy::hit_reaction_states},
    {"status_icons", &Enemy::status_icons},
    {"materials", &Enemy::materials},
    {"loop_materials", &Enemy::loop_materials},
    {"idle_variants", &Enemy::idle_variants},
    {"visual_variants", &Enemy::visual_variants},
    {"minimap_marker", &Enemy::minimap_marker},
    {"hide_on_death", &Enemy::hide_on_death},
    {"display_object", &Enemy::display_object},
    {"recycle_at_once", &Enemy::recycle_at_once},
    {"ignores_pulse", &Enemy::ignores_pulse},
    {"show_damage_numbers", &Enemy::show_damage_numbers},
    {"part_toggles", &Enemy::part_toggles},
    {"health_by_class", &Enemy::health_by_class},
    {"aim_point", &Enemy::aim_point},
    {"can_take_hits", &Enemy::can_take_hits},
    {"is_heavy", &Enemy::is_heavy},
    {"resists_execute", &Enemy::resists_execute},
};
ENGINE_COMPONENT(Enemy);

namespace {

// Category 0 applies to every enemy, 1 to flying and 2 to other enemies, and 5 adds to the
// multipliers of bosses. Without a manager, or with an index outside the list, the default record
// is returned, so callers need no check.
const EnemyDifficulty& Difficulty(int category) {
  static const EnemyDifficulty kNone{};
  const EnemyManager* em = GameState::enemy_manager.get();
  if (em == nullptr || category < 0 || category >= static_cast<int>(em->difficulty.size())) return kNone;
  return em->difficulty[static_cast<std::size_t>(category)];
}

int LoopCount() {
  const EnemyManager* em = GameState::enemy_manager.get();
  return em != nullptr ? em->loop_count : 0;
}

// Each level adds a quarter to maximum health but a whole multiple to attack damage; a list too
// short to hold index 19 counts as level 0.
int UpgradeLevel19() {
  const auto& levels = GameState::meta_upgrade_levels;
  return levels.size() > 19 ? levels[19] : 0;
}

// A difficulty multiplier below 0.9 adds to 1; larger ones multiply as they are; tiny ones do nothing.
float ApplyMultiplier(float v, float m) {
  if (!(m > 0.001f)) return v;
  return m < 0.9f ? v * (m + 1.0f) : v * m;
}

int ModeKind() {
  const GameManagerView* gm = GameManagerView::Current();
  return gm != nullptr ? static_cast<int>(gm->mode) : 0;
}

// The kind's record, read in place: the getters run for every spawn and hit. Zeros without one.
const FEnemyAttributes& KindRecord(int kind) {
  static const FEnemyAttributes kNone{};
  const GameManagerView* gm = GameManagerView::Current();
  if (gm == nullptr || !gm->enemy_attributes_table) return kNone;
  const FEnemyAttributes* record = gm->enemy_attributes_table->map.live_map().Get(static_cast<EnemyKind>(kind));
  return record != nullptr ? *record : kNone;
}

}  // namespace

// Returns a copy, material list included; the code here reads KindRecord by reference instead.
FEnemyAttributes Enemy::GetAttributes() const { return KindRecord(kind_id); }

bool Enemy::IsPlainContactKind() const {
  switch (kind_id) {
    case kEnemyLesserBeamBrute: case kEnemyLesserLeaper: case kEnemyLesserChargeSlamLauncher:
    case kEnemyGroupOfFive: case kEnemyGroupOfTen: case kEnemyGroupOfTwenty: case kEnemyPlainSprinter:
    case kEnemyLesserDormantChaser: case kEnemyPlainCrawler: case kEnemyLesserExploder:
    case kEnemyLesserSprayer:
      return true;
    default:
      return false;
  }
}

// The result indexes health_by_class in GetMaxHealth, so that list needs an entry for each class
// from 0 to 7. Boss and elite are tested first and win over the kind's own class; a kind not
// listed falls into class 0.
int Enemy::GetHealthClass() const {
  if (IsBoss()) return 7;
  if (IsElite()) return 6;
  switch (kind_id) {
    case 35: case 37: case 38: case 41: case 42: case 45: case 62: case 63: case 65: case 73: case 78: case 79:
    case 82: case 94: case 100: case 103: case 107: case 108: case 110: case 117: case 123: case 124: case 126:
      return 1;
    case 68:
      return 2;
    case 46: case 49:
      return 3;
    case 60: case 80: case 99: case 112: case 118: case 125:
      return 4;
    case 44: case 47: case 48: case 61: case 72: case 93: case 114: case 122:
      return 5;
    default:
      return 0;
  }
}

float Enemy::GetMaxHealth(float health_override) {
  float a = 0;
  // The value -1 marks the cache as unset. The first call of a life stores its override, and later
  // calls reuse it and ignore their argument, so a recomputation starts from the same base. An
  // override of 0 or less means the kind's record decides.
  if (max_health_cache == -1.0f) {
    max_health_cache = health_override;
    a = health_override;
  } else {
    a = max_health_cache;
  }
  float h = a > 0 ? a : KindRecord(kind_id).health;
  const int loops = LoopCount();
  if (loops > 0 && !fixed_health) {
    // The manager exists here, because LoopCount gives 0 without one.
    EnemyManager* em = GameState::enemy_manager.get();
    auto found = em->loop_health_map.find(kind_id);
    if (found != em->loop_health_map.end()) {
      h = found->second;
    } else {
      const double stages = static_cast<double>(GameState::run_stats.stages_cleared);
      const double step = static_cast<double>(em->loop_time_step);
      const PlayerRunProgress* player = CurrentPlayerRunProgress();
      const double clock = player != nullptr ? player->run_time : 0.0;
      // Health grows with the time played and doubles its growth per loop on top of a fixed 20000.
      // On loop 1 with 10 stages cleared, a step of 60 and a clock of 100, the time term is 600 +
      // 100 - 60 = 640, and 640 * 500 / 60 + 20000 is about 25333; on loop 2 it is about 30667.
      // The class value then scales this, replacing the record or override.
      const float u = static_cast<float>(std::pow(2.0, loops - 1) * 500.0 / 60.0 * (stages * step + clock - step) +
                                         20000.0);
      h = health_by_class[static_cast<std::size_t>(GetHealthClass())];
      if (IsBoss()) {
        const int mode = ModeKind();
        if (mode == 16) {
          h *= 2.25f;
        } else if (mode == 15 && a != 55000.0f) {
          h *= kind_id == kEnemyFinalBoss ? 27.0f : 2.0f;
        }
      }
      h *= u;
      // Stored per kind before the difficulty factors below, so later enemies of the kind share
      // this base even though the clock has moved on, while those factors are still applied anew.
      // Bosses are not stored and follow the clock.
      if (!IsBoss()) em->loop_health_map[kind_id] = h;
    }
  }
  if (kind_id == kEnemyPartBoss) {
    // Kind 10's maximum is set on the object; taken once so a recomputation cannot compound the
    // factors below into an ever larger maximum.
    if (kind10_base_health_ <= 0) kind10_base_health_ = max_health > 0 ? max_health : h;
    // Replaces whatever the record, override or loop formula gave.
    h = kind10_base_health_;
  }
  const GameManagerView* gm = GameManagerView::Current();
  if (gm != nullptr && gm->escalating) h *= gm->health_multiplier;
  const EnemyDifficulty& all = Difficulty(0);
  // The order matters, since the flat part is scaled by the later factors. A base of 1000 with 20
  // percent and 50 flat becomes 1250, a multiplier of 0.5 makes it 1875, 10 percent from the
  // flying or ground record 2062.5, and upgrade level 2 multiplies that by 1.5 to 3093.75.
  h = h + h * all.health_percent * 0.01f + all.health_flat;
  float m = all.health_multiplier;
  // The two multipliers are summed before ApplyMultiplier picks its branch: 0.3 and 0.4 make 0.7,
  // which gives a factor of 1.7.
  if (IsBoss()) m += Difficulty(5).health_multiplier;
  h = ApplyMultiplier(h, m);
  h = h + h * Difficulty(is_flying ? 1 : 2).health_percent * 0.01f;
  return h * (1.0f + 0.25f * static_cast<float>(UpgradeLevel19()));
}

// The loop bonus is added after the difficulty factor, so it is not scaled by it, and bosses get
// none.
float Enemy::GetMoveSpeed() const {
  float s = KindRecord(kind_id).speed;
  const float f = Difficulty(0).speed_factor;
  // A factor of zero counts as not set; multiplying by it would stop the enemy.
  if (!(f > -0.00001f && f < 0.00001f)) s *= f;
  const int loops = LoopCount();
  if (IsBoss() || loops <= 0) return s;
  if (IsElite()) {
    static constexpr float kElite[] = {0, 0, 0, 1, 1, 2, 2, 3};
    return s + (loops < 8 ? kElite[loops] : 3.0f);
  }
  // Ordinary enemies gain 1 on loop 1 and 3 by loop 6, then half a unit per loop from loop 8 (3.5)
  // to loop 11 (5), where the bonus stays. The early return for loops of 0 or less keeps the index
  // in range.
  static constexpr float kOrdinary[] = {0, 1, 2, 2, 2.5f, 2.5f, 3, 3};
  if (loops < 8) return s + kOrdinary[loops];
  if (loops <= 11) return s + 3.0f + 0.5f * static_cast<float>(loops - 7);
  return s + 5.0f;
}

float Enemy::GetAcceleration() const {
  float a = KindRecord(kind_id).acceleration;
  if (a == 0) a = 10.0f;
  const float s = GetMoveSpeed();
  // Fast enemies get a minimum acceleration, tested from the highest speed down: a speed of 13
  // lifts 10 to 30 but leaves 35 as it is.
  if (s > 18.0f && a < 40.0f) return 40.0f;
  if (s > 12.0f && a < 30.0f) return 30.0f;
  if (s > 9.0f && a < 20.0f) return 20.0f;
  return a;
}

// A positive base replaces the record's damage. The factors then follow the same order as in
// GetMaxHealth, without a flat part, and upgrade level 2 triples the result.
float Enemy::GetAttackDamage(float base) const {
  float d = base > 0 ? base : KindRecord(kind_id).damage;
  const GameManagerView* gm = GameManagerView::Current();
  if (gm != nullptr && gm->escalating) d *= gm->damage_multiplier;
  const EnemyDifficulty& all = Difficulty(0);
  d = d + d * all.damage_percent * 0.01f;
  float m = all.damage_multiplier;
  if (IsBoss()) m += Difficulty(5).damage_multiplier;
  d = ApplyMultiplier(d, m);
  d = d + d * Difficulty(is_flying ? 1 : 2).damage_percent * 0.01f;
  return d * static_cast<float>(UpgradeLevel19() + 1);
}

// Also resets written_tint_state_ to -1, with or without a renderer, so it is meant for code about
// to write the material, not for a mere look.
engine::Material* Enemy::TintMaterial() {
  written_tint_state_ = -1;
  return body_renderer ? body_renderer->material().get() : nullptr;
}

// Starts a life on a new or reused body. The order of the steps counts: the visual variant settles
// body_renderer before materials are written to it, the stats come before the agent that takes its
// speed from them, and the boss bar is announced once health is known.
void Enemy::Initialize(int kind, float health_override) {
  kind_id = kind;
  time_since_spawn = 0;

  if (!visual_variants.empty()) {
    const int v = engine::Random::Range(0, static_cast<int>(visual_variants.size()));
    for (std::size_t i = 0; i < visual_variants.size(); ++i) {
      if (!visual_variants[i]) continue;
      visual_variants[i]->game_object()->SetActive(static_cast<int>(i) == v);
    }
    // If the drawn entry is empty, the other variants are hidden all the same and body_renderer
    // keeps its earlier value.
    if (visual_variants[static_cast<std::size_t>(v)]) body_renderer = visual_variants[static_cast<std::size_t>(v)];
  }

  EnemyManager* em = GameState::enemy_manager.get();
  const bool looped = em != nullptr && em->HasLooped();
  // The looped look needs a looped run and either no active kModKeepRunModifiers, seen as a
  // stat_key of 0, or a wrapped run. An enemy without loop materials uses its ordinary list.
  const bool loop_look = looped && (RunModifiers::FindActiveModifier(kModKeepRunModifiers).stat_key == 0 || GameState::run_stats.run_wrapped);
  const auto& list = loop_look && !loop_materials.empty() ? loop_materials : materials;
  if (!list.empty()) {
    const Ref<engine::Material> m = list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    if (body_renderer && m) body_renderer->set_shared_material(m);
    current_material = m;
  }
  const FEnemyAttributes& attributes = KindRecord(kind_id);
  // The kind's default materials take precedence over the random pick above and fill the renderer
  // slot by slot.
  if (!attributes.default_materials.empty()) {
    current_material = attributes.default_materials.front();
    if (body_renderer) {
      for (std::size_t i = 0; i < attributes.default_materials.size(); ++i) {
        body_renderer->set_shared_material_at(i, attributes.default_materials[i]);
      }
    }
  } else if (!current_material && body_renderer) {
    current_material = body_renderer->shared_material();
  }
  // TintMaterial returns a material only when body_renderer is set, so the block uses the renderer
  // without another check.
  if (engine::Material* m = TintMaterial()) {
    m->SetFloat(kTintAmount, 0);
    if (Ref<engine::Material> shared = body_renderer->shared_material()) {
      shared->SetFloat(kSpawnA, 0);
      shared->SetFloat(kSpawnB, 0);
    }
    m->SetFloat(kTintAmount, 1);
    m->SetColor(kTintColor, engine::Color{1, 1, 1, 1});
    if (Ref<engine::Material> shared = body_renderer->shared_material()) shared->SetFloat(kSpawnA, 0);
  }
  if (status_icons) status_icons->HideAll();

  is_inactive = false;
  is_alive = true;
  // Cleared before GetMaxHealth, or the previous life's override would be used in place of the one
  // passed in.
  max_health_cache = -1;
  max_health = GetMaxHealth(health_override);
  health = max_health;
  move_speed = GetMoveSpeed();
  attack_damage = GetAttackDamage(0);
  resize_remaining = 0;
  free_move_factor = 1;
  for (const Ref<engine::Transform>& part : resize_parts) {
    if (part) part->set_local_scale({1, 1, 1});
  }

  // A variant-A level's walking kinds ride carriers too: their classes steer the agent.
  if (em != nullptr && (em->is_variant_b || on_carrier)) {
    // The agent sits on the parent that carries the body, so the parent's transform becomes the
    // root. If no agent is found, the enemy moves by its own transform.
    if (Ref<engine::Transform> parent = transform()->parent()) agent = parent->GetComponent<engine::NavMeshAgent>();
    if (agent) {
      if (!agent->enabled()) agent->set_enabled(true);
      root = agent->transform();
      agent_acceleration = GetAcceleration();
      // Enemies of one kind spread out through the draw: a speed of 10 becomes something from 8 to
      // 12. The move_speed is read back from the agent below so that both agree.
      agent->set_speed(GetMoveSpeed() * engine::Random::Range(0.8f, 1.2f));
      agent->set_obstacle_avoidance_type(engine::ObstacleAvoidanceType::NoObstacleAvoidance);
      agent->set_avoidance_priority(engine::Random::Range(0, 100));
      agent->set_acceleration(agent_acceleration);
      agent->set_update_position(true);
      agent->set_update_rotation(true);
      move_speed = agent->speed();
      if (kind_id == kEnemyHeraldGunner || kind_id == kEnemyStrikeMelee) agent->set_stopping_distance(1.0f);
      root->set_local_scale({1, 1, 1});
    } else {
      root = transform();
    }
  } else {
    root = transform();
  }
  // Before the behaviour's own set-up, which may start statuses of its kind.
  ClearLifeState();
  if (GameState::IsVariantB()) {
    // A near-zero base_scale means that no life has recorded it yet. The first life stores the
    // root's scale and later ones restore it, so a body resized while alive does not come back
    // resized.
    if (base_scale.sqr_magnitude() < 1e-10f) {
      base_scale = root->local_scale();
    } else {
      root->set_local_scale(base_scale);
    }
  }
  if (behaviour) {
    // The owner is set before Init so that Init can use it. Fields assigned further down, such as
    // zone, free_move_scale and blink_timer, overwrite anything Init stores in them, whereas a
    // changed charge_duration or blink_interval is still picked up.
    behaviour->owner = Ref<Enemy>(this);
    behaviour->Init(Ref<Enemy>(this));
  }

  last_attacker = {};
  if (body_renderer && current_material) body_renderer->set_shared_material(current_material);
  death_handled = false;
  free_move_scale = 1;
  zone = {};
  // Falls back to the enemy's own transform, so muzzle is set from here on.
  if (!muzzle) muzzle = transform();
  particle_wait = particle_interval;
  particle_phase = particle_play_time;
  charge_remaining = charge_duration;
  blink_timer = blink_interval;


  if (body_renderer && kind_id != kEnemyChaseBoss && kind_id != kEnemyPartBoss && kind_id != kEnemySoundedCharger && kind_id != kEnemyBeamBoss) {
    // A negative slot means no replacement. This follows the set_shared_material call above so
    // that the slot materials are not overwritten by it.
    if (material_slot_a >= 0) body_renderer->set_shared_material_at(static_cast<std::size_t>(material_slot_a), slot_a_material);
    if (material_slot_b >= 0) body_renderer->set_shared_material_at(static_cast<std::size_t>(material_slot_b), slot_b_material);
  }
  if (body_renderer) {
    if (Ref<engine::Material> shared = body_renderer->shared_material()) shared->SetFloat(kSpawnA, 0);
  }
  if (dot_effect_object) dot_effect_object->SetActive(false);
  if (immobilize_effect_object) immobilize_effect_object->SetActive(false);

  if (kind_id == kEnemySoundedCharger) {
    if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound("EnemySpawnKind16", 0, 1.0f);
  }
  if (shows_boss_bar) HudNotices::boss_bar_shown.Invoke(health, max_health, boss_name_text);
  // Enemies with a behaviour get no random idle variant, apart from kEnemyMinionSpawner.
  if (!skip_idle_variant && (!behaviour || kind_id == kEnemyMinionSpawner) && !idle_variants.empty() && animator) {
    animator->SetInteger(kIdleVariantParameter,
                         idle_variants[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(idle_variants.size())))]);
  }
  SpawnMaterialController();
  if (GameState::IsVariantB() && animator) animator->SetLayerWeight(1, hit_layer_weight);
  if (IsElite() && UsesHealthGauge()) RefreshMaterialHealth();
  const int gauges = GameState::options.option_value_36;  // the enemy health-gauge option
  // Option 2 turns the gauge on for each enemy, option 1 only for those IsEnemyExempt accepts, and
  // other values hide it.
  if (gauges == 2 || (gauges == 1 && em != nullptr && em->IsEnemyExempt(*this))) {
    gauge_active = true;
  } else {
    HideHealthGauge();
  }
  ReturnPooledEffects();
}

// Wipes what one life must not pass on to the next, since bodies are reused. A new timer, status
// or per-life flag belongs here too, or it leaks into the next enemy. Each call takes a fresh
// spawn_id, so ids differ between lives but need not be consecutive when a body goes through both
// ResetForSpawn and Initialize.
void Enemy::ClearLifeState() {
  // The hit-once trackers and the per-enemy draws tell lives apart by the id.
  spawn_id = next_spawn_id++;
  death_counted = false;
  // BossVisualHooks raises this for its dissolve; left set, it would mark the new life's body as
  // still held.
  holds_body = false;
  seeker_claimed = false;
  mark_value = 0;
  burst_charges = 0;
  burst_timer = 0;
  dot_stacks = 0;
  dot_per_tick = 0;
  death_delay = 0;
  guard_remaining = 0;
  stack_hits = 0;
  stack_timer = 0;
  is_weakened = false;
  on_link = false;
  is_halted = false;
  flee_remaining = 0;
  lingering_remaining = 0;
  lingering_area_remaining = 0;
  vulnerable_remaining = 0;
  vulnerable_duration = 0;
  slow_remaining = 0;
  slow_duration = 0;
  slow_fraction = 0;
  chill_slow = 0;
  chill_time = 0;
  immobilize_remaining = 0;
  immobilize_cooldown = 0;
  immobilize_strength = 0;
  immobilize_immunity = 0;
  stun_remaining = 0;
  exposed_remaining = 0;
  tag_remaining = 0;
  face_player_remaining = 0;
  // A body knocked back or fleeing when it died would otherwise slide or stand in its next life.
  knockback_duration = 0;
  knockback_speed = 0;
  knockback_deceleration = 0;
  is_knocked = false;
  dot_remaining = 0;
  dot_duration = 0;
  continuous_damage_rate = 0;
  continuous_weapon = {};
  rate_tick = 0;
  dot_tick = 0;
  recent_damage = 0;
  hit_was_critical = false;
  continuous_was_critical = false;
  hit_was_weak_spot = false;
  execute_cooldown = 0;
  spreads_on_death = false;
  spread_radius = 0;
  gauge_pulse_timer = 0;
  gauge_ease_timer = 0;
  gauge_visible_timer = 0;
  flash_timer = 0;
  flash_hold_timer = 0;
  flash_amount = 0;
  hit_reaction_cooldown = 0;
  // An agent stopped by the last life's death or knockback walks again. A pooled body in variant B
  // is not on the mesh yet when its life begins (its carrier wakes a frame later), so the flag is
  // cleared whether or not it is; the agent takes it up when it joins the crowd.
  if (agent) agent->set_is_stopped(false);
}

// Leaves the kind, maximum health, speed, damage and is_alive as they are. The state is cleared
// before the object is activated, so anything that runs on activation already sees the new life's
// values.
void Enemy::ResetForSpawn() {
  ClearLifeState();
  if (!game_object()->active_self()) game_object()->SetActive(true);
  ReturnPooledEffects();
}

}  // namespace game
