#pragma once
// The pooled enemy, the hit volumes that lead to it and the enemy's projectiles.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "src/enemies/enemy_hitbox.h"

namespace game {

class WeaponBase;

class Enemy : public engine::Behaviour {
 public:
  float speed_multiplier = 1;  // back to 1 when the enemy is taken from its pool again
  float health = 0;

  // --- Read and written by the weapons' target searches, rays and area damage ---
  engine::Ref<engine::Transform> aim_point;  // where weapons aim and measure; null: the enemy itself
  bool can_take_hits = true;
  bool is_inactive = false;
  int spawn_id = -1;
  int kind_id = 0;
  int tier = 0;  // 5 boss, 6 elite
  float max_health = 0;
  bool is_heavy = false;
  bool resists_execute = false;
  float execute_cooldown = 0;
  int area_hit_id = 0;       // the last area query that struck the enemy
  bool ray_collected = false;  // held by one ray's resolution only
  int ray_collect_index = 0;
  // Kinds 8, 10 and 19.
  bool IsSpecialKind() const { return kind_id == 8 || kind_id == 10 || kind_id == 19; }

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

  // --- The weapons' hit entry and what their rays read ---
  float damage_multiplier = 1;  // 1.5 or more: a weak spot
  bool ignore_hits = false;     // refuses every hit and stops rays without taking damage
  std::string hit_effect;       // pooled effect of a ray hit on this hitbox
  // One hit from a record; true when it killed the enemy.
  virtual bool TakeHit(const HitInfo& hit);
  // The execute hit on an enemy that resists instant kills; nothing while its cooldown runs.
  void Execute(float cooldown);

  static const engine::FieldTable<EnemyHitbox> fields;
};

class EnemyProjectile : public engine::Behaviour {
 public:
  float speed_factor = 1;
};

}  // namespace game
