#pragma once
// The pooled base of everything enemies shoot. The enemy manager parks and hands out projectiles
// by their pool kind; their flight belongs to the projectile classes.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class EnemyProjectile : public engine::Behaviour {
 public:
  float speed_factor = 1;  // raised and lowered by the speed zones
  int pool_kind = 0;       // the projectile pool it belongs to

  static const engine::FieldTable<EnemyProjectile> fields;
};

}  // namespace game
