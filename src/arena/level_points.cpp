#include "src/arena/level_points.h"

#include "engine/core/component_registry.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/core/game_state.h"
#include "src/hud/nearby_enemy_arrows.h"

namespace game {

const engine::FieldTable<LevelPoints> LevelPoints::fields{
    {"free_spot_candidates", &LevelPoints::free_spot_candidates},
    {"free_spot_points", &LevelPoints::free_spot_points},
    {"arena_spawner", &LevelPoints::arena_spawner},
    {"enemy_manager_hook", &LevelPoints::enemy_manager_hook},
    {"enemy_list_watcher", &LevelPoints::enemy_list_watcher},
};
ENGINE_COMPONENT(LevelPoints);

void LevelPoints::Awake() { GameState::level_points = engine::Ref<LevelPoints>(this); }

}  // namespace game
