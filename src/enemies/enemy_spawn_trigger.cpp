#include "src/enemies/enemy_spawn_trigger.h"

#include "engine/core/component_registry.h"

namespace game {

ENGINE_COMPONENT(EnemySpawnTrigger);

const engine::FieldTable<EnemySpawnEntry> EnemySpawnEntry::fields{{"kind", &EnemySpawnEntry::kind},
                                                                  {"delay", &EnemySpawnEntry::delay}};

const engine::FieldTable<EnemySpawnTrigger> EnemySpawnTrigger::fields{
    {"enemy_manager", &EnemySpawnTrigger::enemy_manager},
    {"entries", &EnemySpawnTrigger::entries},
    {"spawn_on_enter", &EnemySpawnTrigger::spawn_on_enter},
    {"notify_on_enter", &EnemySpawnTrigger::notify_on_enter},
    {"arm_on_exit", &EnemySpawnTrigger::arm_on_exit}};

}  // namespace game
