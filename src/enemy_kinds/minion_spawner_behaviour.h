#pragma once
// An enemy that never attacks by itself: it roams between the level's patrol spots and, every
// spawn interval of roaming time, brings out one minion at its anchor with a twentieth of its own
// maximum health. It never tracks its minions; they outlive it.
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class MinionSpawnerBehaviour : public StandardEnemyBehaviour {
 public:
  static constexpr int kMinionKind = 59;
  static constexpr float kMinionHealthShare = 0.05f;
  static constexpr int kRememberedSpots = 5;

  float spawn_interval = 0;  // seconds of roaming between two minions
  // The patrol memory, kept across the pooled enemy's lives.
  std::vector<engine::Vector3> visited_spots;
  int visited_count = 0;
  engine::Vector3 current_spot{0, 0, 0};
  bool initialized = false;
  float spawn_timer = 0;  // roaming time gathered toward the next minion

  void Tick(engine::Ref<Enemy> enemy) override;
  void Init(engine::Ref<Enemy> enemy) override;

  static const engine::FieldTable<MinionSpawnerBehaviour> fields;
};

}  // namespace game
