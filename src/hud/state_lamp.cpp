#include "src/hud/state_lamp.h"

#include "engine/core/component_registry.h"

namespace game {

ENGINE_COMPONENT(StateLamp);

}  // namespace game
