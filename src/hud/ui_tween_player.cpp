#include "src/hud/ui_tween_player.h"

#include "engine/core/component_registry.h"

namespace game {

ENGINE_COMPONENT(UiTweenPlayer);

}  // namespace game
