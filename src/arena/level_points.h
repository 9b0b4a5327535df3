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

class LevelPoints : public engine::Behaviour {
 public:
  std::vector<engine::Vector3> free_spot_candidates;  // the spots FindFreeSpot walks between
  std::vector<engine::Vector3> free_spot_points;      // the spots PickDistantFreeSpot and MoveToFreeSpot use
  std::vector<engine::Vector3> free_spot_scratch;     // reused by PickDistantFreeSpot
  engine::Ref<ArenaEnemySpawner> arena_spawner;

  // --- Run shop stations (read by a station shop; may be empty) ---
  std::vector<engine::Ref<engine::Transform>> shop_stations;

  void Awake() override;

  static const engine::FieldTable<LevelPoints> fields;
};

}  // namespace game
