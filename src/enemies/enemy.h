#pragma once
// The pooled enemy, the hit volumes that lead to it and the enemy's projectiles.
#include "engine/engine.h"

namespace game {

class Enemy : public engine::Behaviour {
 public:
  float speed_multiplier = 1;  // back to 1 when the enemy is taken from its pool again
};

// A collider part of an enemy; hits and zones reach the enemy through it.
class EnemyHitbox : public engine::Behaviour {
 public:
  engine::Ref<Enemy> enemy;
};

class EnemyProjectile : public engine::Behaviour {
 public:
  float speed_factor = 1;
};

}  // namespace game
