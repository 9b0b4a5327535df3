#pragma once
// A default arena loaded from the content, its player started by its own start-up, with the intro
// over and full health.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/math/random.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {

// The scene's component of type T on the object of that name (shown or hidden).
template <class T>
engine::Ref<T> Find(const std::string& name) {
  for (const engine::Ref<T>& c : engine::Object::FindObjectsOfType<T>(true))
    if (c->game_object()->name() == name) return c;
  return {};
}

class ArenaTest : public GameStateTest {
 protected:
  void TearDown() override {
    RunModifiers::DestroyCurrent();
    GameStateTest::TearDown();
  }

  // Loads the stage's scene after the first scene's tables; false when a part is missing.
  bool LoadArena(const std::string& scene, int seed = 3) {
    engine::Random::InitState(seed);
    engine::SceneManager::LoadScene("boot");
    Step();
    RunModifiers::CreateForRun();
    GameState::stats.game_variant = 0;
    GameState::stats.kills_by_kind.assign(135, 0);
    GameState::stats.kinds_killed.assign(135, 0);
    engine::SceneManager::LoadScene(scene);
    Step(2);  // the scene comes in at the end of the first frame; its Start pass runs in the second
    const auto players = engine::Object::FindObjectsOfType<PlayerController>();
    if (players.size() != 1 || !GameState::level_points || !GameState::enemy_manager) return false;
    player = players[0];
    if (GameState::player != player) return false;
    // The intro is over: the run goes on unpaused.
    player->cinematic = false;
    player->paused = false;
    player->pause_pending = false;
    player->Resume();
    player->health = 100;
    spawner = GameState::level_points->arena_spawner;
    enemies = GameState::enemy_manager;
    return static_cast<bool>(spawner);
  }

  // Takes the scene's own enemies (the destroy targets its registrar handed over) out of play, for
  // tests in which the enemies they place are the only ones.
  void SetSceneEnemiesAside() {
    std::erase_if(enemies->live_enemies, [](const engine::Ref<Enemy>& e) {
      if (!e || !e->scene_part) return false;
      e->game_object()->SetActive(false);
      return true;
    });
  }

  engine::Ref<PlayerController> player;
  engine::Ref<ArenaEnemySpawner> spawner;
  engine::Ref<EnemyManager> enemies;
};

}  // namespace game::testing
