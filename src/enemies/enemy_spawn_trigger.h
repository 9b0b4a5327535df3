#pragma once
// A level trigger volume that spawns its list of enemy kinds ahead of the player: every entry once
// when the player walks in, or each entry on its own timer while the zone is open, until the
// player leaves through its far side (world +z). Escalation levels re-arm every trigger the game
// manager lists and shorten its delays. Time is the player's run clock, so a paused run stands the
// timers still.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "src/enemies/enemy_manager.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

struct EnemySpawnEntry {
  int kind = 0;
  float delay = 0;
  static const engine::FieldTable<EnemySpawnEntry> fields;
};

class EnemySpawnTrigger : public engine::Behaviour {
 public:
  static constexpr float kSpawnDepth = 35.0f;
  static constexpr int kKeptKind = 18;  // never replaced under kModRandomSpawnKinds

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
  // One entry's spawn, once or twice (kModDoubleSpawnChance), unless the wave-mode cap is reached.
  void SpawnEntry(int kind, int index);

  static const engine::FieldTable<EnemySpawnTrigger> fields;

 private:
  // The player's clock the timers run on.
  static float Clock();
};

}  // namespace game
