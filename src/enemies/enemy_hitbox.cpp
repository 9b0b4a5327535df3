#include "src/enemies/enemy.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace game {

const engine::FieldTable<Enemy> Enemy::fields{{"speed_multiplier", &Enemy::speed_multiplier},
                                              {"health", &Enemy::health},
                                              {"aim_point", &Enemy::aim_point},
                                              {"can_take_hits", &Enemy::can_take_hits},
                                              {"kind_id", &Enemy::kind_id},
                                              {"tier", &Enemy::tier},
                                              {"max_health", &Enemy::max_health},
                                              {"is_heavy", &Enemy::is_heavy},
                                              {"resists_execute", &Enemy::resists_execute}};
const engine::FieldTable<EnemyHitbox> EnemyHitbox::fields{{"enemy", &EnemyHitbox::enemy},
                                                          {"damage_multiplier", &EnemyHitbox::damage_multiplier},
                                                          {"ignore_hits", &EnemyHitbox::ignore_hits},
                                                          {"hit_effect", &EnemyHitbox::hit_effect}};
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

namespace game {

// --- The record form of a hit; the enemy's own hit rules join here ---
bool EnemyHitbox::TakeHit(const HitInfo& hit) {
  return TakeHit(hit.weapon, hit.damage, hit.continuous, hit.allow_area_effects, hit.stagger, hit.ignore_weak_spot,
                 hit.no_burst_mark, hit.damage_kind, hit.apply_knockback, hit.knockback_source, hit.source_position,
                 hit.critical);
}

void EnemyHitbox::Execute(float cooldown) {
  if (!enemy || enemy->execute_cooldown > 0) return;
  HitInfo hit;
  hit.damage = enemy->health;
  TakeHit(hit);
  enemy->execute_cooldown = cooldown;
}

}  // namespace game
