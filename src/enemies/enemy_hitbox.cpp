#include "src/enemies/enemy.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace game {

const engine::FieldTable<Enemy> Enemy::fields{{"speed_multiplier", &Enemy::speed_multiplier}, {"health", &Enemy::health}};
const engine::FieldTable<EnemyHitbox> EnemyHitbox::fields{{"enemy", &EnemyHitbox::enemy}};
ENGINE_COMPONENT(Enemy);
ENGINE_COMPONENT(EnemyHitbox);

bool EnemyHitbox::TakeHit(engine::Ref<WeaponBase> /*weapon*/, float damage, bool /*continuous*/,
                          bool /*allow_area_effects*/, float /*stagger*/, bool /*ignore_weak_spot*/,
                          bool /*no_burst_mark*/, int /*damage_kind*/, bool /*apply_knockback*/,
                          engine::Vector3 /*knockback_source*/, engine::Vector3 /*source_position*/,
                          bool /*critical*/) {
  if (!enemy || enemy->health <= 0) return false;
  enemy->health -= damage;
  return enemy->health <= 0;
}

}  // namespace game
