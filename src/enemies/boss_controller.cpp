// The chase boss's frame, in order: nothing while the player is paused; a dead body dissolves,
// slides to a stop and still pushes a player within reach; a living, running one takes its speed
// (base, less the hit and rock slows), moves along the chase axis, catches a player within reach,
// counts its timers down, drives the HUD's boost hint and brings out its flyers.
#include "src/enemies/boss_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/boss_rock_dropper.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/hud_notices.h"
#include "src/scene/player.h"
#include "src/scene/screen_splat_pool.h"
#include "src/scene/weapon_view.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<HealthStep> HealthStep::fields{{"health_ratio", &HealthStep::health_ratio},
                                                        {"value", &HealthStep::value}};

// The rows need falling ratios for the tightest match to win. With rows at 0.8, 0.5 and 0.2, a
// ratio of 0.4 fails 0.2 and stops at 0.5, while 0.9 matches no row and keeps the current value.
float PickHealthStep(const std::vector<HealthStep>& steps, float ratio, float current) {
  // The test comes before the decrement, so the unsigned index stops cleanly at 0 and an empty
  // table skips the loop.
  for (std::size_t k = steps.size(); k-- > 0;)
    if (ratio <= steps[k].health_ratio) return steps[k].value;
  return current;
}

namespace {

constexpr float kDeadSlideBraking = 5.0f;  // units per second lost each second by the dead body's slide
constexpr float kCatchFree = 1e-5f;
constexpr float kBoostHintDelay = 5.0f;
constexpr int kSprinting = 2;
constexpr int kRockHitLayer = 1;
// A layer apart from the rock-hit one, so a catch and a flinch can play at once.
constexpr int kCatchLayer = 2;
// The gap between the first spawns, not a wait before the first one: flyer_spawn_timer starts at
// 0.
constexpr float kFirstFlyerInterval = 5.0f;
constexpr float kHardFirstFlyerInterval = 2.0f;
constexpr float kFlyerRespawn = 10.0f;
// Where a flyer appears, from the boss: above it and ahead of it, on the runner's side.
constexpr Vector3 kFlyerSpawnOffset{0, 12, 13 * BossController::kChaseDirection};
constexpr int kSplatCount = 4;

void Play(std::string_view sound) {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(sound, 0, 1.0f);
}

// Without a game manager the normal, slower flyer timing applies.
bool HardFlyers() {
  const GameManagerView* gm = GameManagerView::Current();
  return gm != nullptr && static_cast<int>(gm->mode) == BossController::kHardFlyerMode;
}

Vector3 PlayerBodyPosition(const Player& player) {
  return player.body ? player.body->position() : player.transform()->position();
}

}  // namespace

const engine::FieldTable<BossController> BossController::fields{
    {"animator_speed_scale", &BossController::animator_speed_scale},
    {"body_collider", &BossController::body_collider},
    {"body", &BossController::body},
    {"animator", &BossController::animator},
    {"rock_dropper_object", &BossController::rock_dropper_object},
    {"start_position", &BossController::start_position},
    {"death_hidden_object", &BossController::death_hidden_object},
    {"catch_state", &BossController::catch_state},
    {"rock_hit_state_a", &BossController::rock_hit_state_a},
    {"rock_hit_state_b", &BossController::rock_hit_state_b},
    {"rock_hit_weight_min", &BossController::rock_hit_weight_min},
    {"rock_hit_weight_max", &BossController::rock_hit_weight_max},
    {"catch_weight_min", &BossController::catch_weight_min},
    {"catch_weight_max", &BossController::catch_weight_max},
    {"cue_shake", &BossController::cue_shake},
    {"rock_slow_amount", &BossController::rock_slow_amount},
    {"rock_slow_time", &BossController::rock_slow_time},
    {"hit_slow_amount", &BossController::hit_slow_amount},
    {"hit_slow_time", &BossController::hit_slow_time},
    {"catch_cooldown_time", &BossController::catch_cooldown_time},
    {"catch_distance", &BossController::catch_distance},
    {"push_strength", &BossController::push_strength},
    {"push_direction", &BossController::push_direction},
    {"speed_steps", &BossController::speed_steps},
    {"dissolve_delay", &BossController::dissolve_delay},
    {"dissolve_time", &BossController::dissolve_time},
    {"death_shown_object", &BossController::death_shown_object},
    {"death_shake", &BossController::death_shake},
    {"flyers", &BossController::flyers},
    {"flyer_respawn_timers", &BossController::flyer_respawn_timers},
};
// Senders use these keys, so a method can be renamed freely but its key cannot.
const engine::MessageTable<BossController> BossController::messages{
    {"ActivatePart", &BossController::ActivatePart},
    {"ApplyStoredPose", &BossController::ApplyStoredPose},
    {"ResetOnSpawn", &BossController::ResetOnSpawn}};
