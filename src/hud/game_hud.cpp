#include "src/hud/game_hud.h"

#include "src/hud/minimap_controller.h"

namespace game {

const engine::FieldTable<GameHud> GameHud::fields{{"minimap", &GameHud::minimap}};
ENGINE_COMPONENT(GameHud);

}  // namespace game
