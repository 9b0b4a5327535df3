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
    {"kind_modifiers", &EnemyManager::kind_modifiers},
    {"stage_item_flag", &EnemyManager::stage_item_flag},
    {"pulse_duration_base", &EnemyManager::pulse_duration_base},
    {"pulse_interval", &EnemyManager::pulse_interval},
};
ENGINE_COMPONENT(EnemyManager);

}  // namespace game
