#pragma once
// What the enemies read of the arena scene's registry of points (src/arena/level_points.h), which
// sits above them with the arena: the free spots they move to, the agility zones and the screen-edge
// arrows of nearby enemies. The registry is this view; Current() is the one GameState.level_points
// holds.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game {

class NearbyEnemyArrows;

class LevelPointsView : public engine::Behaviour {
 public:
  using TransformList = std::vector<engine::Ref<engine::Transform>>;

  TransformList free_spot_points;      // MoveToFreeSpot and PickDistantFreeSpot; sizes free_spot_scratch
  TransformList free_spot_candidates;  // FindFreeSpot walks between them
  TransformList enemy_manager_hook;    // the agility zones the enemy update reads (variant B)
  engine::Ref<NearbyEnemyArrows> enemy_list_watcher;  // the screen-edge arrows of nearby enemies
  std::vector<engine::Vector3> free_spot_scratch;

  // The scene's registry (GameState.level_points), or null; the arena installs the lookup.
  static inline LevelPointsView* (*current)() = nullptr;
  static LevelPointsView* Current() { return current != nullptr ? current() : nullptr; }
};

}  // namespace game
