/*
 * Steers enemies around the player and carries a standard enemy from spawn to death. The steering
 * routines read the player's position fresh on each call, test distance and sight with physics
 * rays, look for standable points on the navmesh, and then send the agent on its way or move it
 * directly. What must last between frames, such as cooldowns, probe angles, the retreat side or
 * visited spots, lives in arguments the caller owns and has to pass back in. The standard
 * behaviour pairs Init with OnDeath: what one switches on for a life, the other switches off,
 * because enemies are pooled and live again. A damage-link zone can pass from one enemy to another
 * while both live, so its owner is compared before the zone is used or released.
 */
#include "src/enemies/enemy_behaviour.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/layer_mask.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics_query.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/area_hit_zone.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/run/run_modifiers.h"
#include "src/scene/hud_view.h"
#include "src/scene/level_points_view.h"
#include "src/scene/player.h"
#include "src/scene/pooled_spawner.h"

namespace game {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

const engine::FieldTable<EnemyBehaviour> EnemyBehaviour::fields{{"colliders", &EnemyBehaviour::colliders},
                                                                {"knockback_factor", &EnemyBehaviour::knockback_factor}};
ENGINE_COMPONENT(EnemyBehaviour);

// Takes EnemyBehaviour::fields as its base, so that table must stay defined above this one:
// statics of one source file are initialised in the order they are written.
const engine::FieldTable<StandardEnemyBehaviour> StandardEnemyBehaviour::fields{
    EnemyBehaviour::fields, {{"death_effect_point", &StandardEnemyBehaviour::death_effect_point}}};
ENGINE_COMPONENT(StandardEnemyBehaviour);

namespace {

// Every kind of the standard behaviour but this one opens a bar in the HUD's boss bar queue.
constexpr int kKindWithoutQueueBar = 106;

Player* LivePlayer() { return GameState::player.get(); }

// Gives the world origin when there is no player, so callers without a check of their own steer
// and measure towards (0, 0, 0) instead of failing. The physics body's position wins over the
// transform's when there is a body.
Vector3 PlayerPosition() {
  const Player* p = LivePlayer();
  if (p == nullptr) return Vector3{0, 0, 0};
  return p->body ? p->body->position() : p->transform()->position();
}

// The part of the enemy that is turned and measured from; enemies without a separate root use
// their own transform.
engine::Transform& RootOf(Enemy& e) { return e.root ? *e.root : *e.transform(); }

Vector3 Horizontal(Vector3 v) { return Vector3{v.x, 0, v.z}; }

// False also when the ray's hit carries no collider, so a sight test counts only when the first
// thing met is the player himself.
bool PlayerTagged(const engine::RaycastHit& hit) {
  return hit.collider && hit.collider->CompareTag(EnemyManager::kPlayerTag);
}

}  // namespace

// Sorts the enemy into three bands by horizontal distance. With keep_distance 10 it approaches
// beyond about 14.1 (the root of 2 times 100), stands between 10 and 14.1, and backs off below 10.
// The middle band keeps it from switching between approach and retreat at a single threshold. A
// blocked line of sight makes it approach at whatever distance it is.
void EnemyBehaviour::MoveAroundTarget(Ref<Enemy> enemy, Ref<engine::Transform> head, int area_mask, float keep_distance,
                                      ProbeAngles& angles, bool sight_wanted) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const Vector3 player = PlayerPosition();
  // While the enemy crosses a link, only the link movement runs: no turning of the head, no
  // stopping, and sees_player stays as the last frame left it.
  if (e.on_link) {
    EnemyManager::MoveAgentOnLink(e, player + Vector3{0, 1.75f, 0});
    return;
  }
  const float k2 = keep_distance * keep_distance;
  const Vector3 here = transform()->position();
  const Vector3 flat = Horizontal(player - here);
  if (head) {
    head->set_rotation(Quaternion::AngleAxis(Vector3::SignedAngle(Vector3{0, 0, 1}, flat, Vector3{0, 1, 0}), Vector3{0, 1, 0}));
  }
  const float d2 = flat.sqr_magnitude();
  engine::NavMeshAgent* agent = e.agent.get();
  // Undoes a stop made by an earlier frame before the band is chosen; the branches that want the
  // enemy to stand stop it again further down.
  if (agent != nullptr && agent->is_on_nav_mesh() && agent->is_stopped()) agent->set_is_stopped(false);
  const bool far = d2 > 2.0f * k2;
  const Vector3 eye = head ? head->position() : here;
  auto sight = [&] {
    engine::RaycastHit hit;
    return engine::Physics::Raycast(eye, (player - eye).normalized(), hit, 100.0f, EnemyManager::player_level_mask()) &&
           PlayerTagged(hit);
  };
  if (far && !sight_wanted) {
    EnemyManager::MoveAgentOnLink(e, player + Vector3{0, 1.75f, 0});
    // The frames on a link return above and leave the sight as it was, so a step onto one casts
    // the line from where the enemy stood: the link moved it, but neither the player nor the level
    // the line meets.
    angles.sees_player = e.on_link && sight();
    return;
  }
  angles.sees_player = sight();
  if (!angles.sees_player || far) {
    EnemyManager::MoveAgentOnLink(e, player + Vector3{0, 1.75f, 0});
    return;
  }
  // In sight and inside the middle band: stand still.
  if (d2 >= k2) {
    if (agent != nullptr && !agent->is_stopped()) agent->set_is_stopped(true);
    return;
  }
  // The first choice is the point at keep_distance from the player on the side where the enemy
  // already is, so it backs straight away from him.
  const Vector3 away = Horizontal(here - player).normalized();
  // Two units below the player's body: his feet stand 1.75 below it, so the navmesh lies within reach.
  const Vector3 first{player.x + away.x * keep_distance, player.y - 2.0f, player.z + away.z * keep_distance};
  NavMeshHit sample;
  if (NavMesh::SamplePosition(first, sample, 1.0f, area_mask)) {
    EnemyManager::MoveAgentOnLink(e, sample.position);
    return;
  }
  // The straight retreat has no navmesh, so points on the same circle around the player are tried
  // in random order. Resetting remaining makes the whole bag available again on each call, while
  // the angles keep the shuffled order of earlier draws.
  const int length = static_cast<int>(angles.angles.size());
  angles.remaining = length - 1;
  for (int n = 0; n < length && angles.remaining >= 0; ++n) {
    const int i = engine::Random::Range(0, angles.remaining);
    const Quaternion turn = Quaternion::AngleAxis(static_cast<float>(angles.angles[static_cast<std::size_t>(i)]), Vector3{0, 1, 0});
    // The offset is turned about the vertical axis with its height at zero, and the height is put
    // back afterwards. With the player at x 0, z 0, keep_distance 10 and the first point at x 10,
    // z 0, a turn of 45 degrees either way gives x 7.07 and z 7.07 or -7.07.
    Vector3 candidate = Vector3{player.x, 0, player.z} + turn * Vector3{first.x - player.x, 0, first.z - player.z};
    candidate.y = first.y;
    const bool found = NavMesh::SamplePosition(candidate, sample, 1.0f, area_mask);
    // The angle is used up whether or not it led to a point, so a failed one is not tried again in
    // this call.
    DrawProbeAngle(i, angles.remaining, angles.angles);
    if (found) {
      EnemyManager::MoveAgentOnLink(e, sample.position);
      return;
    }
  }
  // Every try failed: the enemy stands rather than following an older path.
  if (agent != nullptr && !agent->is_stopped()) agent->set_is_stopped(true);
}

