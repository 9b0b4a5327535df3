#pragma once
// Watches one enemy: the first time it is hurt, the linked respawner wakes (its active flag is
// raised) and the watcher's own object is hidden, which ends its watch.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace game {

class Enemy;
class EnemyRespawner;

class DamageWakeTrigger : public engine::Behaviour {
 public:
  engine::Ref<Enemy> watched;
  engine::Ref<EnemyRespawner> target;

  // The watched enemy starts unhurt.
  void Start() override;
  void Update() override;

  static const engine::FieldTable<DamageWakeTrigger> fields;
};

}  // namespace game
