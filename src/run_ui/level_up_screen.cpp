#include "src/run_ui/level_up_screen.h"

#include "engine/core/component_registry.h"

namespace game {

void LevelUpScreen::GenerateChoices(bool /*fresh*/, bool /*auto_pick*/) {}

ENGINE_COMPONENT(LevelUpScreen);

}  // namespace game
