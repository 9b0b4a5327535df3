#pragma once
// The arena's enemy spawner: it counts the enemies of its groups alive and marks the stages whose
// enemies drop special experience.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class ArenaEnemySpawner : public engine::Behaviour {
 public:
  int alive_count = 0;        // enemies of the spawner's groups alive
  bool special_flag = false;  // variant B: kills drop one special experience pickup

  // One of the spawner's enemies died.
  void OnSpawnedEnemyDied() { alive_count -= 1; }

  static const engine::FieldTable<ArenaEnemySpawner> fields;
};

}  // namespace game
