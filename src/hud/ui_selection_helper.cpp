#include "src/hud/ui_selection_helper.h"

#include "engine/core/component_registry.h"
#include "engine/ui/event_system.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"

namespace game {

const engine::FieldTable<UISelectionHelper> UISelectionHelper::fields{{"lastSelected", &UISelectionHelper::lastSelected}};
ENGINE_COMPONENT(UISelectionHelper);

void UISelectionHelper::SelectUIObject(engine::Ref<engine::GameObject> object) {
  engine::Ref<engine::EventSystem> events = engine::EventSystem::current();
  if (!events) return;
  events->SetSelectedGameObject(object);
  if (object) lastSelected = object;
}

void UISelectionHelper::PlayClickSound() {
  if (GameState::sound_player) GameState::sound_player->PlaySound(kUiClickSound, 0, 1.0f);
}

}  // namespace game