// Each call moves and, within range, turns the enemy; the result only says whether the player can
// be hit now. The cooldown in state[1] is just counted down here, so the caller has to set it when
// it starts an attack.
bool EnemyBehaviour::ChasePlayer(Ref<Enemy> enemy, Ref<engine::Transform> attack_box, float attack_range, float reach,
                                 float dt, ChaseState& state, float min_anim_speed) {
  if (!enemy) return false;
  Enemy& e = *enemy;
  const Vector3 player = PlayerPosition();
  EnemyManager::MoveAgentOnLink(e, player - Vector3{0, 1.75f, 0});
  engine::NavMeshAgent* agent = e.agent.get();
  // Feeds the animator the share of full speed, but not less than min_anim_speed: at speed 4,
  // velocity 1 and a minimum of 0.4, the share of 0.25 becomes 0.4. A minimum of 0 or less leaves
  // the animator alone, and the check on the agent's speed prevents a division by zero.
  if (min_anim_speed > 0 && e.animator && agent != nullptr && agent->speed() > 0) {
    e.animator->SetFloat(Enemy::kMoveSpeedId, std::max(min_anim_speed, agent->velocity().magnitude() / agent->speed()));
  }
  engine::Transform& root = RootOf(e);
  // Facing and cooldown are updated before the range check, so both stay current while the player
  // is out of range.
  state[0] = Vector3::Dot(root.forward(), Horizontal(player - root.position()).normalized());
  if (state[1] > 0) state[1] -= dt;
  if (agent == nullptr || !agent->is_on_nav_mesh() || !agent->IsRemainingDistanceBelow(attack_range)) return false;
  // The box is measured before this frame's turn, and only when the cooldown and the facing let
  // an attack start.
  const bool may_attack = !(state[1] > 0) && !(state[0] <= 0.9848f);
  const bool inside = may_attack && IsPlayerInsideBox(attack_box);
  RotateTowardsPlayer(e, dt, 120.0f, 0.0f);
  if (!inside) return false;
  const Vector3 from = e.effect_anchor ? e.effect_anchor->position() : root.position();
  engine::RaycastHit hit;
  // Last test: a sphere of radius 1 sent towards the player must meet him first within reach, so
  // level geometry in between prevents the attack.
  return engine::Physics::SphereCast(from, 1.0f, (player - from).normalized(), hit, reach,
                                     EnemyManager::player_level_mask()) &&
         PlayerTagged(hit);
}

