#include "src/hud/ui_selection_helper.h"

#include "engine/core/component_registry.h"
#include "engine/ui/event_system.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"

namespace game {

const engine::FieldTable<UISelectionHelper> UISelectionHelper::fields{{"remembered", &UISelectionHelper::remembered}};
ENGINE_COMPONENT(UISelectionHelper);

void UISelectionHelper::SelectUIObject(engine::Ref<engine::GameObject> object) {
  remembered = object;
  if (auto events = engine::EventSystem::current()) events->SetSelectedGameObject(object);
}

void UISelectionHelper::PlayClickSound() {
  if (GameState::sound_player) GameState::sound_player->PlaySound(kClickSound);
}

}  // namespace game
