#include "src/scene/scene_layer.h"

#include <cstddef>

#include "src/core/process_state.h"
#include "src/run/run_layer.h"
#include "src/scene/damage_direction_arrows.h"
#include "src/scene/inventory_screen.h"
#include "src/scene/nearby_enemy_arrows.h"
#include "src/scene/player.h"
#include "src/scene/pooled_spawner.h"

namespace game {

namespace {

// The scene's single objects, the player's statics and the arrows' and inventory screen's widget
// lists. The player's statics live here, not in the player's layer, so that a program that links
// only the layers below the player starts them again too; the damage totals count one session's runs.
void ResetSceneLayer() {
  PooledSpawner::instance = {};
  Player::instance = {};
  Player::damage_dealt_total = 0.0;
  Player::damage_taken_total = 0.0;
  Player::damage_taken_by_kind.clear();
  // Room past the highest enemy kind id (130), so that the first hit credited to a kind allocates
  // nothing mid-run.
  constexpr std::size_t kKindTallyRoom = 256;
  Player::damage_taken_by_kind.reserve(kKindTallyRoom);
  Player::ClearHazardDamage();
  Player::showcase_switch = 0;
  Player::special_mode = 0;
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
