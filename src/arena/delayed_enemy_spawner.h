#pragma once
// A level script that brings one enemy into the level after a delay: it makes the enemy from its
// prefab where it stands, hands it to the enemy manager and removes itself.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class DelayedEnemySpawner : public engine::Behaviour {
 public:
  float elapsed = 0;
  float delay = 5.0f;
  engine::Ref<engine::GameObject> enemy_prefab;

  void Update() override;

  static const engine::FieldTable<DelayedEnemySpawner> fields;
};

}  // namespace game
