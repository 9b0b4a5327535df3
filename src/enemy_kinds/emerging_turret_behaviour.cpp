/*
 * Runs a turret through hidden, emerging and active states. While hidden, Tick counts down the
 * delay and checks that the arena spawner still holds kind 70. Emerging has no work in Tick and
 * lasts until the Activate event. Once active, Aim turns the turret and tests its sight; a clear
 * line starts the firing animation, whose events call Fire to shoot and restart the interval, and
 * EndFire to drop the firing layer.
 */
#include "src/enemy_kinds/emerging_turret_behaviour.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/physics_query.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/enemy_projectile.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<EmergingTurretBehaviour> EmergingTurretBehaviour::fields{
    EnemyBehaviour::fields,
    {{"muzzle", &EmergingTurretBehaviour::muzzle},
     {"yaw_pivot", &EmergingTurretBehaviour::yaw_pivot},
     {"head", &EmergingTurretBehaviour::head},
     {"pitch_pivot", &EmergingTurretBehaviour::pitch_pivot},
     {"hidden_parent", &EmergingTurretBehaviour::hidden_parent},
     {"active_parent", &EmergingTurretBehaviour::active_parent},
     {"animator", &EmergingTurretBehaviour::animator},
     {"voice", &EmergingTurretBehaviour::voice},
     {"voice_clips", &EmergingTurretBehaviour::voice_clips}}};
const engine::MessageTable<EmergingTurretBehaviour> EmergingTurretBehaviour::messages{
    {"Activate", &EmergingTurretBehaviour::Activate},
    {"Fire", &EmergingTurretBehaviour::Fire},
    {"EndFire", &EmergingTurretBehaviour::EndFire}};
ENGINE_COMPONENT(EmergingTurretBehaviour);

namespace {

// False as well when the level points or the arena spawner are absent, so a hidden turret does not
// survive without them.
bool KindSeventyHeld() {
  const LevelPoints* points = GameState::level_points.get();
  return points != nullptr && points->arena_spawner && points->arena_spawner->exclude_kind_70;
}

// The anchor keeps its local values under the new parent rather than its world place, and the
// local position is then set outright. Without an anchor or parent nothing moves.
void Reparent(Enemy& e, const engine::Ref<engine::Transform>& parent, Vector3 local) {
  if (!e.effect_anchor || !parent) return;
  e.effect_anchor->SetParent(parent, false);
  e.effect_anchor->set_local_position(local);
}

}  // namespace

void EmergingTurretBehaviour::Init(engine::Ref<Enemy> owner_enemy) {
  enemy = owner_enemy;
  // Only Aim counts this down, so the first sight test comes a full interval after activation, not
  // after the spawn.
  fire_timer = kFireInterval;
  emerge_delay = static_cast<float>(engine::Random::Range(10, 20));
  state = kHidden;
  if (head) head->game_object()->SetActive(false);
  if (animator) {
    animator->SetLayerWeight(kPitchLayer, 0);
    animator->SetLayerWeight(kFiringLayer, 0);
  }
  pitch_weight = 0;
  if (!owner_enemy) return;
  if (engine::NavMeshAgent* agent = owner_enemy->agent.get()) agent->set_avoidance_priority(0);
  Reparent(*owner_enemy, hidden_parent, Vector3{0, 0.5f, 0});
}

void EmergingTurretBehaviour::OnDeath(engine::Ref<Enemy> owner_enemy) {
  EnemyBehaviour::OnDeath(owner_enemy);
  // A reused turret starts from its default pose.
  if (animator) {
    animator->Rebind();
    animator->Update(0);
  }
}

