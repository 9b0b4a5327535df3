// The rocks roll against the chase: the boss and the runner advance along +z, so a rock dropped
// ahead of the runner rolls towards -z, reaches the runner first and the boss after.
#include "src/enemies/boss_rock_dropper.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/enemy_projectile.h"
#include "src/scene/player.h"
#include "src/scene/pooled_spawner.h"
#include "src/scene/timed_glow_groups.h"

namespace game {

using engine::Ref;
using engine::Vector3;

namespace {

// The direction a rock rolls: against the chase.
constexpr float kRollDirection = -BossController::kChaseDirection;
constexpr float kLandingHeight = 1.25f;  // above the runner's feet: the rock's rolling height
// A catch_cooldown below this counts as run out; comparing with a tiny value avoids relying on an
// exact zero.
constexpr float kCatchFree = 1e-5f;
// The two warning effects: one high in the runner's view ahead of him, one at his feet.
constexpr float kWarningHighY = 14.4f;
constexpr float kWarningHighAhead = 20.0f;
constexpr float kWarningLowY = -1.5f;
// The fall was authored as a step per frame at 60 frames per second; it is scaled by the frame
// time so that a rock lands after the same time at any frame rate.
constexpr float kAuthoredFrameRate = 60.0f;

// Prefers the position of the runner's body and falls back to the player object when no body is
// set.
Vector3 BodyPosition(const Player& p) { return p.body ? p.body->position() : p.transform()->position(); }

void PlayHitSound() {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(BossRock::kHitSound, 0, 1.0f);
}

}  // namespace

// The timer is not listed: Start fills it from interval.
const engine::FieldTable<FBossRockSpawner> FBossRockSpawner::fields{
    {"interval", &FBossRockSpawner::interval},
    {"spawn_coordinates", &FBossRockSpawner::spawn_coordinates},
    {"interval_steps", &FBossRockSpawner::interval_steps},
};

// Holds tuning values only. The running state is reset in OnEnable, and dropper is set by
// MakeRock.
const engine::FieldTable<BossRock> BossRock::fields{
    {"lifetime", &BossRock::lifetime},
    {"warning_delay", &BossRock::warning_delay},
    {"damage", &BossRock::damage},
    {"push_strength", &BossRock::push_strength},
    {"push_direction", &BossRock::push_direction},
    {"max_roll_speed", &BossRock::max_roll_speed},
    {"roll_accel_time", &BossRock::roll_accel_time},
    {"spin_factor", &BossRock::spin_factor},
    {"fall_accel", &BossRock::fall_accel},
};
ENGINE_COMPONENT(BossRock);

const engine::FieldTable<BossRockDropper> BossRockDropper::fields{
    {"follower", &BossRockDropper::follower},
    {"lead_distance", &BossRockDropper::lead_distance},
    {"rock_prefab", &BossRockDropper::rock_prefab},
    {"drops_per_burst", &BossRockDropper::drops_per_burst},
    {"aim_cooldown", &BossRockDropper::aim_cooldown},
    {"burst_pause", &BossRockDropper::burst_pause},
    {"shuffle_spawn_points", &BossRockDropper::shuffle_spawn_points},
    {"spawners", &BossRockDropper::spawners},
    {"lane_warnings", &BossRockDropper::lane_warnings},
    {"pool_size", &BossRockDropper::pool_size},
    {"rock_parent", &BossRockDropper::rock_parent},
};
ENGINE_COMPONENT(BossRockDropper);

// --- BossRock ---

void BossRock::Awake() {
  // Update dereferences this without a check, so it has to be set before the first frame.
  cached_transform = transform();
  life_timer = lifetime;
}

// Rocks are reused by switching them off and on, so everything a drop changes is reset here; a new
// per-drop field belongs here too. The position is left to DropRock.
void BossRock::OnEnable() {
  warning_timer = warning_delay;
  fall_time = 0;
  roll_blend = 0;
  roll_speed = 0;
  life_timer = lifetime;
  landed = false;
}

void BossRock::Update() {
  const Player* player = GameState::player.get();
  // Without a player the rock hangs where it is, and its lifetime does not run either.
  if (player == nullptr) return;
  const float dt = engine::Time::delta_time();
  engine::Transform& self = *cached_transform;
  if (!landed) {
    fall_time += dt;
    // The step grows with the cube of the fall time. At 60 frames per second the last two factors
    // make 1, at 30 they make 2, so half as many steps cover about the same height.
    self.set_position(self.position() - Vector3{0, fall_accel * fall_time * fall_time * fall_time * dt * kAuthoredFrameRate, 0});
    if (self.position().y > player->transform()->position().y + kLandingHeight) return;
    const Vector3 at = self.position();
    // The last step can carry the rock below its rolling height, so it is lifted back before
    // rolling starts in the next frame.
    self.set_position(Vector3{at.x, BodyPosition(*player).y + kLandingHeight, at.z});
    landed = true;
    return;
  }
  // Speed rises evenly from 0 to the maximum over roll_accel_time: with a maximum of 10 and 2
  // seconds, it is 2.5 after half a second. Once at the maximum, this block is skipped.
  if (roll_speed < max_roll_speed) {
    roll_blend = engine::Mathf::Clamp01(roll_blend + dt / roll_accel_time);
    roll_speed = max_roll_speed * roll_blend;
  }
  self.set_position(self.position() + Vector3{0, 0, kRollDirection * roll_speed * dt});
  // The turn is proportional to the distance rolled this frame, so the spin speeds up together
  // with the roll.
  self.Rotate(Vector3{1, 0, 0}, roll_speed * dt * spin_factor);
  const Vector3 body = BodyPosition(*player);
  // Short of the runner: the rock has not yet rolled past him.
  const bool short_of_runner = (self.position().z - body.z) * kRollDirection < 0;
  // The delay counts only after landing and while the rock is short of the runner. With the roll
  // along -z, a rock at z 30 and a runner at 10 give -20, so it counts; at z 5 the result is +5
  // and it stops. The warning comes once per drop, and a warning_delay of 0 gives none.
  if (short_of_runner && warning_timer > 0) {
    warning_timer -= dt;
    if (warning_timer <= 0) {
      const float x = self.position().x;
      PooledSpawner::SpawnAt(std::string(kWarningEffectHigh),
                             Vector3{x, body.y + kWarningHighY, body.z + kRollDirection * kWarningHighAhead});
      PooledSpawner::SpawnAt(std::string(kWarningEffectLow), Vector3{x, body.y + kWarningLowY, body.z});
      if (dropper) dropper->ShowLaneWarning(x);
    }
  }
  // Falling frames return earlier, so the lifetime measures rolling time. A rock that outlives it
  // goes back to the pool without an explosion.
  life_timer -= dt;
  if (life_timer <= 0) game_object()->SetActive(false);
}

void BossRock::OnTriggerEnter(Ref<engine::Collider> other) {
  if (!other || !other->game_object()) return;
  engine::GameObject& go = *other->game_object();
  if (go.CompareTag(kPlayerTag)) {
    Player* player = GameState::player.get();
    const BossController* boss = GameState::boss.get();
    // While the boss's catch cooldown runs, the runner takes neither damage nor push, though the
    // rock still explodes on him. Without a boss this sparing does not apply.
    const bool spared = boss != nullptr && boss->catch_cooldown >= kCatchFree;
    if (player != nullptr && !player->ability_active && !spared) {
      PlayHitSound();
      // The boss dropped it: its hits count for the boss's kind in the run's damage taken.
      player->TakeDamage({.amount = damage, .credited = boss != nullptr ? boss->body : Ref<Enemy>{}});
      player->SetExternalPush(push_direction, push_strength);
    }
    Explode();
  } else if (go.CompareTag(kBossTag)) {
    if (BossController* boss = GameState::boss.get()) boss->OnRockHit();
    PlayHitSound();
    Explode();
  } else if (go.CompareTag(kEnemyProjectileTag)) {
    // The collider may sit on a child of the projectile, so the parents are searched as well. The
    // shot is released and the rock rolls on.
    Ref<EnemyProjectile> shot = go.GetComponent<EnemyProjectile>();
    if (!shot) shot = go.GetComponentInParent<EnemyProjectile>();
    if (EnemyManager* em = GameState::enemy_manager.get(); em != nullptr && shot) em->ReleaseProjectile(shot);
  }
}

// Switching the object off is what returns the rock to the pool; DropRock looks for inactive
// children.
void BossRock::Explode() {
  life_timer = 0;
  PooledSpawner::SpawnAt(std::string(kExplosionEffect), transform()->position());
  game_object()->SetActive(false);
}

// --- BossRockDropper ---

Ref<BossRock> BossRockDropper::MakeRock() {
  if (!rock_prefab) return {};
  Ref<engine::GameObject> made = engine::Object::Instantiate(rock_prefab, rock_parent, false);
  if (!made) return {};
  Ref<BossRock> rock = made->GetComponent<BossRock>();
  if (rock) rock->dropper = Ref<BossRockDropper>(this);
  return rock;
}

void BossRockDropper::Start() {
  // A full interval passes before the first drop.
  for (FBossRockSpawner& s : spawners) s.timer = s.interval;
  for (int i = 0; i < pool_size; ++i)
    if (Ref<BossRock> rock = MakeRock()) rock->game_object()->SetActive(false);
}

void BossRockDropper::Update() {
  const float dt = engine::Time::delta_time();
  // Spawner timers stand still during a pause. The pause is tested once before the loop, so
  // spawners due in the same frame still drop after one of them has filled the burst.
  if (pause_timer <= 0) {
    const BossController* boss = GameState::boss.get();
    const Enemy* body = boss != nullptr ? boss->body.get() : nullptr;
    for (std::size_t i = 0; i < spawners.size(); ++i) {
      FBossRockSpawner& s = spawners[i];
      s.timer -= dt;
      if (s.timer > 0) continue;
      float v = s.interval;
      // The step is chosen by the boss's share of health, for example 150 of 500 gives 0.3. The
      // max_health test prevents a division by zero; without a boss body the interval stays as it
      // is.
      if (body != nullptr && body->max_health > 0) v = PickHealthStep(s.interval_steps, body->health / body->max_health, v);
      s.interval = v;
      s.timer = v;
      DropRock(static_cast<int>(i));
    }
  }
  // Runs during pauses too. After it ends, the next drop is aimed at the runner's lane, and that
  // drop starts the cooldown again.
  if (aim_cooldown_timer > 0) {
    aim_cooldown_timer -= dt;
    if (aim_cooldown_timer <= 0) aim_at_player_lane = true;
  }
  if (pause_timer > 0) {
    pause_timer -= dt;
    if (pause_timer <= 0) drops_since_pause = 0;
  }
  const Player* player = GameState::player.get();
  if (follower && player != nullptr) {
    const Vector3 f = follower->position();
    // Only z follows the runner: at z 100 with a lead of 40 the follower stands at 140, keeping
    // its own x and y.
    follower->set_position(Vector3{f.x, f.y, player->transform()->position().z + BossController::kChaseDirection * lead_distance});
  }
}

void BossRockDropper::DropRock(int index) {
  if (index < 0 || index >= static_cast<int>(spawners.size())) return;
  // Counted before the checks below, so a spawner without a spawn point also uses up part of the
  // burst. With drops_per_burst at 3, the third call starts the pause.
  drops_since_pause += 1;
  if (drops_since_pause >= drops_per_burst) pause_timer = burst_pause;
  const Ref<engine::Transform> p = spawners[static_cast<std::size_t>(index)].spawn_coordinates;
  if (!p) return;
  // The first resting rock in child order; every rock in use: the pool grows by one.
  Ref<BossRock> rock;
  if (rock_parent) {
    for (int c = 0; c < rock_parent->child_count() && !rock; ++c) {
      Ref<engine::Transform> child = rock_parent->GetChild(c);
      if (child && !child->game_object()->active_self()) {
        rock = child->GetComponent<BossRock>();
        // Switching on resets the rock through OnEnable; its place is set further down in the same
        // call, before its next Update.
        if (rock) rock->game_object()->SetActive(true);
      }
    }
  }
  // A new rock is not switched on here, so this relies on the prefab being active.
  if (!rock) rock = MakeRock();
  if (!rock) return;
  engine::Transform& t = *rock->transform();
  t.set_rotation(p->rotation());
  const Vector3 at = p->position();
  // An aimed drop replaces only x; height and distance still come from the spawn point.
  t.set_position(aim_at_player_lane ? Vector3{GetPlayerLaneX(), at.y, at.z} : at);
  if (shuffle_spawn_points && !spawners.empty()) {
    // Swaps spawn points only, after this drop has used its own, so intervals and timers stay with
    // their spawners. Drawing its own index changes nothing.
    const int r = engine::Random::Range(0, static_cast<int>(spawners.size()));
    std::swap(spawners[static_cast<std::size_t>(index)].spawn_coordinates, spawners[static_cast<std::size_t>(r)].spawn_coordinates);
  }
  if (aim_at_player_lane) {
    aim_at_player_lane = false;
    aim_cooldown_timer = aim_cooldown;
  }
}

// Reduces the runner's x to one of three lane positions. A value exactly on an edge counts as the
// middle, as it does in ShowLaneWarning, and so does a missing player.
float BossRockDropper::GetPlayerLaneX() const {
  const Player* player = GameState::player.get();
  if (player == nullptr) return 0;
  const float x = BodyPosition(*player).x;
  if (x > kLaneEdge) return kLaneCentre;
  if (x < -kLaneEdge) return -kLaneCentre;
  return 0;
}

void BossRockDropper::ShowLaneWarning(float x) {
  for (const Ref<TimedGlowGroups>& lanes : lane_warnings) {
    if (!lanes) continue;
    if (x < -kLaneEdge) lanes->ShowVariant1();
    else if (x > kLaneEdge) lanes->ShowVariant3();
    else lanes->ShowVariant2();
  }
}

// Explodes the rocks in play and leaves the resting ones alone. Explode only deactivates a rock,
// so the child count does not change during the loop. Switching off the dropper's own object then
// ends its Update.
void BossRockDropper::StopDropping() {
  if (rock_parent) {
    for (int c = 0; c < rock_parent->child_count(); ++c) {
      Ref<engine::Transform> child = rock_parent->GetChild(c);
      if (!child) continue;
      Ref<BossRock> rock = child->GetComponent<BossRock>();
      if (rock && rock->is_active_and_enabled()) rock->Explode();
    }
  }
  game_object()->SetActive(false);
}

}  // namespace game
