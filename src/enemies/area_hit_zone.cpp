#include "src/enemies/area_hit_zone.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"

namespace game {

const engine::FieldTable<AreaHitZone> AreaHitZone::fields{};
ENGINE_COMPONENT(AreaHitZone);

namespace {

engine::Ref<Enemy> ZoneEnemyOf(const engine::Ref<engine::Collider>& other) {
  if (!other || !EnemyManager::IsEnemyObject(*other)) return {};
  const engine::Ref<EnemyHitbox> hitbox = other->GetComponent<EnemyHitbox>();
  return hitbox ? hitbox->owner : engine::Ref<Enemy>{};
}

}  // namespace

void AreaHitZone::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  const engine::Ref<Enemy> enemy = ZoneEnemyOf(other);
  if (enemy && std::find(enemies.begin(), enemies.end(), enemy) == enemies.end()) enemies.push_back(enemy);
}

void AreaHitZone::OnTriggerExit(engine::Ref<engine::Collider> other) {
  const engine::Ref<Enemy> enemy = ZoneEnemyOf(other);
  if (enemy) enemies.erase(std::remove(enemies.begin(), enemies.end(), enemy), enemies.end());
}

void AreaHitZone::DamageListedEnemies(float damage) {
  // A hit may kill and so change the list: the hits go to a copy.
  const std::vector<engine::Ref<Enemy>> listed = enemies;
  for (const engine::Ref<Enemy>& e : listed) {
    if (!e || !e->is_alive || e->is_inactive || !e->game_object()->active_in_hierarchy() || !e->main_hitbox) continue;
    HitInfo hit;
    hit.damage = damage;
    e->main_hitbox->TakeHit(hit);
  }
}

}  // namespace game
