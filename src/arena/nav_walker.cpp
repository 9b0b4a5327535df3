/*
 * Start looks up the agent on the same object; until it has found one, SetTarget drops
 * destinations silently.
 */
#include "src/arena/nav_walker.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

const engine::FieldTable<NavWalker> NavWalker::fields{{"mode", &NavWalker::mode}};
ENGINE_COMPONENT(NavWalker);

void NavWalker::Start() {
  agent = game_object()->GetComponent<engine::NavMeshAgent>();
  // Taken once; it does not follow the agent as it moves.
  if (agent) ahead_point = agent->transform()->position() + agent->transform()->forward() * 20.0f;
}

void NavWalker::SetTarget(engine::Vector3 position) {
  if ((mode == 2 || mode == 3) && agent) agent->SetDestination(position);
}

}  // namespace game