ENGINE_COMPONENT(BossController);

int BossController::FlyerSlots() const { return static_cast<int>(std::min(flyers.size(), kMaxFlyers)); }

void BossController::Awake() {
  GameState::boss = Ref<BossController>(this);
  cached_transform = transform();
  if (body) body->root = transform();
  // Start sends this value to the animator, and RunningStep compares against it to skip repeated
  // writes.
  animator_speed = animator_speed_scale;
  // The animator states are played by hash: the names are fixed once the scene has set them.
  catch_state_hash_ = engine::Animator::StringToHash(catch_state);
  rock_hit_hash_a_ = engine::Animator::StringToHash(rock_hit_state_a);
  rock_hit_hash_b_ = engine::Animator::StringToHash(rock_hit_state_b);
  // More slots than hover phases would read past them: the extra slots stay unused.
  if (flyers.size() > kMaxFlyers) {
    engine::Debug::LogError("boss controller: " + std::to_string(flyers.size()) + " flyer slots, " +
                            std::to_string(kMaxFlyers) + " are used");
  }
  // Timers share their index with flyers. Resizing keeps values already present and gives added
  // slots 0.
  flyer_respawn_timers.resize(flyers.size(), 0.0f);
}

void BossController::Start() {
  if (!body) return;
  body->Initialize(kBodyKind, -1);
  body->root = transform();
  if (body->body_renderer) body->current_material = body->body_renderer->material();
  if (EnemyManager* em = GameState::enemy_manager.get()) {
    // The boss enters the manager's list by its own hand, so the list and the count have to grow
    // together.
    em->live_enemies.push_back(body);
    em->alive_count += 1;
  }
  base_speed = body->GetMoveSpeed();
  if (engine::Renderer* r = body->body_renderer.get()) {
    std::vector<Ref<engine::Material>> materials = r->materials();
    for (const Ref<engine::Material>& m : materials) {
      if (!m) continue;
      // The body starts whole with the switch off; ApplyDeathLook turns the switch on and DeadStep
      // moves the amount.
      m->SetFloat(kDissolveAmount, 0);
      m->SetInt(kDissolveSwitch, 0);
    }
    r->set_materials(materials);
  }
  // The first write has to happen here: animator_speed already holds this value, so RunningStep
  // would see no change at that speed and send nothing.
  if (animator) animator->SetFloat(kSpeedParameter, animator_speed);
}

// Until this cue a living body stands still, because Update calls RunningStep only when running is
// set.
void BossController::ActivatePart() {
  transform()->set_local_position(start_position);
  running = true;
  if (rock_dropper_object) rock_dropper_object->SetActive(true);
  // The HUD opens the bar empty and translates the body's name key.
  if (body) HudNotices::boss_bar_shown.Invoke(body->health, body->max_health, body->boss_name_text);
}

// Compares z alone, so a player beside or behind the boss is in reach too. With the boss at z 100
// and a catch distance of 6, any z below 106 counts.
bool BossController::InReach(const Player& player) const {
  const float boss_z = cached_transform ? cached_transform->position().z : transform()->position().z;
  return PlayerBodyPosition(player).z < boss_z + kChaseDirection * catch_distance;
}

void BossController::Update() {
  Player* player = GameState::player.get();
  // The dissolve is advanced from here as well, so it also waits while the player is paused or
  // absent.
  if (player == nullptr || player->paused || !body) return;
  const float dt = engine::Time::delta_time();
  // Tested before running, because no method here clears that flag when the body dies.
  if (body->is_inactive) {
    DeadStep(*player, dt);
  } else if (running) {
    RunningStep(*player, dt);
  }
}

