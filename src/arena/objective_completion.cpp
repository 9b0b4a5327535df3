/*
 * Guards each step on its own, so enemies are dismissed even without a game manager, and spawn
 * points are hidden last, on request.
 */
#include "src/arena/objective_completion.h"

#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy_manager.h"

namespace game {

void ObjectiveCompletion::Complete(bool close_spawn_points) {
  if (GameManager* gm = GameState::game_manager.get()) {
    // The countdown and the flag are set together, before the field is cleared.
    gm->victory_countdown = kStageEndDelay;
    gm->objective_done = true;
  }
  if (GameState::enemy_manager) EnemyManager::DismissAllEnemies();
  if (!close_spawn_points) return;
  const LevelPoints* points = GameState::level_points.get();
  if (points != nullptr && points->arena_spawner) points->arena_spawner->DeactivateAllPoints();
}

}  // namespace game
