#include "src/arena/level_points.h"

#include "engine/core/component_registry.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/core/game_state.h"

namespace game {

const engine::FieldTable<LevelPoints> LevelPoints::fields{
    {"free_spot_candidates", &LevelPoints::free_spot_candidates},
    {"free_spot_points", &LevelPoints::free_spot_points},
    {"arena_spawner", &LevelPoints::arena_spawner},
    {"shop_stations", &LevelPoints::shop_stations},
};
ENGINE_COMPONENT(LevelPoints);

void LevelPoints::Awake() { GameState::level_points = engine::Ref<LevelPoints>(this); }

}  // namespace game
