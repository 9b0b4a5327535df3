/*
 * Walks an enemy between roam points and leaves pickups on the way. While actionState is 0, Tick
 * gets a target from ChooseDestination, moves the agent and runs the drop timer; on arrival it
 * sets actionState to 1, which halts Tick until the animation event calls EndAction. If no roam
 * point qualifies, Tick takes a free-spot walk and tries the roam points again on the next tick.
 */
#include "src/enemy_kinds/roaming_dropper_behaviour.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics_query.h"
#include "src/arena/level_points.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<RoamingDropperBehaviour> RoamingDropperBehaviour::fields{
    StandardEnemyBehaviour::fields, {{"dropPoint", &RoamingDropperBehaviour::dropPoint}}};
const engine::MessageTable<RoamingDropperBehaviour> RoamingDropperBehaviour::messages{
    {"EndAction", &RoamingDropperBehaviour::EndAction}};
ENGINE_COMPONENT(RoamingDropperBehaviour);

void RoamingDropperBehaviour::Init(engine::Ref<Enemy> enemy) {
  StandardEnemyBehaviour::Init(enemy);
  // Filled once; the remembered spots and their count carry over into later lives.
  if (spotHistory.empty()) spotHistory.assign(5, Vector3{0, 0, 0});
  if (enemy) {
    if (engine::NavMeshAgent* agent = enemy->agent.get()) agent->set_avoidance_priority(4);
  }
  actionState = 0;
  hasDestination = false;
  destinationIndex = -1;
  previousIndex = -1;
  // At zero the first walking tick drops a pickup at once.
  dropTimer = 0;
  // A mesh without the named area leaves every area open rather than shifting by -1.
  const int area = engine::NavMesh::GetAreaFromName(kWalkArea);
  // The mask has one bit per area: index 0 gives 1, index 3 gives 8.
  areaMask = area >= 0 ? 1 << area : engine::NavMesh::AllAreas;
}

// Picks the nearest usable roam point, measured in a straight line rather than along the path. On
// failure it returns false and leaves the current destination fields as they were. An unbroken
// round needs at least three usable points, since two of them can be excluded.
bool RoamingDropperBehaviour::ChooseDestination(Enemy& enemy) {
  const LevelPoints* points = GameState::level_points.get();
  if (points == nullptr) return false;
  const Vector3 here = melee_kit::BodyOf(enemy).position();
  float best = -1;
  int best_index = -1;
  Vector3 best_point{0, 0, 0};
  const int n = static_cast<int>(points->roam_points.size());
  for (int i = 0; i < n; ++i) {
    const engine::Transform* entry = points->roam_points[static_cast<std::size_t>(i)].get();
    // The nearest point would be the one it stands at: the last two destinations are left out, so
    // that it walks on round the arena instead of acting on one spot or between two.
    if (entry == nullptr || i == destinationIndex || i == previousIndex) continue;
    engine::RaycastHit hit;
    // The ray starts 5 units above the point and is 200 long, so it finds ground down to 195 units
    // below it.
    if (!engine::Physics::Raycast(entry->position() + Vector3{0, kProbeLift, 0}, Vector3{0, -1, 0}, hit, 200.0f,
                                  EnemyManager::ground_mask())) {
      continue;
    }
    engine::NavMeshHit on_mesh;
    // Ground more than 1.5 units from the permitted mesh is rejected, as the agent could not walk
    // there.
    if (!engine::NavMesh::SamplePosition(hit.point, on_mesh, 1.5f, areaMask)) continue;
    const float d = (hit.point - here).sqr_magnitude();
    if (best_index < 0 || d < best) {
      best = d;
      best_index = i;
      best_point = hit.point;
    }
  }
  if (best_index < 0) return false;
  // Shifts the memory by one: after points 2 and 5, choosing 7 stores 5 and 7, and 2 may be chosen
  // again.
  previousIndex = destinationIndex;
  destinationIndex = best_index;
  destination = best_point;
  hasDestination = true;
  return true;
}

void RoamingDropperBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy || actionState != 0) return;
  Enemy& e = *enemy;
  if (!hasDestination && !ChooseDestination(e)) {
    FindFreeSpot(enemy, spotHistory, spotCount, spotTarget);
    return;
  }
  engine::NavMeshAgent* agent = e.agent.get();
  // The speed check prevents a division by zero. Moving at 2 with a speed of 4 gives 0.5, and a
  // standing agent still gives 0.1.
  if (e.animator && agent != nullptr && agent->speed() > 0) {
    e.animator->SetFloat(Enemy::kMoveSpeedId, std::max(0.1f, agent->velocity().magnitude() / agent->speed()));
  }
  EnemyManager::MoveAgentOnLink(e, destination);
  dropTimer -= engine::Time::delta_time();
  if (dropTimer <= 0) {
    // Restarted even when there is no pool or drop point, so a missing one does not cause a new
    // attempt every frame.
    dropTimer = kDropInterval;
    if (PoolManager* pools = GameState::pool_manager.get(); pools != nullptr && dropPoint) {
      pools->GetPooled(kDropPickupKind, dropPoint->position(), engine::Quaternion::identity());
    }
  }
  // While a path is still being computed the remaining distance says nothing about the new
  // destination, so arrival is not judged yet.
  if (agent != nullptr && agent->is_on_nav_mesh() && !agent->path_pending() &&
      agent->IsRemainingDistanceBelow(kArrivalDistance)) {
    agent->set_is_stopped(true);
    // Removes the leftover speed, so the enemy does not slide on during its action.
    agent->set_velocity(Vector3{0, 0, 0});
    if (e.animator) e.animator->SetTrigger(kActionTrigger);
    actionState = 1;
    // Makes the first Tick after EndAction choose a new destination.
    hasDestination = false;
  }
}

void RoamingDropperBehaviour::EndAction() {
  actionState = 0;
  if (owner) melee_kit::ResumeAgent(*owner);
}

}  // namespace game
