#include "src/scene/scene_layer.h"

#include "src/core/process_state.h"
#include "src/run/run_layer.h"
#include "src/scene/damage_direction_arrows.h"
#include "src/scene/inventory_screen.h"
#include "src/scene/nearby_enemy_arrows.h"
#include "src/scene/pooled_spawner.h"

namespace game {

namespace {

// The scene's single objects and the arrows' and inventory screen's widget lists.
void ResetSceneLayer() {
  PooledSpawner::instance = {};
  DamageDirectionArrows::arrows = {};
  DamageDirectionArrows::liveCount = 0;
  DamageDirectionArrows::ready = false;
  NearbyEnemyArrows::arrows.clear();
  InventoryScreen::ResetStatics();
}

}  // namespace

void RegisterSceneLayer() {
  RegisterRunLayer();
  AddProcessReset(&ResetSceneLayer);
}

}  // namespace game
