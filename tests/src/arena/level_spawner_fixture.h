#pragma once
// A default level with the arena spawner's timed spawns off, so that only the level objects under
// test bring enemies; its objects found by name, and frames played with the player kept alive.
#include <string>

#include "engine/core/object.h"
#include "tests/src/arena/arena_fixture.h"

namespace game::testing {

class LevelSpawnerTest : public ArenaTest {
 protected:
  bool Load(const std::string& scene) {
    if (!LoadArena(scene)) return false;
    spawner->spawn_timer = -1e9f;
    return true;
  }
  template <class T>
  static engine::Ref<T> Find(const std::string& name) {
    for (const engine::Ref<T>& c : engine::Object::FindObjectsOfType<T>())
      if (c->game_object()->name() == name) return c;
    return {};
  }
  // The run goes on: the player is kept alive and out of the screens that pause it.
  void Live() {
    player->health = 100;
    if (player->paused) player->Resume();
  }
  void Play(int frames) {
    for (int f = 0; f < frames; ++f) {
      Step();
      Live();
    }
  }
};

}  // namespace game::testing