// Probes 1.5 and then 2.5 units along a direction of length one, and moves on the first point with
// ground, navmesh and a clear path. If the path to the far point is obstructed the enemy still
// moves, and blocked turns true once blocked_time has gathered more than 3 seconds. Nothing here
// sets blocked back to false when the way is clear or resets blocked_time; the caller does that.
void EnemyBehaviour::Strafe(Ref<Enemy> enemy, Vector3 direction, float dt, int area_mask, bool& blocked,
                            float& blocked_time, float speed) {
  if (!enemy || !enemy->agent) return;
  Enemy& e = *enemy;
  const Vector3 here = RootOf(e).position();
  for (int i = 1; i <= 2; ++i) {
    const Vector3 p = here + direction * (static_cast<float>(i) + 0.5f);
    engine::RaycastHit ground;
    NavMeshHit sample;
    // The ray starts 3 above the point and is 5 long, so it finds ground from 3 above to 2 below
    // the enemy's root height.
    if (engine::Physics::Raycast(p + Vector3{0, 3, 0}, Vector3{0, -1, 0}, ground, 5.0f, EnemyManager::level_mask()) &&
        NavMesh::SamplePosition(ground.point, sample, 0.4f, area_mask)) {
      NavMeshHit path;
      const bool obstructed = NavMesh::Raycast(here, sample.position, path, NavMesh::AllAreas);
      if (!obstructed) {
        e.agent->Move(direction * speed * dt);
        return;
      }
      if (i == 2) {
        e.agent->Move(direction * speed * dt);
        blocked_time += dt;
        blocked = blocked_time > 3.0f;
        return;
      }
    }
    blocked = true;
  }
}

// Turns about the vertical axis by at most dt times degrees_per_second: at 120 degrees and a frame
// of 1/60 second, 2 degrees. A lead of 0 aims at where the player is now; otherwise at where his
// horizontal velocity takes him in that many seconds.
void EnemyBehaviour::RotateTowardsPlayer(Enemy& enemy, float dt, float degrees_per_second, float lead) {
  const Player* p = LivePlayer();
  Vector3 target = PlayerPosition();
  // The velocity is two-dimensional, and its y component is movement along the world's z axis.
  if (p != nullptr) target = target + Vector3{p->horizontal_velocity.x, 0, p->horizontal_velocity.y} * lead;
  engine::Transform& root = RootOf(enemy);
  const Vector3 n = (target - root.position()).normalized();
  const Vector3 v{n.x, 0, n.z};
  // With the player almost straight above or below there is no horizontal direction to look along,
  // so the enemy keeps its rotation.
  if (v.sqr_magnitude() < 1e-10f) return;
  root.set_rotation(Quaternion::RotateTowards(root.rotation(), Quaternion::LookRotation(v), dt * degrees_per_second));
}

