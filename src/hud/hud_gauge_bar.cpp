#include "src/hud/hud_gauge_bar.h"

#include "engine/core/component_registry.h"

namespace game {

void HudGaugeBar::SetGauge(int key, int icon, int mode, float value, float maximum) {
  gauges[key] = HudGauge{icon, mode, value, maximum, false};
}

void HudGaugeBar::SetGaugeTimed(int key, float value, int icon, int mode) {
  auto it = gauges.find(key);
  if (it == gauges.end()) {
    gauges[key] = HudGauge{icon, mode, value, 1.0f, false};
    return;
  }
  it->second.value = value;
  it->second.hidden = false;
}

void HudGaugeBar::ShowIconGauge(int key, int icon) {
  HudGauge& g = gauges[key];
  g.icon = icon;
  g.value = 1.0f;
  g.hidden = false;
}

void HudGaugeBar::IncrementGauge(int key, int icon) {
  auto it = gauges.find(key);
  if (it == gauges.end() || it->second.hidden) {
    gauges[key] = HudGauge{icon, 1, 1.0f, 1.0f, false};
    return;
  }
  it->second.value += 1.0f;
}

void HudGaugeBar::DecrementGauge(int key) {
  auto it = gauges.find(key);
  if (it == gauges.end()) return;
  it->second.value -= 1.0f;
  if (it->second.value <= 0.0f) it->second.hidden = true;
}

void HudGaugeBar::HideGauge(int key) {
  auto it = gauges.find(key);
  if (it != gauges.end()) it->second.hidden = true;
}

const HudGauge* HudGaugeBar::Find(int key) const {
  auto it = gauges.find(key);
  return it == gauges.end() ? nullptr : &it->second;
}

bool HudGaugeBar::IsShown(int key) const {
  const HudGauge* g = Find(key);
  return g != nullptr && !g->hidden;
}

int HudGaugeBar::GetGaugeIconIndex(int stat_key, float value) {
  switch (stat_key) {
    case 3: return value > 0.0f ? 3 : 2;
    case 7: return 11;
    case 37: return 12;
    case 65: return 19;
    case 66: return 20;
    case 73: return 21;
    case 89: return 22;
    default: return 0;
  }
}

ENGINE_COMPONENT(HudGaugeBar);
const engine::FieldTable<HudGaugeBar> HudGaugeBar::fields{};

}  // namespace game
