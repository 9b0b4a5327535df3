#pragma once
// A level trigger volume that spawns its list of enemy kinds ahead of the player: every entry once
// on entry, or each entry on its own timer while the zone is open, until the player leaves through
// its far side (world +z). It can tell the game mode's charge object that the player came in, and
// arm it when the zone closes. Timers run on the player's run clock, so they stand when it stands.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "src/enemies/enemy_manager.h"

namespace game {

struct EnemySpawnEntry {
  int kind = 0;
  float delay = 0;
  static const engine::FieldTable<EnemySpawnEntry> fields;
};

class EnemySpawnTrigger : public engine::Behaviour {
 public:
  static constexpr float kSpawnDepth = 35.0f;  // how far ahead of the player the entries appear

  engine::Color gizmo_color{1, 0, 0, 0.3f};
  engine::Ref<EnemyManager> enemy_manager;
  std::vector<EnemySpawnEntry> entries;
  bool spawn_on_enter = false;
  bool notify_on_enter = false;
  bool arm_on_exit = false;
  std::vector<float> next_spawn_times;
  bool repeating = false;
  bool player_inside = false;  // set on entry; a trigger spawns again only once it is cleared

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
  // One spawn of the entry at index (two on a double-spawn roll); nothing while the live-enemy
  // limit of a wave mode is reached.
  void SpawnEntry(int kind, int index);

  static const engine::FieldTable<EnemySpawnTrigger> fields;
};

}  // namespace game
