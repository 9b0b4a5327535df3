#pragma once
// A level trigger volume that spawns its list of enemy kinds ahead of the player. Escalation
// levels re-arm every trigger the game manager lists and shorten its delays.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "src/enemies/enemy_manager.h"

namespace game {

struct EnemySpawnEntry {
  int kind = 0;
  float delay = 0;
  static const engine::FieldTable<EnemySpawnEntry> fields;
};

class EnemySpawnTrigger : public engine::Behaviour {
 public:
  engine::Ref<EnemyManager> enemy_manager;
  std::vector<EnemySpawnEntry> entries;
  bool spawn_on_enter = false;
  bool notify_on_enter = false;
  bool arm_on_exit = false;
  std::vector<float> next_spawn_times;
  bool repeating = false;
  bool player_inside = false;  // set on entry; a trigger spawns again only once it is cleared

  static const engine::FieldTable<EnemySpawnTrigger> fields;
};

}  // namespace game
