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

}  // namespace game
