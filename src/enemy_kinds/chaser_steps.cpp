/*
 * Stateless helpers for chasing kinds: SetUp prepares an enemy at its initialisation, and
 * ReachesPlayer then runs as one chase step per tick, keeping nothing between calls.
 */
#include "src/enemy_kinds/chaser_steps.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game::chaser_steps {

void SetUp(EnemyBehaviour& behaviour, Enemy& enemy, engine::Ref<engine::GameObject> attack_object) {
  melee_kit::SetUpChaseAgent(enemy, 3, 1, 40);
  if (engine::NavMeshAgent* agent = enemy.agent.get()) agent->set_radius(2);
  if (attack_object) attack_object->SetActive(false);
  enemy.behaviour_flag = 1;
  for (const engine::Ref<engine::Collider>& c : behaviour.colliders) {
    if (c) c->set_enabled(true);
  }
}

bool ReachesPlayer(Enemy& enemy, engine::Ref<engine::Transform> attack_box, float range, float reach, float dt) {
  melee_kit::ChaseDestination(enemy);
  melee_kit::FollowSpeed(enemy, 0.2f);
  // Out of range the step ends here, with the destination and speed already updated but no turn
  // made.
  if (!melee_kit::InRange(enemy, range)) return false;
  // The facing and the box are measured before this frame's turn; the box only when the facing
  // lets an attack start.
  const float f = melee_kit::Facing(enemy);
  const bool inside = f > melee_kit::kFacingLimit && EnemyBehaviour::IsPlayerInsideBox(attack_box);
  EnemyBehaviour::RotateTowardsPlayer(enemy, dt, 120.0f, 0.0f);
  // The sight test is made only when the facing and box tests passed; the turn above happens
  // either way, so a failed attempt still improves the next one.
  return inside && melee_kit::SeesPlayer(enemy, reach);
}

}  // namespace game::chaser_steps
