#include "src/arena/arena_enemy_spawner.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<ArenaEnemySpawner> ArenaEnemySpawner::fields{
    {"alive_count", &ArenaEnemySpawner::alive_count}, {"special_flag", &ArenaEnemySpawner::special_flag}};
ENGINE_COMPONENT(ArenaEnemySpawner);

}  // namespace game