void BossController::SetDissolve(float amount) {
  engine::Renderer* r = body ? body->body_renderer.get() : nullptr;
  if (r == nullptr) return;
  for (const Ref<engine::Material>& m : r->materials())
    if (m) m->SetFloat(kDissolveAmount, amount);
}

void BossController::DeadStep(Player& player, float dt) {
  if (dissolve_delay_timer > 0) {
    dissolve_delay_timer -= dt;
    // The next block follows directly, so the dissolve takes its first step in the same frame in
    // which the delay runs out.
    if (dissolve_delay_timer <= 0) dissolving = true;
  }
  if (dissolving) {
    // With a dissolve_time of 2 and frames of 0.02 seconds, each step adds 0.01 and the dissolve
    // lasts about 100 frames.
    dissolve_progress += dt / dissolve_time;
    if (dissolve_progress >= 1.0f) {
      // Capped before SetDissolve, so the last value the materials receive is exactly 1.
      dissolve_progress = 1.0f;
      dissolving = false;
    }
    SetDissolve(dissolve_progress);
  }
  // ResetOnSpawn sets this flag when the dissolve is cued, not when the body dies. From then on
  // the body neither slides nor pushes.
  if (dying) return;
  // Carries on from the speed of the last running frame: 10 units per second are used up after 2
  // seconds. The value keeps falling below zero, and the test on the next line stops the body from
  // sliding backwards.
  current_speed -= kDeadSlideBraking * dt;
  if (current_speed > 0) cached_transform->set_position(cached_transform->position() + Vector3{0, 0, kChaseDirection * current_speed * dt});
  // The dead body still pushes a player who runs back into it, but hurts no more.
  if (InReach(player)) {
    if (player.ability_active) player.StopAbilityEffect(false);
    player.TriggerCameraShake(player.default_shake, true);
    player.SetExternalPush(push_direction, push_strength);
  }
}

// The speed is rebuilt from base_speed each frame, so the slows cannot pile up over time. With a
// base of 10, a hit slow of 2 and a rock slow of 3, both timers running give 5.
void BossController::RunningStep(Player& player, float dt) {
  current_speed = base_speed;
  if (hit_slow_timer > 0) current_speed = base_speed - hit_slow_amount;
  if (rock_slow_timer > 0) current_speed -= rock_slow_amount;
  if (body->move_speed != 0) {
    // Keeps the animation in step with the ground speed: at a speed of 5, a move_speed of 10 and a
    // scale of 1.5 the parameter is 0.75. The check above keeps a zero move_speed out of the
    // division.
    const float s = current_speed / body->move_speed * animator_speed_scale;
    if (s != animator_speed) {
      animator_speed = s;
      if (animator) animator->SetFloat(kSpeedParameter, s);
    }
  }
  cached_transform->set_position(cached_transform->position() + Vector3{0, 0, kChaseDirection * current_speed * dt});
  // Tested after the move, so the reach is measured from where the boss stands this frame.
  if (InReach(player)) Catch(player);
  // The timers drop after the move, so a slow with any time left covers the whole frame.
  if (rock_slow_timer > 0) rock_slow_timer -= dt;
  if (hit_slow_timer > 0) hit_slow_timer -= dt;
  if (catch_cooldown > 0) catch_cooldown -= dt;
  UpdateBoostHint(player, dt);
  if (flyers_enabled) TickFlyers(dt);
}

// An active ability absorbs the catch: it ends, the player is spared the shake, the splats and the
// damage, and no cooldown starts. The animation, the push and the sounds follow in both cases.
void BossController::Catch(Player& player) {
  if (player.ability_active) {
    player.StopAbilityEffect(false);
  } else {
    // The first weapon of a group that carries the catch-reduction upgrade sets the factor; a group
    // is left once the factor has been set.
    float f = 1.0f;
    for (const auto& group : player.weapons) {
      for (const Ref<WeaponBase>& slot : group) {
        WeaponView* w = WeaponView::Of(slot);
        if (w == nullptr) continue;
        if (w->GetHitMask(kCatchReductionUpgrade)) {
          f = w->GetReductionFactor();
          break;
        }
        if (f != 1.0f) break;
      }
    }
    player.TriggerCameraShake(player.default_shake, true);
    if (ScreenSplatPool* splats = GameState::image_pool.get()) splats->Spawn(kSplatCount, true);
    // With a damage_scale of 2 and an attack_damage of 10, the neutral factor 1 gives 20 and a
    // factor of 0.5 gives 10.
    player.TakeDamage({.amount = body->damage_scale * body->attack_damage * f, .attacker = body});
    catch_cooldown = catch_cooldown_time;
  }
  if (animator) {
    animator->Play(catch_state_hash_, kCatchLayer, 0.0f);
    // The weight is drawn anew for each catch and sets how strongly this layer shows over the ones
    // below it.
    animator->SetLayerWeight(kCatchLayer, engine::Random::Range(catch_weight_min, catch_weight_max));
  }
  player.SetExternalPush(push_direction, push_strength);
  Play(kCatchSoundA);
  Play(kCatchSoundB);
}

