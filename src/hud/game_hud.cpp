#include "src/hud/game_hud.h"

#include <string>

#include "src/hud/minimap_controller.h"

namespace game {

const engine::FieldTable<GameHud> GameHud::fields{{"minimap", &GameHud::minimap},
                                                  {"hud_group_root", &GameHud::hud_group_root},
                                                  {"hud_widgets", &GameHud::hud_widgets},
                                                  {"crosshair_behaviour", &GameHud::crosshair_behaviour},
                                                  {"scene_counter_frame", &GameHud::scene_counter_frame},
                                                  {"scene_counter_text", &GameHud::scene_counter_text}};

void GameHud::SetGroupEnabled(bool on) {
  if (crosshair_behaviour) crosshair_behaviour->set_enabled(on);
  for (std::size_t i = 0; i < hud_widgets.size(); ++i) {
    if (!hud_widgets[i]) {
      engine::Debug::LogError("game hud: HUD widget " + std::to_string(i) + " is not set");
      continue;
    }
    hud_widgets[i]->set_enabled(on);
  }
}

void GameHud::EnableHudGroup() { SetGroupEnabled(true); }
void GameHud::DisableHudGroup() { SetGroupEnabled(false); }

void GameHud::ShowSceneCounterFrame() {
  if (scene_counter_frame) scene_counter_frame->SetActive(true);
}

void GameHud::ShowSceneCounter(int value) {
  if (!scene_counter_text) return;
  scene_counter_text->game_object()->SetActive(true);
  scene_counter_text->set_text(std::to_string(value));
}

ENGINE_COMPONENT(GameHud);

}  // namespace game
