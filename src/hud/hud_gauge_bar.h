#pragma once
// The HUD's bar of small gauges: timed modifiers, revives held, periodic effects, status timers.
// Each gauge is keyed by an icon id (or an enemy kind) and keeps its icon, mode, value and maximum.
#include <map>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

struct HudGauge {
  int icon = 0;
  int mode = 0;  // 0 icon, 1 stack count, 3 periodic, 4 and 5 timers, 6 timed modifier
  float value = 0.0f;
  float maximum = 1.0f;
  bool hidden = false;
};

class HudGaugeBar : public engine::Behaviour {
 public:
  std::map<int, HudGauge> gauges;

  // Creates the gauge with that key or updates it.
  void SetGauge(int key, int icon, int mode, float value, float maximum);
  // Sets a gauge's value, creating it with maximum 1 when it is missing.
  void SetGaugeTimed(int key, float value, int icon, int mode);
  // An icon gauge of value 1.
  void ShowIconGauge(int key, int icon);
  // A stack count: a mode-1 gauge of value 1, or one more.
  void IncrementGauge(int key, int icon);
  void DecrementGauge(int key);
  void HideGauge(int key);
  // The gauge of the key, or null.
  const HudGauge* Find(int key) const;
  // True when the key has a gauge that is not hidden.
  bool IsShown(int key) const;
  // The HUD icon of a timed record of the stat key; 0 for none. Key 3 has one icon for a gain and
  // one for a loss.
  static int GetGaugeIconIndex(int stat_key, float value);

  static const engine::FieldTable<HudGaugeBar> fields;
};

}  // namespace game
