#pragma once
// The pooled enemy, the hit volumes that lead to it and the enemy's projectiles.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace game {

class WeaponBase;

class Enemy : public engine::Behaviour {
 public:
  float speed_multiplier = 1;  // back to 1 when the enemy is taken from its pool again
  float health = 0;

  // --- The least of the timed immobilisation that the run's effects apply ---
  float immobilize_timer = 0;
  float immobilize_value = 0;
  void ApplyImmobilize(float duration, float value) {
    immobilize_timer = duration;
    immobilize_value = value;
  }

  static const engine::FieldTable<Enemy> fields;
};

// A collider part of an enemy; hits and zones reach the enemy through it.
class EnemyHitbox : public engine::Behaviour {
 public:
  engine::Ref<Enemy> enemy;

  // Applies a hit to the owning enemy; true when this hit killed it. A plain hit passes no weapon
  // and leaves the rest at its defaults.
  bool TakeHit(engine::Ref<WeaponBase> weapon, float damage, bool continuous = false, bool allow_area_effects = true,
               float stagger = 0, bool ignore_weak_spot = false, bool no_burst_mark = false, int damage_kind = 0,
               bool apply_knockback = false, engine::Vector3 knockback_source = {0, 0, 0},
               engine::Vector3 source_position = {0, 0, 0}, bool critical = false);

  static const engine::FieldTable<EnemyHitbox> fields;
};

class EnemyProjectile : public engine::Behaviour {
 public:
  float speed_factor = 1;
};

}  // namespace game
