#include "src/arena/level_enemy_registrar.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"

namespace game {

const engine::FieldTable<LevelEnemyRegistrar> LevelEnemyRegistrar::fields{
    {"placed_enemies", &LevelEnemyRegistrar::placed_enemies}};
ENGINE_COMPONENT(LevelEnemyRegistrar);

void LevelEnemyRegistrar::Awake() { engine::NavMesh::set_avoidance_prediction_time(0.5f); }

void LevelEnemyRegistrar::Update() {
  if (registered) return;
  EnemyManager* em = GameState::enemy_manager.get();
  if (em == nullptr) return;
  for (const engine::Ref<engine::Component>& placed : placed_enemies) {
    const engine::Ref<Enemy> enemy = placed ? placed->GetComponent<Enemy>() : engine::Ref<Enemy>{};
    if (!enemy) continue;
    enemy->root = enemy->transform();
    enemy->scene_part = true;
    // The live count is of spawned enemies: a scene's enemy was never counted in, so its death
    // must not be counted out (the field-cleared test would fire early or never).
    enemy->death_counted = true;
    if (std::find(em->live_enemies.begin(), em->live_enemies.end(), enemy) == em->live_enemies.end())
      em->live_enemies.push_back(enemy);
  }
  registered = true;
}

}  // namespace game
