#pragma once
// An enemy that wanders between the level's waypoints, speeds up and grows its trail over time, and
// leaves trail segments on the ground behind it. Every segment goes into the player's trail list;
// a segment burns a player who stands on it.
#include <string_view>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class TrailLayerBehaviour : public StandardEnemyBehaviour {
 public:
  static constexpr std::string_view kTrailLayer = "Trigger";
  static constexpr std::string_view kSpawnSound = "TrailLayerSpawn";
  static constexpr float kMaxGrowSize = 6.0f;

  engine::Ref<engine::GameObject> segmentPrefab;
  engine::Ref<engine::Transform> dropPoint;
  float growInterval = 10.0f;
  float speedStep = 0.5f;
  float startSize = 1.0f;
  float sizeStep = 0.5f;
  // --- Run-time ---
  engine::Vector3 lastDropPosition{0, 0, 0};
  float minDropDistanceSq = 2.0f;
  float growTimer = 0.0f;
  int trailLayerBit = 0;
  float segmentSize = 1.0f;
  std::vector<engine::Vector3> recentSpots;
  int recentSpotCount = 0;
  engine::Vector3 wanderGoal{0, 0, 0};
  bool initialised = false;

  void Init(engine::Ref<Enemy> enemy) override;
  void Tick(engine::Ref<Enemy> enemy) override;

  static const engine::FieldTable<TrailLayerBehaviour> fields;

 private:
  // A new segment, or the oldest one once the player's list is full.
  engine::Ref<engine::Transform> TakeSegment(engine::Vector3 at);
};

}  // namespace game