// Projects the offset to the player onto the box's own axes, so a rotated box works too. The local
// scale is read as the full edge lengths: a z scale of 4 accepts depths between -2 and 2. The
// limits themselves are outside, and an unset box contains nothing.
bool EnemyBehaviour::IsPlayerInsideBox(Ref<engine::Transform> box) {
  if (!box) return false;
  // The box's place and axes from one walk up its chain (each getter would walk it again).
  Vector3 at;
  Quaternion q;
  box->WorldPose(box->ChangedUpChain(), at, q);
  const Vector3 d = PlayerPosition() - at;
  const Vector3 s = box->local_scale();
  const float f = Vector3::Dot(q * Vector3::forward(), d);
  return std::fabs(Vector3::Dot(q * Vector3::right(), d)) < s.x / 2 && std::fabs(Vector3::Dot(q * Vector3::up(), d)) < s.y / 2 &&
         -s.z / 2 < f && f < s.z / 2;
}

// The extents are half sizes measured from the centre, and a value equal to one counts as outside.
bool EnemyBehaviour::IsWithinExtents(Vector3 v, Vector3 extents) {
  return std::fabs(v.x) < extents.x && std::fabs(v.y) < extents.y && std::fabs(v.z) < extents.z;
}

// Sets remaining to the last index of the 18 angles, not to their number; DrawProbeAngle relies on
// that.
void EnemyBehaviour::BuildProbeAngles(int& remaining, ProbeAngleList& angles) {
  angles = {-45, -40, -35, -30, -25, -20, -15, -10, -5, 0, 10, 15, 20, 25, 30, 35, 40, 45};
  remaining = 17;
}

// Entries 0 to remaining are still undrawn, and the drawn ones gather behind them. Drawing index 3
// with remaining 17 swaps entries 3 and 17 and lowers remaining to 16. After the last draw
// remaining is -1, and further calls change nothing.
void EnemyBehaviour::DrawProbeAngle(int index, int& remaining, ProbeAngleList& angles) {
  if (index < 0 || remaining < 0 || index >= static_cast<int>(angles.size()) ||
      remaining >= static_cast<int>(angles.size())) {
    return;
  }
  std::swap(angles[static_cast<std::size_t>(index)], angles[static_cast<std::size_t>(remaining)]);
  remaining -= 1;
}

// The size of history is its capacity and count the number of entries in use, oldest first, so the
// caller sizes the vector beforehand. A new target is chosen on the first call (count 0) or within
// about 1.9 units of the old one (squared 3.5); otherwise the enemy keeps walking to the old one.
void EnemyBehaviour::FindFreeSpot(Ref<Enemy> enemy, std::vector<Vector3>& history, int& count, Vector3& target) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const Vector3 here = RootOf(e).position();
  const LevelPointsView* points = LevelPointsView::Current();
  if (points != nullptr && ((target - here).sqr_magnitude() < 3.5f || count == 0)) {
    Vector3 best{0, 0, 0};
    float best_distance = std::numeric_limits<float>::max();
    for (const Ref<engine::Transform>& spot : points->free_spot_candidates) {
      if (!spot) continue;
      const Vector3 p = spot->position();
      const float h = (p - here).sqr_magnitude();
      if (!(h < best_distance)) continue;
      bool rejected = false;
      for (int j = 0; j < count && !rejected; ++j) {
        // In one of four draws the oldest visited spot is not held against a candidate, which lets
        // the enemy return there now and then.
        if (j == 0 && engine::Random::Range(0, 4) == 3) continue;
        // 676 is 26 squared: a candidate within 26 units of a remembered spot is passed over.
        rejected = (history[static_cast<std::size_t>(j)] - p).sqr_magnitude() <= 676.0f;
      }
      if (rejected) continue;
      best = p;
      best_distance = h;
      // A spot nearer than about 5.9 units ends the search half of the time, so the nearest one is
      // not always taken.
      if (h < 35.0f && engine::Random::Range(0, 2) == 1) break;
    }
    if (!history.empty()) {
      // A full history drops its oldest entry by moving the others down one place, which frees the
      // last slot for the new spot.
      if (count == static_cast<int>(history.size())) {
        for (int j = 1; j < count; ++j) history[static_cast<std::size_t>(j - 1)] = history[static_cast<std::size_t>(j)];
        count -= 1;
      }
      history[static_cast<std::size_t>(count)] = best;
      count += 1;
    }
    target = best;
  }
  EnemyManager::MoveAgentOnLink(e, target);
}

