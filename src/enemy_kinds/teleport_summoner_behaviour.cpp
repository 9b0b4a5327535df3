/*
 * Cycles a stationary enemy through vanished, teleport pending, summon pending and visible. Tick
 * advances the timers: ChooseDestination picks a spot and a ring of summon points, Arrive moves
 * the body there after one delay, and Summon spawns at the ring after another. The way back to
 * vanished needs the animation's Vanish event, which Tick only asks for through the animator
 * parameter. The points in summon_points belong to the current destination and are read later by
 * Summon.
 */
#include "src/enemy_kinds/teleport_summoner_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics_query.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/player/player_controller.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

const engine::FieldTable<TeleportSummonerBehaviour> TeleportSummonerBehaviour::fields{
    StandardEnemyBehaviour::fields,
    {{"vanished_time", &TeleportSummonerBehaviour::vanished_time},
     {"visible_time", &TeleportSummonerBehaviour::visible_time},
     {"teleport_delay", &TeleportSummonerBehaviour::teleport_delay},
     {"summon_delay", &TeleportSummonerBehaviour::summon_delay},
     {"animator", &TeleportSummonerBehaviour::animator}}};
const engine::MessageTable<TeleportSummonerBehaviour> TeleportSummonerBehaviour::messages{
    {"Vanish", &TeleportSummonerBehaviour::Vanish}, {"AppearEffect", &TeleportSummonerBehaviour::AppearEffect}};
ENGINE_COMPONENT(TeleportSummonerBehaviour);

namespace {

// Null when there are no level points or they have no spawner; callers must check.
ArenaEnemySpawner* Spawner() {
  LevelPoints* points = GameState::level_points.get();
  return points != nullptr ? points->arena_spawner.get() : nullptr;
}

// The offsets add up to 4.5: a destination at height 2 gives 6.5.
Vector3 AboveDestination(Vector3 destination) { return destination + Vector3{0, 1, 0} + Vector3{0, 3.5f, 0}; }

}  // namespace

void TeleportSummonerBehaviour::Init(engine::Ref<Enemy> enemy) {
  area_mask = melee_kit::AreaMask(kArea);
  summon_points.fill(Vector3{0, 0, 0});
  // It only teleports: its carrier's agent rests.
  if (enemy && enemy->agent) enemy->agent->set_enabled(false);
  teleport_timer = 0;
  summon_timer = 0;
  // A full cycle: the first tick already looks for a destination.
  phase = kVanished;
  // The comparison in Tick is strict, so it is the first tick's dt that carries the timer past the
  // cycle.
  phase_timer = GetCycleTime();
  StandardEnemyBehaviour::Init(enemy);
  // Set for as long as this enemy lives; OnDeath clears it again.
  if (ArenaEnemySpawner* spawner = Spawner()) spawner->exclude_kind_54 = true;
  melee_kit::PlayNamed(kArrivalSound);
}

void TeleportSummonerBehaviour::OnDeath(engine::Ref<Enemy> enemy) {
  StandardEnemyBehaviour::OnDeath(enemy);
  if (ArenaEnemySpawner* spawner = Spawner()) spawner->exclude_kind_54 = false;
}

void TeleportSummonerBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const float dt = engine::Time::delta_time();
  engine::Transform& body = melee_kit::BodyOf(e);
  const Vector3 to_player = melee_kit::PlayerPosition() - body.position();
  const Vector3 flat{to_player.x, 0, to_player.z};
  // With the player straight above or below there is no horizontal direction, so the old facing is
  // kept.
  if (flat.sqr_magnitude() > 1e-10f) {
    body.set_rotation(Quaternion::Euler(0, Vector3::SignedAngle(Vector3{0, 0, 1}, flat, Vector3{0, 1, 0}), 0));
  }
  // The timer stands still in both pending phases, so their delays do not shorten the visible
  // time.
  if (phase == kVisible || phase == kVanished) phase_timer += dt;
  // Init enters this phase without hiding anything, so the first tick does it here.
  if (phase == kVanished) ShowBody(e, false);
  if (phase == kVisible && phase_timer > visible_time) SetPhaseParameter(kAnimVanish);
  // A player in the air or in another movement mode only postpones the choice; it is tried again
  // each tick.
  if (phase == kVanished && phase_timer > GetCycleTime()) {
    const PlayerController* player = PlayerController::Current();
    if (player != nullptr && player->grounded && player->movement_mode == 0) ChooseDestination();
  }
  if (phase == kTeleportPending) {
    teleport_timer += dt;
    if (teleport_timer > teleport_delay) {
      // Subtracting keeps the overshoot for the next round: 1.01 with a delay of 1 leaves 0.01. As
      // the branches exclude each other, the summon timer first counts on the tick after Arrive.
      teleport_timer -= teleport_delay;
      Arrive(e);
    }
  } else if (phase == kSummonPending) {
    summon_timer += dt;
    if (summon_timer > summon_delay) {
      summon_timer -= summon_delay;
      Summon(e);
    }
  }
}

