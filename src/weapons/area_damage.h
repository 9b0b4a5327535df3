#pragma once
// Damage to every enemy in a sphere, once per enemy per call, through each enemy's hitbox.
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace game {

class Enemy;
class WeaponBase;
enum class DamageKind : int;

class AreaDamage {
 public:
  AreaDamage() = delete;

  // Hits every enemy whose hitbox lies in the sphere, except `exclude`, with `damage`.
  static void DamageInSphere(engine::Vector3 center, float radius, engine::Ref<WeaponBase> weapon, float damage,
                             bool allow_area_effects, bool knockback, engine::Ref<Enemy> exclude,
                             engine::Vector3 source, DamageKind damage_kind, bool critical);
};

}  // namespace game