// The candidates are gathered in a scratch list on the level's points object, shared by all
// callers and emptied on each call, so nothing may hold on to its contents. Without an enemy a
// spot is still chosen and returned, but nobody is sent.
Vector3 EnemyBehaviour::PickDistantFreeSpot(Ref<Enemy> enemy, float min_distance, Vector3 exclude_a, Vector3 exclude_b) {
  LevelPointsView* points = LevelPointsView::Current();
  if (points == nullptr) return Vector3{0, 0, 0};
  points->free_spot_scratch.clear();
  if (points->free_spot_points.empty()) return Vector3{0, 0, 0};
  const Vector3 player = PlayerPosition();
  for (const Ref<engine::Transform>& spot : points->free_spot_points) {
    if (!spot) continue;
    const Vector3 p = spot->position();
    // The excluded points are matched by position with a tiny tolerance, so pass in values this
    // method returned earlier.
    if ((p - exclude_a).sqr_magnitude() < 1e-10f || (p - exclude_b).sqr_magnitude() < 1e-10f) continue;
    if ((p - player).sqr_magnitude() > min_distance * min_distance) points->free_spot_scratch.push_back(p);
  }
  if (points->free_spot_scratch.empty()) return Vector3{0, 0, 0};
  const Vector3 chosen = points->free_spot_scratch[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(points->free_spot_scratch.size())))];
  if (enemy) EnemyManager::MoveAgentOnLink(*enemy, chosen);
  return chosen;
}

// Picks the spot farthest from the player, not from the enemy. Starting the best at -1 lets even a
// spot exactly at the player's position be chosen when it is the only one.
void EnemyBehaviour::MoveToFreeSpot(Ref<Enemy> enemy) {
  const LevelPointsView* points = LevelPointsView::Current();
  if (points == nullptr || points->free_spot_points.empty() || !enemy) return;
  const Vector3 player = PlayerPosition();
  const engine::Transform* farthest = nullptr;
  float best = -1;
  for (const Ref<engine::Transform>& spot : points->free_spot_points) {
    if (!spot) continue;
    const float d = (spot->position() - player).sqr_magnitude();
    if (d > best) {
      best = d;
      farthest = spot.get();
    }
  }
  if (farthest != nullptr) EnemyManager::MoveAgentOnLink(*enemy, farthest->position());
}

void EnemyBehaviour::HideEnemyGauge(Ref<Enemy> enemy) {
  if (enemy) enemy->HideHealthGauge();
}

