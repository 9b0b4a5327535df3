#pragma once
// Whether the collider that entered or left a level trigger is the player's.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "src/enemies/enemy_manager.h"

namespace game {

inline bool IsPlayerCollider(const engine::Ref<engine::Collider>& other) {
  return other && other->game_object()->CompareTag(EnemyManager::kPlayerTag);
}

}  // namespace game
