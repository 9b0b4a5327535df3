#pragma once
// The HUD's status gauges: one gauge per key (an icon id), with its icon, display mode and value.
#include <map>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class HudGaugeBar : public engine::Behaviour {
 public:
  struct Gauge {
    int icon = 0;
    int mode = 0;
    float value = 0;
    float maximum = 0;
    bool shown = false;
  };
  std::map<int, Gauge> gauges;

  void SetGauge(int key, int icon, int mode, float value, float maximum);
  // Creates the key's gauge or sets its value, at least 0.1.
  void SetGaugeTimed(int key, float value, int icon, int mode);
  void SetGaugeFill(int key, float value, int icon);
  void ShowIconGauge(int key, int icon);
  void HideGauge(int key);
  // Whether the key's gauge is on show.
  bool IsShown(int key) const;

  static const engine::FieldTable<HudGaugeBar> fields;
};

}  // namespace game