// The frame in which boosting stops only restarts the timer. Later frames count it down, and once
// it reaches 0 the hint is sent again every frame, as is the hiding call during a boost, so
// listeners must cope with repeats.
void BossController::UpdateBoostHint(Player& player, float dt) {
  const bool was = player_boosting;
  player_boosting = player.move_state == kSprinting;
  if (was && !player_boosting) {
    hint_timer = kBoostHintDelay;
  } else if (player_boosting) {
    HudNotices::boost_hint.Invoke(false);
  } else {
    hint_timer -= dt;
    if (hint_timer <= 0) HudNotices::boost_hint.Invoke(true);
  }
}

// Slots are first filled one at a time; a slot already filled once is then refilled on its own
// timer. As the spawn timer starts at 0, eight slots take seven gaps: about 35 seconds normally
// and 14 in the hard mode.
void BossController::TickFlyers(float dt) {
  const int slots = FlyerSlots();
  if (flyers_spawned < slots) {
    flyer_spawn_timer -= dt;
    if (flyer_spawn_timer <= 0) {
      SpawnFlyer(flyers_spawned);
      flyers_spawned += 1;
      flyer_spawn_timer = HardFlyers() ? kHardFirstFlyerInterval : kFirstFlyerInterval;
    }
  }
  for (int i = 0; i < flyers_spawned && i < slots; ++i) {
    const Ref<Enemy>& flyer = flyers[static_cast<std::size_t>(i)];
    // A live flyer leaves its timer at the value SpawnFlyer set, so the 10 seconds count from the
    // moment it is lost.
    if (flyer && !flyer->is_inactive) continue;
    float& timer = flyer_respawn_timers[static_cast<std::size_t>(i)];
    timer -= dt;
    if (timer <= 0) SpawnFlyer(i);
  }
}

void BossController::SpawnFlyer(int slot) {
  if (slot < 0 || slot >= FlyerSlots()) return;
  const std::size_t i = static_cast<std::size_t>(slot);
  // Set before anything can fail, so a spawn that yields nothing is tried again after 10 seconds
  // and not on every frame.
  flyer_respawn_timers[i] = kFlyerRespawn;
  EnemyManager* em = GameState::enemy_manager.get();
  if (em == nullptr) return;
  // This position lasts only until UpdateFlyers puts the flyer on its path in LateUpdate; the turn
  // towards the player below happens before that.
  Ref<Enemy> flyer = em->SpawnEnemy(kFlyerKind, cached_transform->position() + kFlyerSpawnOffset, false, false, -1, false);
  flyers[i] = flyer;
  if (!flyer) return;
  const Player* player = GameState::player.get();
  engine::Transform& root = flyer->root ? *flyer->root : *flyer->transform();
  if (player != nullptr) root.LookAt(PlayerBodyPosition(*player));
  const float wait = HardFlyers() ? engine::Random::Range(1.0f, 2.0f) : engine::Random::Range(3.0f, 9.0f);
  // Both fields take the same draw, made separately for each spawn, so flyers that appear together
  // do not share one rhythm.
  flyer->particle_wait = wait;
  flyer->particle_interval = wait;
}

void BossController::LateUpdate() { UpdateFlyers(); }

