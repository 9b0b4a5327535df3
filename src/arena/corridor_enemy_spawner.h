#pragma once
// A trigger volume laid along a corridor: once the player is in, it keeps bringing enemies 35
// units ahead of his progress along its forward axis, at whole-number lateral offsets within the
// lane, steered out of the listed obstacles' footprints. Standing still still brings them: every
// entry's progress grows with time as well.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {
class Collider;
}

namespace game {

class EnemyManager;

// One spawn stream: a kind, and the progress between two of its spawns.
struct CorridorSpawnEntry {
  int kind = 0;
  float spacing = 0;

  static const engine::FieldTable<CorridorSpawnEntry> fields;
};

class CorridorEnemySpawner : public engine::Behaviour {
 public:
  static constexpr float kAhead = 35.0f;
  static constexpr int kLaneHalfWidth = 9;

  std::vector<float> progress_threshold;  // per entry: the spacing, copied at the entry
  std::vector<float> time_bonus;          // per entry: progress added by time since its last spawn
  bool active = false;
  bool entered = false;
  engine::Color gizmo_color{1, 0.5f, 0, 0.3f};
  engine::Ref<EnemyManager> enemy_manager;
  std::vector<CorridorSpawnEntry> entries;
  std::vector<engine::Ref<engine::Component>> obstacles;  // footprints the spawn points avoid
  bool spawn_on_enter = false;  // the first entry spawns at once at the entry
  std::vector<float> last_spawn_progress;
  float scan_progress = 0;
  float player_progress = 0;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
  // The player's distance from the volume's centre along its forward axis.
  float Progress() const;
  void SpawnAhead(int kind);

  static const engine::FieldTable<CorridorEnemySpawner> fields;
};

}  // namespace game
