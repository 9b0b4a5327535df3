#include "src/hud/options_menu.h"

#include "engine/core/component_registry.h"

namespace game {

ENGINE_COMPONENT(OptionsMenu);

}  // namespace game
