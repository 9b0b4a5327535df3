#include "src/hud/game_hud.h"

#include <string>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/hud/minimap_controller.h"

namespace game {

const engine::FieldTable<GameHud> GameHud::fields{{"minimap", &GameHud::minimap},
                                                  {"hud_group_root", &GameHud::hud_group_root},
                                                  {"hud_widgets", &GameHud::hud_widgets},
                                                  {"crosshair_behaviour", &GameHud::crosshair_behaviour},
                                                  {"scene_counter_frame", &GameHud::scene_counter_frame},
                                                  {"scene_counter_text", &GameHud::scene_counter_text},
                                                  {"versionText", &GameHud::versionText},
                                                  {"tipText", &GameHud::tipText},
                                                  {"pausePanel", &GameHud::pausePanel},
                                                  {"pauseMainPage", &GameHud::pauseMainPage},
                                                  {"pauseSubPage", &GameHud::pauseSubPage},
                                                  {"pausePageB", &GameHud::pausePageB},
                                                  {"pausePageA", &GameHud::pausePageA},
                                                  {"pauseHelpPage", &GameHud::pauseHelpPage},
                                                  {"menuInput", &GameHud::menuInput},
                                                  {"group_slot_indicators", &GameHud::group_slot_indicators},
                                                  {"status_gauges", &GameHud::status_gauges},
                                                  {"shield_objects", &GameHud::shield_objects},
                                                  {"boss_bar", &GameHud::boss_bar},
                                                  {"end_panel", &GameHud::end_panel},
                                                  {"run_summary", &GameHud::run_summary},
                                                  {"end_screen", &GameHud::end_screen},
                                                  {"intro_object", &GameHud::intro_object}};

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

void GameHud::HideHudGroup() { SetGroupShown(false); }
void GameHud::ShowHudGroup() { SetGroupShown(true); }

void GameHud::SetGroupShown(bool on) {
  if (hud_group_root) hud_group_root->SetActive(on);
  for (const auto& widget : hud_widgets) {
    if (widget) widget->game_object()->SetActive(on);
  }
}

void GameHud::OpenPauseMenu() {
  if (versionText) versionText->set_text(GameState::GetVersionString());
  if (tipText) {
    const bool variant_b = GameState::IsVariantB();
    tipText->game_object()->SetActive(variant_b);
    if (variant_b) {
      const int tip = engine::Random::Range(1, kTipCount + 1);
      Localization::SetText(tipText, std::string(kTipKeyPrefix) + std::to_string(tip));
    }
  }
  HideHudGroup();
  GameState::SaveGame(-1);
  if (menuInput) menuInput->set_enabled(true);
  if (pausePanel) pausePanel->SetActive(true);
  for (const auto& page : {pauseSubPage, pausePageB, pausePageA, pauseHelpPage}) {
    if (page) page->SetActive(false);
  }
  if (pauseMainPage) pauseMainPage->SetActive(true);
}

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
