#include "src/run_ui/level_up_screen.h"

#include "engine/core/component_registry.h"

namespace game {

ENGINE_COMPONENT(LevelUpScreen);

}  // namespace game
