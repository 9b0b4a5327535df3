#include "src/enemies/enemies_layer.h"

#include "src/core/process_state.h"
#include "src/enemies/enemy.h"
#include "src/scene/scene_layer.h"

namespace game {

namespace {

// Spawn ids seed each enemy's own draws, so a new runtime numbers its enemies from 1.
void ResetEnemiesLayer() { Enemy::next_spawn_id = 1; }

}  // namespace

void RegisterEnemiesLayer() {
  RegisterSceneLayer();
  AddProcessReset(&ResetEnemiesLayer);
}

}  // namespace game
