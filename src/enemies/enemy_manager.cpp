#include "src/enemies/enemy_manager.h"

#include "engine/core/component_registry.h"
#include "src/enemies/enemy.h"

namespace game {

const engine::FieldTable<EnemyKindEntry> EnemyKindEntry::fields{
    {"kind", &EnemyKindEntry::kind},
    {"corpse_prefab", &EnemyKindEntry::corpse_prefab},
};
const engine::FieldTable<EnemyManager> EnemyManager::fields{
    {"is_variant_b", &EnemyManager::is_variant_b},
    {"kind_table", &EnemyManager::kind_table},
};
ENGINE_COMPONENT(EnemyManager);

bool EnemyManager::IsEnemyObject(const engine::Collider& collider) {
  const engine::GameObject& go = *collider.game_object();
  return go.GetComponent<EnemyHitbox>() || go.GetComponent<Enemy>();
}

}  // namespace game
