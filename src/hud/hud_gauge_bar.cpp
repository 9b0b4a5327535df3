/*
 * Keeps two gauges for each status key, one in the run's row and one in its mirror. The methods
 * that show a status look up the main gauge and, when there is none, go through SetGauge to create
 * the pair. For an existing gauge most changes touch and refresh only the main one; the mirror
 * catches up when SyncMirror runs.
 */
#include "src/hud/hud_gauge_bar.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "src/core/other_tables.h"
#include "src/hud/hud_gauge.h"

namespace game {

namespace {

// These have to agree with the mode numbers HudGauge branches on in ApplyIcon and Refresh.
constexpr int kIconMode = 0;
constexpr int kCounterMode = 1;
constexpr int kFractionMode = 2;

// A timer that overshoots to -0.02 is stored as 0.1, which hides it and keeps it clear of the -1
// HideGauge looks for.
float AtLeastHidden(float v) { return std::max(v, HudGauge::kHiddenValue); }

}  // namespace

const engine::FieldTable<HudGaugeBar> HudGaugeBar::fields{{"gaugePrefab", &HudGaugeBar::gaugePrefab},
                                                          {"mainParent", &HudGaugeBar::mainParent},
                                                          {"mirrorParent", &HudGaugeBar::mirrorParent},
                                                          {"iconTable", &HudGaugeBar::iconTable}};

// Uses find, as operator[] would add an entry for an unknown key. A null entry looks the same to
// callers as a missing one.
engine::Ref<HudGauge> HudGaugeBar::Main(const GaugeKey& key) const {
  auto it = mainGauges.find(key);
  return it == mainGauges.end() ? engine::Ref<HudGauge>{} : it->second;
}

void HudGaugeBar::CreatePair(const GaugeKey& key, int icon_id, int mode, float value, float max_value) {
  if (!gaugePrefab) return;
  auto main = engine::Object::Instantiate(gaugePrefab, mainParent, false);
  auto mirror = engine::Object::Instantiate(gaugePrefab, mirrorParent, false);
  if (main) {
    main->Setup(value, max_value, mode, icon_id, true);
    mainGauges[key] = main;
  }
  if (mirror) {
    // Not refreshed: its number, fill and visibility wait for SyncMirror.
    mirror->Setup(value, max_value, mode, icon_id, false);
    mirrorGauges[key] = mirror;
  }
}

void HudGaugeBar::SetGauge(const GaugeKey& key, int icon_id, int mode, float value, float max_value) {
  if (key.is_null()) return;
  auto main = Main(key);
  if (!main) {
    CreatePair(key, icon_id, mode, value, max_value);
    return;
  }
  main->Setup(value, max_value, mode, icon_id, true);
  if (auto it = mirrorGauges.find(key); it != mirrorGauges.end() && it->second) {
    it->second->Setup(value, max_value, mode, icon_id, false);
  }
}

void HudGaugeBar::ShowIconGauge(const GaugeKey& key, int icon_id) {
  if (key.is_null()) return;
  auto main = Main(key);
  if (!main) {
    SetGauge(key, icon_id, kIconMode, 1.0f, 1.0f);
    return;
  }
  // Already showing this icon, so repeated calls cost no refresh.
  if (main->value == 1.0f && main->iconId == icon_id) return;
  // Icon 0 keeps the icon the gauge has.
  if (icon_id != 0) {
    main->iconId = icon_id;
    main->ApplyIcon();
  }
  main->value = 1.0f;
  main->Refresh();
}

void HudGaugeBar::IncrementGauge(const GaugeKey& key, int icon_id) {
  if (key.is_null()) return;
  auto main = Main(key);
  if (!main) {
    SetGauge(key, icon_id, kCounterMode, 1.0f, 1.0f);
    return;
  }
  main->value += 1.0f;
  main->Refresh();
}

// No floor is needed: a counter at 1 drops to 0, which hides it, and the next increment brings it
// back at 1.
void HudGaugeBar::DecrementGauge(const GaugeKey& key) {
  auto main = Main(key);
  if (!main) return;
  main->value -= 1.0f;
  main->Refresh();
}

// The maximum of 1 applies only to a gauge created here. One set up earlier with maximum 10 and
// mode 5 fills to 0.4 for a value of 4.
void HudGaugeBar::SetGaugeTimed(const GaugeKey& key, float value, int icon_id, int mode) {
  if (key.is_null()) return;
  auto main = Main(key);
  if (!main) {
    SetGauge(key, icon_id, mode, value, 1.0f);
    return;
  }
  main->value = AtLeastHidden(value);
  main->Refresh();
}

void HudGaugeBar::SetGaugeFill(const GaugeKey& key, float value, int icon_id) {
  if (key.is_null()) return;
  auto main = Main(key);
  if (!main) {
    SetGauge(key, icon_id, kFractionMode, value, 1.0f);
    return;
  }
  main->value = AtLeastHidden(value);
  main->Refresh();
}

void HudGaugeBar::HideGauge(const GaugeKey& key) {
  auto main = Main(key);
  if (!main || main->value == -1.0f) return;
  // The gauge and its entry stay, so the next show reuses them.
  main->value = HudGauge::kHiddenValue;
  main->Refresh();
}

void HudGaugeBar::SyncMirror() {
  for (const auto& [key, main] : mainGauges) {
    auto it = mirrorGauges.find(key);
    if (!main || it == mirrorGauges.end() || !it->second) continue;
    // Only the value is copied: mode and maximum change here through Setup alone, which SetGauge
    // runs on both rows.
    it->second->value = AtLeastHidden(main->value);
    it->second->Refresh();
  }
}

int HudGaugeBar::GetGaugeIconIndex(int stat_key, float value) {
  switch (stat_key) {
    // The one key whose icon depends on the value: zero and below give 50.
    case 3: return value > 0.0f ? 31 : 50;
    case 7: return 32;
    case 10: return 45;
    case 13: return 43;
    case 14: return 46;
    case 18:
    case 89: return 47;
    case 23: return 44;
    case 37: return 29;
    case 43: return 52;
    case 66: return 28;
    case 73: return 30;
    case 132: return 49;
    case 137: return 48;
    case 168: return 51;
    default: return 0;
  }
}

ENGINE_COMPONENT(HudGaugeBar);

}  // namespace game
