#pragma once
// The spawner nest: a stationary enemy that settles on one of the level's nest points and, after
// standing there for 10 s of arena time, releases one enemy of kind 49 on every even second of
// arena time until it is killed. While it lives the arena spawner chooses no further nest.
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class SpawnerNestBehaviour : public StandardEnemyBehaviour {
 public:
  static constexpr int kReleasedKind = 49;
  static constexpr float kQuietSeconds = 10.0f;
  static constexpr float kUnset = -1.0f;
  static constexpr int kModeValue = 3;  // the enemy's mode value in kNestModeKind

  bool placed = false;
  engine::Ref<engine::Transform> releasePoint;
  float startTime = kUnset;  // the arena loop time at Init; unset before it and after death

  void Init(engine::Ref<Enemy> enemy) override;
  void Tick(engine::Ref<Enemy> enemy) override;
  void OnDeath(engine::Ref<Enemy> enemy) override;

  static const engine::FieldTable<SpawnerNestBehaviour> fields;
};

}  // namespace game