// Uses the distance bands of MoveAroundTarget, but measures and looks from the enemy's root, and
// retreats by moving the agent directly at a speed that builds up. It takes the frame time from
// the engine clock, so it is meant to run once a frame.
void EnemyBehaviour::HoldDistanceWithRetreat(Ref<Enemy> enemy, int area_mask, float keep_distance, RetreatState& state) {
  if (!enemy || !enemy->agent) return;
  Enemy& e = *enemy;
  engine::NavMeshAgent& agent = *e.agent;
  engine::Transform& root = RootOf(e);
  const float dt = engine::Time::delta_time();
  const Vector3 player = PlayerPosition();
  const Vector3 here = root.position();
  const float k2 = keep_distance * keep_distance;
  const float d2 = Horizontal(player - here).sqr_magnitude();
  engine::RaycastHit hit;
  const bool sees = engine::Physics::Raycast(here, (player - here).normalized(), hit, 100.0f,
                                             EnemyManager::player_level_mask()) &&
                    PlayerTagged(hit);
  if (!sees || d2 > 2.0f * k2) {
    agent.set_is_stopped(false);
    EnemyManager::MoveAgentOnLink(e, player + Vector3{0, 1.75f, 0});
    if (e.animator && agent.speed() > 0) {
      e.animator->SetFloat(Enemy::kMoveSpeedId, std::max(0.2f, agent.velocity().magnitude() / agent.speed()));
    }
    state.speed = 0;
  } else if (d2 >= k2) {
    agent.set_is_stopped(true);
    state.speed = 0;
  } else {
    const Vector3 away = Horizontal(here - player).normalized();
    // A step is free when navmesh lies within 1 unit of its end and no navmesh edge cuts the
    // straight way there.
    auto free = [&](Vector3 candidate) {
      NavMeshHit sample;
      NavMeshHit path;
      return NavMesh::SamplePosition(candidate, sample, 1.0f, area_mask) &&
             !NavMesh::Raycast(here, candidate, path, area_mask);
    };
    bool found = false;
    Vector3 point = here + away * 4.0f;
    if (free(point)) {
      found = true;
    } else {
      // Sweeps from straight away to 110 degrees in steps of 10 on the current side, then on the
      // other. The side that worked is kept in state, so the enemy goes on round an obstacle the
      // same way next frame; when both fail, the two flips bring back the starting side.
      for (int pass = 0; pass < 2 && !found; ++pass) {
        for (int deg = 0; deg <= 110 && !found; deg += 10) {
          const float signed_deg = state.side ? static_cast<float>(deg) : -static_cast<float>(deg);
          point = here + Quaternion::AngleAxis(signed_deg, Vector3{0, 1, 0}) * away;
          found = free(point);
        }
        if (!found) state.side = !state.side;
      }
    }
    if (found) {
      // Speeds up by 10 units per second each second, to at most 10, so full speed takes one
      // second of unbroken retreat. Leaving the band or finding no step starts it again from 0.
      state.speed = std::min(state.speed + 10.0f * dt, 10.0f);
      agent.Move(Horizontal(point - here).normalized() * dt * state.speed);
    } else {
      state.speed = 0;
    }
  }
  RotateTowardsPlayer(e, dt, 120.0f, 0.0f);
}

// True only in the call that sets a new target; false both while the enemy is still on its way and
// when 30 random tries found no navmesh. It only chooses the point, and moving there is up to the
// caller.
bool EnemyBehaviour::PickWanderPoint(Ref<Enemy> enemy, int area_mask, Vector3& target, bool& started) {
  if (!enemy) return false;
  const Vector3 here = RootOf(*enemy).position();
  // Arrival means within about 0.9 units of the target (squared 0.8). The first call skips this
  // check, since target holds nothing useful yet.
  if (started && (here - target).sqr_magnitude() > 0.8f) return false;
  started = true;
  for (int n = 0; n < 30; ++n) {
    const float angle = static_cast<float>(engine::Random::Range(0, 360));
    const float distance = static_cast<float>(engine::Random::Range(5, 20));
    const Vector3 candidate = here + Quaternion::AngleAxis(angle, Vector3{0, 1, 0}) * Vector3{0, 0, distance};
    NavMeshHit sample;
    if (NavMesh::SamplePosition(candidate, sample, 1.0f, area_mask)) {
      target = candidate;
      return true;
    }
  }
  return false;
}

// Puts back everything an earlier life of a pooled enemy may have left changed. The kind's own
// OnInit runs first, so values it gives the corpse time and the dissolve fields are overwritten
// here.
void StandardEnemyBehaviour::Init(Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  OnInit(enemy);
  e.corpse_time = 6.0f;
  e.dissolve_edge = 0;
  e.dissolve_amount = 0;
  if (e.body_renderer) {
    if (engine::Material* m = e.body_renderer->material().get()) {
      m->SetFloat(kDissolveAmount, 0.0f);
      m->SetFloat(kDissolveEdge, 0.5f);
    }
    if (e.kind_id != kEnemyOrbitBeam && e.kind_id != kEnemyVolleyTurret) {
      const int layer = engine::LayerMask::NameToLayer(EnemyManager::kEnemyLayer3);
      // The layer is set on every spawn because OnDeath moves the body to the blocker layer. A
      // negative number means the name is unknown, and the old layer then stays.
      if (layer >= 0) e.body_renderer->game_object()->set_layer(layer);
    }
  }
  if (e.kind_id != kKindWithoutQueueBar && GameHooks::enemy_bar_opened != nullptr) GameHooks::enemy_bar_opened(e);
  Player* player = LivePlayer();
  HudView* hud = player != nullptr ? player->hud_view() : nullptr;
  if (e.kind_id != kEnemyGate && hud != nullptr && hud->HasMinimap()) {
    // A pooled enemy comes back many times; each life holds one marker, not one more each time.
    if (e.minimap_target) hud->RemoveMinimapTarget(e.minimap_target);
    e.minimap_target = hud->AddMinimapTarget(0, e.root ? e.root : e.transform());
  }
  // OnDeath switched these off; without this a reused enemy could not be touched through them.
  for (const Ref<engine::Collider>& c : colliders) {
    if (c) c->set_enabled(true);
  }
  AttachLinkZone(enemy);
}

