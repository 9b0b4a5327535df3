#pragma once
// The registry of an arena scene's points: the free spots enemies walk between and the arena's
// enemy spawner. Published in GameState.level_points when it wakes.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game {

class ArenaEnemySpawner;
class NearbyEnemyArrows;

class LevelPoints : public engine::Behaviour {
 public:
  std::vector<engine::Vector3> free_spot_candidates;  // the spots FindFreeSpot walks between
  std::vector<engine::Vector3> free_spot_points;      // the spots PickDistantFreeSpot and MoveToFreeSpot use
  std::vector<engine::Vector3> free_spot_scratch;     // reused by PickDistantFreeSpot
  engine::Ref<ArenaEnemySpawner> arena_spawner;
  // --- Read by the enemy update ---
  std::vector<engine::Ref<engine::Transform>> enemy_manager_hook;  // the agility zones (variant B)
  engine::Ref<NearbyEnemyArrows> enemy_list_watcher;  // the screen-edge arrows of nearby enemies

  void Awake() override;

  static const engine::FieldTable<LevelPoints> fields;
};

}  // namespace game
