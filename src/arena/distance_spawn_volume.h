#pragma once
// A trigger volume of the tunnel levels: while the player is inside and walks along its forward
// axis, each entry brings an enemy of its kind onto a tunnel wall ahead of him every time he has
// advanced by the entry's spacing since its last spawn. Each entry's drift grows with time, so the
// entries fire when he stands still too. The first entry may fire once at the first entry into the
// volume.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class EnemyManager;

struct WallSpawnEntry {
  int enemy_kind = 0;
  float spacing = 0;  // forward distance between two spawns of the entry

  static const engine::FieldTable<WallSpawnEntry> fields;
};

class DistanceSpawnVolume : public engine::Behaviour {
 public:
  std::vector<float> spacing_of;  // per entry: the spacing in force
  std::vector<float> drift;       // per entry: distance added by time since its last spawn
  bool active = false;
  bool inside = false;
  engine::Color gizmo_colour{1, 0, 0, 0.3f};
  engine::Ref<EnemyManager> enemy_manager;
  std::vector<WallSpawnEntry> entries;
  bool fire_first = false;       // the first entry fires once at the first entry into the volume
  std::vector<float> last_mark;  // per entry: the running value at its last spawn
  float running = 0;
  float forward_distance = 0;

  void Start() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
  void Update() override;
  void SpawnWallEnemy(int kind);

  static const engine::FieldTable<DistanceSpawnVolume> fields;

 private:
  // The player's distance from the volume along its forward axis.
  float PlayerDistance() const;
};

}  // namespace game
