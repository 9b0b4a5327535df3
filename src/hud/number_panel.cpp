/*
 * Turns each number passed to Show into a line of text, appends it to a log and forwards the
 * number to an optional service. The last number, the companion value and the instance are static,
 * so they outlive the panel and the scene load in Start.
 */
#include "src/hud/number_panel.h"

#include "engine/core/component_registry.h"
#include "engine/core/scene_manager.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"

namespace game {

const engine::FieldTable<NumberPanel> NumberPanel::fields{
    {"lineText", &NumberPanel::lineText}, {"modeText", &NumberPanel::modeText}, {"logText", &NumberPanel::logText},
    {"randomMode", &NumberPanel::randomMode}, {"numberService", &NumberPanel::numberService}};
const engine::MessageTable<NumberPanel> NumberPanel::messages{{"Show", &NumberPanel::Show}};
ENGINE_COMPONENT(NumberPanel);
ENGINE_COMPONENT(NumberPanelService);

namespace {
void SetText(const engine::Ref<engine::TMP_Text>& t, std::string_view value) {
  if (t) t->set_text(value);
}
}  // namespace

void NumberPanel::Start() {
  SetText(logText, "");
  SetText(modeText, randomMode ? kRandomModeText : kGivenModeText);
  SetText(lineText, "");
  instance = engine::Ref<NumberPanel>(this);
  GameState::AttachStorageHook();
  engine::SceneManager::LoadScene(kNextScene);
}

void NumberPanel::ShowNumber(int n) {
  lastNumber = n;
  // The companion value is not redrawn here, so the line repeats the last one drawn, or 0.
  if (numberService) numberService->ReceiveNumber(std::to_string(n));
  Refresh();
}

void NumberPanel::ShowRandom(int n) {
  lastNumber = n;
  data.value = engine::Random::Range(1, kRandomMax);
  Refresh();
  if (numberService) numberService->ReceivePair(std::to_string(n), std::to_string(n));
}

void NumberPanel::Show(int n) {
  if (randomMode) ShowRandom(n);
  else ShowNumber(n);
}

void NumberPanel::Refresh() {
  // In random mode, 7 with a drawn 412 reads "R 7 / 412".
  std::string line(randomMode ? kRandomPrefix : kGivenPrefix);
  line += std::to_string(lastNumber);
  line += kMiddle;
  line += std::to_string(data.value);
  SetText(lineText, line);
  // The separator goes first, so the log opens with an empty line.
  if (logText) logText->set_text(logText->text() + std::string(kSeparator) + line);
}

}  // namespace game