void EmergingTurretBehaviour::Tick(engine::Ref<Enemy> owner_enemy) {
  if (!owner_enemy) return;
  Enemy& e = *owner_enemy;
  const float dt = engine::Time::delta_time();
  if (state == kHidden) {
    emerge_delay -= dt;
    // Tested before the delay, so a turret whose delay ends on this tick still leaves if kind 70
    // is no longer held. After emerging the test is not made again.
    if (!KindSeventyHeld()) {
      // Its kind 70 is gone: it leaves without score, drops or unlocks.
      e.Die({}, 0, {}, true, true);
      return;
    }
    if (emerge_delay <= 0) {
      state = kEmerging;
      if (head) head->game_object()->SetActive(true);
      if (animator) animator->SetTrigger(kEmergeTrigger);
      Reparent(e, active_parent, Vector3{0, 0, -0.007f});
    }
    return;
  }
  if (state == kActive) Aim(dt);
}

void EmergingTurretBehaviour::Aim(float dt) {
  const Vector3 player = melee_kit::PlayerPosition();
  if (pitch_pivot) {
    const Vector3 v = player - pitch_pivot->position();
    // Straight up gives 0, level 0.5 and straight down 1, which fits the range of a layer weight.
    pitch_target = Vector3::Angle(Vector3{0, 1, 0}, v) / 180.0f;
    const float step = 2 * dt;
    // Moves at most 2 per second and lands on the target instead of overshooting. With a tick of
    // 0.02 s the step is 0.04: from 0.3 to 0.45 the weight goes 0.34, 0.38, 0.42, then 0.45.
    pitch_weight = std::fabs(pitch_target - pitch_weight) <= step ? pitch_target
                                                                  : pitch_weight + (pitch_target > pitch_weight ? step : -step);
    if (animator) animator->SetLayerWeight(kPitchLayer, pitch_weight);
  }
  if (head && yaw_pivot) {
    const Vector3 flat{player.x - yaw_pivot->position().x, 0, player.z - yaw_pivot->position().z};
    // A player straight above or below the pivot leaves no horizontal direction, so the head keeps
    // its last rotation.
    if (flat.sqr_magnitude() > 1e-10f) head->set_rotation(engine::Quaternion::LookRotation(flat));
  }
  if (fire_timer > 0) {
    fire_timer -= dt;
    return;
  }
  if (!muzzle) return;
  const Vector3 from = muzzle->position();
  // The first thing hit must carry the player's tag; a wall in the mask that is nearer blocks the
  // shot.
  engine::RaycastHit hit;
  // Out of sight the test repeats every frame.
  if (engine::Physics::Raycast(from, (player - from).normalized(), hit, 100.0f, EnemyManager::player_level_mask()) &&
      hit.collider && hit.collider->CompareTag(EnemyManager::kPlayerTag) && animator) {
    animator->SetLayerWeight(kFiringLayer, 1);
    // The weight only weighs the pose: the trigger starts the firing clip, whose events shoot.
    animator->SetTrigger(kFireTrigger);
  }
}

void EmergingTurretBehaviour::Fire() {
  EnemyManager* manager = GameState::enemy_manager.get();
  if (manager != nullptr && muzzle) {
    // No shot leaves when the pool returns none, but the interval and the voice below still go on.
    if (engine::Ref<EnemyProjectile> shot = manager->GetPooledProjectile(kShotPool)) {
      engine::Transform& t = *shot->transform();
      t.set_position(muzzle->position());
      shot->damage = kShotDamage;
      shot->SetOwner(enemy);
      t.set_rotation(engine::Quaternion::LookRotation((melee_kit::PlayerPosition() - muzzle->position()).normalized()));
      // Called by hand after the place, damage, owner and direction are set, so it sees them all.
      // The environment flag follows it, so the value set here stands whatever the call does.
      shot->OnEnable();
      shot->breaks_on_environment = true;
    }
  }
  // The interval restarts at the shot, not when the firing trigger was set.
  fire_timer = kFireInterval;
  if (voice && !voice_clips.empty()) {
    // The upper bound is exclusive, so three clips give index 0, 1 or 2; the test above keeps an
    // empty list out.
    voice->set_clip(voice_clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(voice_clips.size())))]);
    voice->Play();
  }
}

void EmergingTurretBehaviour::EndFire() {
  if (animator) animator->SetLayerWeight(kFiringLayer, 0);
}

}  // namespace game
