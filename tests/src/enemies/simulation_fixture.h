#pragma once
// The enemy framework's level in miniature, stepped frame by frame through the enemy manager's
// update: enemies built in code stay where they are put unless a test lets them move.
#include <cmath>

#include "tests/src/enemies/enemy_fixture.h"

namespace game::testing {

class SimulationTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    Step();  // the manager's Start makes its lists before any enemy is added
  }
  // An enemy that neither chases nor drifts (it stands in line with the player) and shows no
  // damage numbers (the level has no number prefab).
  engine::Ref<Enemy> StillEnemy(engine::Vector3 at = {0, 0, 10}, int kind = kKind, int tier = 0) {
    engine::Ref<Enemy> e = MakeEnemy(kind, tier, at);
    e->free_move_factor = 0;
    e->show_damage_numbers = false;
    return e;
  }
  // Steps whole frames for about `seconds` of game time.
  void Seconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0f))); }
};

}  // namespace game::testing
