#include "src/hud/tutorial_popup.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"

namespace game {

void TutorialPopup::Awake() {
  GameState::tutorial_popup = engine::Ref<TutorialPopup>(this);
  GameState::show_tutorials = false;
}

ENGINE_COMPONENT(TutorialPopup);

}  // namespace game
