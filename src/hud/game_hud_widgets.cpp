// The HUD's widgets as the folders below the HUD feed them: the slot indicators, the status
// gauges and the minimap, each left alone when the HUD has none.
#include <memory>

#include "engine/core/game_object.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/hud/minimap_controller.h"

namespace game {

void GameHud::SetSlotIndicatorActive(int group, bool active) {
  const engine::Ref<engine::GameObject>& indicator = group == 2 ? weaponIndicatorA : weaponIndicatorB;
  if (indicator) indicator->SetActive(active);
}

void GameHud::SetGauge(int key, int icon_id, int mode, float value, float max_value) {
  if (HudGaugeBar* bar = gaugeBar.get()) bar->SetGauge(key, icon_id, mode, value, max_value);
}

void GameHud::SetGaugeTimed(int key, float value, int icon_id, int mode) {
  if (HudGaugeBar* bar = gaugeBar.get()) bar->SetGaugeTimed(key, value, icon_id, mode);
}

void GameHud::SetGaugeFill(int key, float value, int icon_id) {
  if (HudGaugeBar* bar = gaugeBar.get()) bar->SetGaugeFill(key, value, icon_id);
}

void GameHud::HideGauge(int key) {
  if (HudGaugeBar* bar = gaugeBar.get()) bar->HideGauge(key);
}

bool GameHud::HasMinimap() const { return static_cast<bool>(minimap); }

float GameHud::MinimapViewRadiusSq() const { return minimap ? minimap->view_radius_sq : 0.0f; }

std::shared_ptr<MinimapTarget> GameHud::AddMinimapTarget(int icon_kind, engine::Ref<engine::Transform> target) {
  return minimap ? minimap->AddTarget(icon_kind, target) : nullptr;
}

void GameHud::RemoveMinimapTarget(const std::shared_ptr<MinimapTarget>& record) {
  if (minimap) minimap->RemoveTarget(record);
}

}  // namespace game
