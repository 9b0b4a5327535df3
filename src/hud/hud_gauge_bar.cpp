#include "src/hud/hud_gauge_bar.h"

#include <algorithm>

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<HudGaugeBar> HudGaugeBar::fields{};
ENGINE_COMPONENT(HudGaugeBar);

void HudGaugeBar::SetGauge(int key, int icon, int mode, float value, float maximum) {
  Gauge& g = gauges[key];
  g = Gauge{icon, mode, value, maximum, true};
}

void HudGaugeBar::SetGaugeTimed(int key, float value, int icon, int mode) {
  Gauge& g = gauges[key];
  g.icon = icon;
  g.mode = mode;
  g.value = std::max(value, 0.1f);
  if (g.maximum < g.value) g.maximum = g.value;
  g.shown = true;
}

void HudGaugeBar::SetGaugeFill(int key, float value, int icon) {
  Gauge& g = gauges[key];
  g.icon = icon;
  g.value = value;
  g.shown = true;
}

void HudGaugeBar::ShowIconGauge(int key, int icon) {
  Gauge& g = gauges[key];
  g.icon = icon;
  g.shown = true;
}

void HudGaugeBar::HideGauge(int key) {
  auto it = gauges.find(key);
  if (it != gauges.end()) it->second.shown = false;
}

bool HudGaugeBar::IsShown(int key) const {
  auto it = gauges.find(key);
  return it != gauges.end() && it->second.shown;
}

}  // namespace game
