#pragma once
// A default arena (the wave arena unless a test names another) with no waves or timed spawns, and a
// player who stands still with his weapons off: the health he loses comes from the enemies a test
// places, counted by the kind that dealt it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "src/enemies/enemy.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/arena/arena_fixture.h"

namespace game::testing {

class KindsTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    ASSERT_TRUE(LoadArena(scene));
    spawner->waves.clear();  // only the enemies a test places
    spawner->level_type = 0;  // and no timed spawns
    SetSceneEnemiesAside();
    for (auto& row : player->weapons)
      for (auto& w : row)
        if (w) w->set_enabled(false);
    player->health = player->GetMaxHealth();
  }
  // The kind `distance` metres in front of the player, facing him, too sturdy to die of a touch.
  engine::Ref<Enemy> Spawn(int kind, float distance) {
    engine::Ref<Enemy> enemy = enemies->SpawnEnemy(kind, {0, 0, distance}, true, false, -1, false);
    if (enemy) enemy->health = enemy->max_health = 1e7f;
    return enemy;
  }
  float Taken() const { return player->GetMaxHealth() - player->health; }
  // Frames of a player kept at full health, for tests that outlast his life: his death would pause
  // the run. What he takes still counts by kind.
  bool StepUntilHealed(int max_frames, const std::function<bool()>& predicate) {
    return StepUntil(max_frames, [&] {
      player->health = player->GetMaxHealth();
      return predicate();
    });
  }
  void StepHealed(int frames) { StepUntilHealed(frames, [] { return false; }); }
  std::string scene = "stage_00";
  // What the player lost to the hits of enemies of the kind.
  float TakenFrom(int kind) const {
    const auto& by_kind = PlayerController::damage_taken_by_kind;
    return kind >= 0 && static_cast<std::size_t>(kind) < by_kind.size()
               ? static_cast<float>(by_kind[static_cast<std::size_t>(kind)])
               : 0.0f;
  }
  int Live(int kind) const {
    int n = 0;
    for (const engine::Ref<Enemy>& e : enemies->live_enemies)
      if (e && e->kind_id == kind && e->health > 0) ++n;
    return n;
  }
  static engine::Vector3 Body(const Enemy& e) { return e.root ? e.root->position() : e.transform()->position(); }
};

}  // namespace game::testing