void TeleportSummonerBehaviour::ChooseDestination() {
  // Paid whether or not a spot is found, so a failed search waits for a further cycle. A timer of
  // 10.02 with a cycle of 10 leaves 0.02.
  phase_timer -= GetCycleTime();
  const Vector3 player = melee_kit::PlayerPosition();
  engine::RaycastHit hit;
  const Vector3 ground = engine::Physics::Raycast(player, Vector3{0, -1, 0}, hit, 5.0f, EnemyManager::level_mask())
                             ? hit.point
                             : Vector3{0, 1, 0};
  bool any_centre = false;
  // Wider rings are preferred: each radius gets all its tries before a smaller one. At radius 0
  // all summon points fall on the centre.
  for (const float radius : {2.0f, 1.0f, 0.0f}) {
    for (int attempt = 0; attempt < kDirectionCount; ++attempt) {
      // Directions may repeat between tries, as a bag refilled for every try.
      const float degrees = kDirectionStep * static_cast<float>(engine::Random::Range(0, kDirectionLast));
      const Vector3 d = Quaternion::AngleAxis(degrees, Vector3{0, 1, 0}) * Vector3{1, 0, 0};
      engine::NavMeshHit sample;
      const Vector3 candidate = ground + d * kDestinationDistance - Vector3{0, kCandidateDrop, 0};
      if (!engine::NavMesh::SamplePosition(candidate, sample, kCandidateReach, area_mask)) {
        continue;
      }
      // Records that walkable ground exists near the player even if no ring fits, which decides
      // between waiting and the fallback below.
      any_centre = true;
      if (!RingFits(sample.position, radius)) continue;
      // RingFits has just left the matching ring in summon_points, so it must not be called again
      // before Summon.
      destination = sample.position;
      phase = kTeleportPending;
      SetPhaseParameter(kAnimAppear);
      melee_kit::SpawnEffect(kMarkerEffect, AboveDestination(destination));
      melee_kit::PlayNamed(kTeleportSound);
      return;
    }
  }
  // Centres without a fitting ring: it stays vanished and tries again after another cycle.
  if (any_centre) return;
  // Nowhere walkable around the player: it comes to him and summons there.
  destination = player;
  // Replaces the ring of an earlier teleport, which would otherwise be used again by Summon.
  summon_points.fill(player);
  phase = kTeleportPending;
  SetPhaseParameter(kAnimAppear);
  melee_kit::SpawnEffect(kMarkerEffect, AboveDestination(destination));
  melee_kit::PlayNamed(kTeleportSound);
}

// Writes summon_points as it goes, so after false they hold a partly new ring and are valid only
// after true. Points stand 45 degrees apart: with radius 2, i = 2 lies at centre + (0, 0, -2).
// Each needs mesh within 1 unit but is stored unsnapped.
bool TeleportSummonerBehaviour::RingFits(Vector3 centre, float radius) {
  for (int i = 0; i < kSummonCount; ++i) {
    const Vector3 point =
        centre + Quaternion::AngleAxis(45.0f * static_cast<float>(i), Vector3{0, 1, 0}) * Vector3{1, 0, 0} * radius;
    summon_points[static_cast<std::size_t>(i)] = point;
    engine::NavMeshHit sample;
    if (!engine::NavMesh::SamplePosition(point, sample, 1.0f, area_mask)) return false;
  }
  return true;
}

void TeleportSummonerBehaviour::Arrive(Enemy& enemy) {
  // The carrier moves: it keeps the height above the mesh it stood at.
  engine::Transform& body = melee_kit::BodyOf(enemy);
  float lift = 0;
  engine::NavMeshHit under;
  // Must be measured before the move. A body at height 1.2 over mesh at 0.2 has a lift of 1, so a
  // destination at height 3 puts it at 4. With no mesh within 4 units the lift is 0.
  if (engine::NavMesh::SamplePosition(body.position(), under, 4.0f, engine::NavMesh::AllAreas)) {
    lift = body.position().y - under.position.y;
  }
  // The position can be written directly because Init disabled the agent.
  body.set_position(destination + Vector3{0, lift, 0});
  ShowBody(enemy, true);
  SetPhaseParameter(kAnimAppear);
  phase = kSummonPending;
}

// The phase moves on even without a manager, so the cycle cannot stall here. Spawns start 2 units
// above their points, with health taken as a share of this enemy's maximum.
void TeleportSummonerBehaviour::Summon(Enemy& enemy) {
  if (EnemyManager* manager = GameState::enemy_manager.get()) {
    for (const Vector3& p : summon_points) {
      manager->SpawnEnemy(kSummonKind, p + Vector3{0, 2, 0}, false, false, kSummonHealthShare * enemy.max_health, true);
    }
  }
  phase = kVisible;
  SetPhaseParameter(kAnimSummon);
}

void TeleportSummonerBehaviour::Vanish() {
  // Repeats Tick's condition, so an event that fires early or in another phase is ignored. The
  // timer is not reset: time spent visible counts towards the cycle.
  if (phase != kVisible || !(phase_timer > visible_time)) return;
  phase = kVanished;
  if (owner) ShowBody(*owner, false);
}

void TeleportSummonerBehaviour::ShowBody(Enemy& enemy, bool on) {
  // The enemy's own object stays active: the enemy manager drives only active enemies. Its look
  // and its hit areas go.
  if (enemy.body_renderer) enemy.body_renderer->game_object()->SetActive(on);
  for (const engine::Ref<engine::Collider>& c : colliders) {
    if (c) c->set_enabled(on);
  }
}

// Reads the stored destination, so the effect appears at the chosen spot wherever the body is.
void TeleportSummonerBehaviour::AppearEffect() {
  melee_kit::SpawnEffect(kAppearEffect, AboveDestination(destination));
  melee_kit::PlayNamed(kAppearSoundA);
  melee_kit::PlayNamed(kAppearSoundB);
}

void TeleportSummonerBehaviour::SetPhaseParameter(int value) {
  if (animator) animator->SetInteger(kPhaseParameter, value);
}

}  // namespace game