void StandardEnemyBehaviour::AttachLinkZone(Ref<Enemy> enemy) {
  const Player* player = LivePlayer();
  if (!enemy || player == nullptr || player->link_item_count <= 0 || !PooledSpawner::instance) return;
  Ref<engine::GameObject> zone;
  const Ref<engine::Transform> body = enemy->root ? enemy->root : enemy->transform();
  // The spawner fills in both the zone and link_zone_handle, and the handle is what OnDeath later
  // gives back.
  if (!PooledSpawner::instance->SpawnPooled(std::string(AreaHitZone::kSharedZone), body->position(), {}, 1.0f, zone,
                                            link_zone_handle, false) ||
      !zone) {
    return;
  }
  link_zone = zone->GetComponent<AreaHitZone>();
  if (link_zone) {
    // The zone was the oldest of a full pool: its earlier owner loses its link.
    if (const Ref<Enemy> earlier = link_zone->owner; earlier && earlier != enemy) {
      // Only a link that still points to this very zone is cleared, so an earlier owner that has
      // since taken another zone keeps it.
      if (auto* standard = dynamic_cast<StandardEnemyBehaviour*>(earlier->behaviour.get());
          standard != nullptr && standard->link_zone == link_zone) {
        standard->link_zone = {};
        standard->link_zone_handle = {};
      }
    }
    link_zone->owner = enemy;
  }
  // Activated last, so the zone already has its new owner when it starts to work.
  zone->SetActive(true);
}

AreaHitZone* StandardEnemyBehaviour::OwnLinkZone(const Enemy& enemy) const {
  return link_zone && link_zone->owner.get() == &enemy ? link_zone.get() : nullptr;
}

// The reverse of Init: hides the gauge, starts the death animation, resets the corpse and dissolve
// values, and takes the enemy out of collision and movement before releasing its link zone.
void StandardEnemyBehaviour::OnDeath(Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  e.HideHealthGauge();
  if (link_zone && PooledSpawner::instance) {
    PooledSpawner::instance->ReturnToPool(std::string(AreaHitZone::kSharedZone), link_zone_handle);
  }
  if (e.animator) e.animator->SetBool(kDeathFlag, true);
  e.corpse_time = 6.0f;
  e.dissolve_edge = 0;
  e.dissolve_amount = 0;
  if (e.body_renderer) {
    const int layer = engine::LayerMask::NameToLayer(EnemyManager::kBlockerLayer);
    if (layer >= 0) e.body_renderer->game_object()->set_layer(layer);
  }
  // This one kind gets no common death effect here; the others show it at their effect point, or
  // at their own position without one.
  if (e.kind_id != kEnemyBurstingExploder) {
    if (death_effect_point) {
      PooledSpawner::SpawnAt(std::string(kDeathEffect), death_effect_point->position(), death_effect_point);
    } else {
      PooledSpawner::SpawnAt(std::string(kDeathEffect), e.transform()->position());
    }
  }
  for (const Ref<engine::Collider>& c : colliders) {
    if (c) c->set_enabled(false);
  }
  if (e.agent && e.agent->is_on_nav_mesh()) e.agent->set_is_stopped(true);
  RunModifiers::NotifyModifierOwners(16);
  // A full pool hands the oldest zone to a newer enemy: only a zone still this enemy's goes.
  if (link_zone && link_zone->owner == enemy) {
    link_zone->owner = {};
    link_zone->game_object()->SetActive(false);
  }
  // Cleared even when the zone has gone to another enemy, so the next life does not start with a
  // stale link.
  link_zone = {};
}

}  // namespace game
