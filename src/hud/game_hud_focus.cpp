// The HUD's selection of UI objects, for the focus hints of its screens.
#include "engine/ui/event_system.h"
#include "src/hud/game_hud.h"

namespace game {

void GameHud::SelectUIObject(engine::Ref<engine::GameObject> object) {
  engine::Ref<engine::EventSystem> events = engine::EventSystem::current();
  if (!events) return;
  events->SetSelectedGameObject(object);
  if (object) last_selected = object;
}

}  // namespace game
