#pragma once
// A default arena emptied for one weapon kind: no timed spawns, no standing targets, the player
// holding that weapon alone (from its content prefab, at a level), and enemies placed where a test
// wants them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/object.h"
#include "src/arena/health_point_spawner.h"
#include "src/enemies/enemy.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/arena/arena_fixture.h"

namespace game::testing {

class KindArenaTest : public ArenaTest {
 protected:
  static constexpr float kToughEnemy = 5000.0f;  // more than a kind deals in a test's seconds

  bool LoadQuietArena(int seed = 5) {
    GameState::NewSaveData(0, 0);  // a new profile's options place the weapon models
    if (!LoadArena("stage_01", seed)) return false;
    spawner->set_enabled(false);
    SetSceneEnemiesAside();
    for (const engine::Ref<HealthPointSpawner>& points : engine::Object::FindObjectsOfType<HealthPointSpawner>())
      points->game_object()->SetActive(false);
    std::erase_if(enemies->live_enemies, [](const engine::Ref<Enemy>& e) {
      if (!e || e->kind_id != 0) return false;
      e->game_object()->SetActive(false);
      return true;
    });
    for (int g = 0; g < PlayerController::kGroupCount; ++g)
      while (player->group_count[static_cast<std::size_t>(g)] > 0 && player->RemoveWeapon(g, 0, true, true, false)) {
      }
    return true;
  }
  // The weapon as a level-up or the shop hands it over: from its prefab, set to the level.
  engine::Ref<WeaponBase> Hold(int weapon_id, int level) { return player->SpawnWeapon(weapon_id, level, false); }
  // The same, as the kind's class; none when the prefab holds another class.
  template <class W>
  engine::Ref<W> HoldAs(int level) {
    const engine::Ref<WeaponBase> held = Hold(W::kTypeId, level);
    return held ? engine::Ref<W>(dynamic_cast<W*>(held.get())) : engine::Ref<W>{};
  }
  // An enemy of the arena's first pool `ahead` metres in front of the player and `side` to his right.
  engine::Ref<Enemy> EnemyAt(float ahead, float side = 0.0f, float health = kToughEnemy) {
    const engine::Vector3 at = player->transform()->position();
    engine::Vector3 f = player->transform()->forward();
    f.y = 0;
    f = f.normalized();
    const engine::Vector3 right{f.z, 0, -f.x};
    return enemies->SpawnEnemy(enemies->enemy_pools.front().kind, at + f * ahead + right * side, true, false, health,
                               true);
  }
  // The view turns to the enemy's aim point, as the scripted player's aim does.
  void AimAt(const Enemy& enemy) {
    const engine::Vector3 d = WeaponBase::AimPointOf(enemy) - player->camera_transform->position();
    constexpr float kDegrees = 57.29578f;
    player->look_angles.y = std::atan2(d.x, d.z) * kDegrees;
    player->look_angles.x = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDegrees;
  }
  // Keeps the run going: level-up screens that a kill opens are closed again.
  void KeepPlaying() {
    if (player->paused) player->Resume();
  }
};

}  // namespace game::testing
