#include "src/hud/ui_selection_helper.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"

namespace game {

const engine::FieldTable<UISelectionHelper> UISelectionHelper::fields{{"eventSystem", &UISelectionHelper::eventSystem},
                                                                      {"lastSelected", &UISelectionHelper::lastSelected}};

void PlayUiSound(const char* name) {
  if (SoundPlayer* player = GameState::sound_player.get()) player->PlaySound(name, 0, 1.0f);
}

// An event system that the scene names is kept, so the order in which the scene's components wake
// (the event system becomes the current one only once it is enabled) does not matter.
void UISelectionHelper::Awake() {
  if (!eventSystem) eventSystem = engine::EventSystem::current();
}

void UISelectionHelper::SelectUIObject(engine::Ref<engine::GameObject> object) {
  if (object) {
    if (eventSystem) eventSystem->SetSelectedGameObject(object);
    lastSelected = object;
    return;
  }
  if (auto current = engine::EventSystem::current()) current->SetSelectedGameObject({});
}

void UISelectionHelper::PlayClickSound() { PlayUiSound(kUiClickSound); }
void UISelectionHelper::PlayHoverSound() { PlayUiSound(kUiHoverSound); }

ENGINE_COMPONENT(UISelectionHelper);

}  // namespace game
