#pragma once
// The steps the brawler and the charger share: their agent set-up and the chase that turns to the
// player and tells when he can be struck.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class Enemy;
class EnemyBehaviour;

namespace chaser_steps {

// Agent acceleration 40, stopping distance 3, avoidance priority 1, auto-braking, radius 2; the
// attack object hidden, the enemy's behaviour flag set and the behaviour's colliders on.
void SetUp(EnemyBehaviour& behaviour, Enemy& enemy, engine::Ref<engine::GameObject> attack_object);
// One chase step: walks to the player, follows the speed, and in range turns to him; true when he
// stands in the box within 10 degrees of straight ahead and in sight.
bool ReachesPlayer(Enemy& enemy, engine::Ref<engine::Transform> attack_box, float range, float reach, float dt);

}  // namespace chaser_steps
}  // namespace game
