#include "src/hud/tutorial_popup.h"

#include "engine/core/component_registry.h"

namespace game {

ENGINE_COMPONENT(TutorialPopup);

}  // namespace game
