#pragma once
// A default arena with its spawner off and the player's own collider at hand, for the level objects
// that act on the player or on enemies placed by the test.
#include <string>

#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "tests/src/arena/arena_fixture.h"

namespace game::testing {

class LevelObjectTest : public ArenaTest {
 protected:
  static constexpr float kStandHeight = 1.75f;  // the player's root above the floor

  bool LoadQuietArena(const std::string& scene = "stage_01", int seed = 3) {
    if (!LoadArena(scene, seed)) return false;
    spawner->set_enabled(false);
    body = player->GetComponent<engine::Collider>();
    return static_cast<bool>(body);
  }

  void PlaceAt(engine::Vector3 p) { player->transform()->set_position({p.x, kStandHeight + p.y, p.z}); }

  // A standing enemy of the default content's basic prefab, with its health.
  engine::Ref<Enemy> StandingEnemy(engine::Vector3 at, float health) {
    engine::Ref<Enemy> e =
        engine::Object::Instantiate(engine::Resources::Load<Enemy>("prefabs/enemies/enemy_basic"));
    e->transform()->set_position(at);
    e->max_health = health;
    e->health = health;
    return e;
  }

  engine::Ref<engine::Collider> body;
};

}  // namespace game::testing