void BossController::UpdateFlyers() {
  if (!flyers_enabled) return;
  const Player* player = GameState::player.get();
  if (player != nullptr && player->paused) return;
  const float t = engine::Time::time();
  const Vector3 boss = cached_transform->position();
  for (int i = 0; i < FlyerSlots(); ++i) {
    const Ref<Enemy>& flyer = flyers[static_cast<std::size_t>(i)];
    if (!flyer) continue;
    // Slots 4 to 7 mirror the sideways and the forward swing of slots 0 to 3.
    const float s = i <= 3 ? 1.0f : -1.0f;
    const float phase = t - flyer_phases[static_cast<std::size_t>(i)];
    engine::Transform& root = flyer->root ? *flyer->root : *flyer->transform();
    // The height swings twice as fast as the sideways motion, which traces a figure of eight 8 to
    // 20 units above the boss and 10 to 16 ahead of it. For slot 0 at t = 1 the offsets are about
    // 8.2 in x, 9.5 in y and 11.8 in z.
    root.set_position(Vector3{boss.x + s * 9.0f * std::sin(2.0f * phase), boss.y + 14.0f + 6.0f * std::sin(4.0f * phase),
                              boss.z + kChaseDirection * 13.0f + s * 3.0f * std::cos(2.0f * (t - 0.4f * static_cast<float>(i)))});
  }
}

// Changes only base_speed, which RunningStep picks up on its next run. Passing base_speed as the
// fallback leaves it alone while the ratio is above every row, and the guard keeps a zero
// max_health out of the division.
void BossController::RefreshStatBars() {
  if (!body || body->max_health <= 0) return;
  base_speed = PickHealthStep(speed_steps, body->health / body->max_health, base_speed);
}

// Restarts the slow and does not add to it, so rapid hits keep the boss slowed but make it no
// slower.
void BossController::ResetValue() { hit_slow_timer = hit_slow_time; }

void BossController::OnRockHit() {
  rock_slow_timer = rock_slow_time;
  if (animator) {
    animator->Play(engine::Random::Range(0, 2) == 0 ? rock_hit_hash_a_ : rock_hit_hash_b_, kRockHitLayer, 0.0f);
    animator->SetLayerWeight(kRockHitLayer, engine::Random::Range(rock_hit_weight_min, rock_hit_weight_max));
  }
  Play(kRockHitSoundA);
  Play(kRockHitSoundB);
}

void BossController::ApplyStoredPose() {
  if (Player* p = GameState::player.get()) p->TriggerCameraShake(cue_shake, true);
}

void BossController::ResetOnSpawn() {
  dying = true;
  dissolve_progress = 0;
  dissolve_delay_timer = dissolve_delay;
  // DeadStep starts the dissolve only when a positive timer runs out, so without a delay it has to
  // be started here.
  if (dissolve_delay <= 0) dissolving = true;
  if (Player* p = GameState::player.get()) p->TriggerCameraShake(death_shake, true);
}

void BossController::EndChase() {
  // A dead boss drops no more rocks, and the rocks still rolling burst, so none hurts in its name.
  StopRocks();
}

// Reached from both EndChase and ApplyDeathLook, so StopDropping can be called more than once in a
// fight.
void BossController::StopRocks() {
  if (rock_dropper_object)
    if (Ref<BossRockDropper> dropper = rock_dropper_object->GetComponent<BossRockDropper>()) dropper->StopDropping();
}

void BossController::ApplyDeathLook() {
  if (body) {
    if (engine::Renderer* r = body->body_renderer.get()) {
      std::vector<Ref<engine::Material>> materials = r->materials();
      // Slot 0 goes back to the material remembered in current_material, so the switch below is
      // set on that one even if another had taken its place.
      if (!materials.empty() && body->current_material) materials[0] = body->current_material;
      for (const Ref<engine::Material>& m : materials)
        if (m) m->SetInt(kDissolveSwitch, 1);
      // The vector is a local copy of the list, so the replaced first entry reaches the renderer
      // only through this call.
      r->set_materials(materials);
    }
    if (body->dot_effect_object) body->dot_effect_object->SetActive(false);
    if (body->immobilize_effect_object) body->immobilize_effect_object->SetActive(false);
    body->dot_per_tick = 0;
  }
  StopRocks();
  if (animator) animator->SetTrigger(kDeathTrigger);
  if (body_collider) body_collider->set_enabled(false);
  if (death_shown_object) death_shown_object->SetActive(true);
  if (death_hidden_object) death_hidden_object->SetActive(false);
}

}  // namespace game
