#pragma once
// The owner of the run's status gauges: an in-run row and its mirror on the pause page, keyed
// alike. Gameplay code shows, counts, times and hides statuses through it; a gauge is created on
// the first use of its key and afterwards only shown and hidden.
#include <cstddef>
#include <functional>
#include <unordered_map>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/core/ids.h"
#include "src/scene/gauge_key.h"

namespace game {

class HudGauge;
class IconTable;

class HudGaugeBar : public engine::Behaviour {
 public:
  using GaugeMap = std::unordered_map<GaugeKey, engine::Ref<HudGauge>, GaugeKeyHash>;

  GaugeMap mainGauges;    // the in-run row
  GaugeMap mirrorGauges;  // the pause-page row; always the same keys
  engine::Ref<HudGauge> gaugePrefab;
  engine::Ref<engine::Transform> mainParent;
  engine::Ref<engine::Transform> mirrorParent;
  engine::Ref<IconTable> iconTable;

  // Creates the pair, or sets up the existing gauges (the mirror without a refresh).
  void SetGauge(const GaugeKey& key, int icon_id, int mode, float value, float max_value);
  // A plain icon of value 1.
  void ShowIconGauge(const GaugeKey& key, int icon_id);
  // A stack counter: created at 1, then raised by 1.
  void IncrementGauge(const GaugeKey& key, int icon_id);
  void DecrementGauge(const GaugeKey& key);
  void SetGaugeTimed(const GaugeKey& key, float value, int icon_id, int mode);
  void SetGaugeFill(const GaugeKey& key, float value, int icon_id);
  // Down to the hidden level; a gauge at exactly -1 is left alone.
  void HideGauge(const GaugeKey& key);
  // The pause-page row takes the in-run row's values.
  void SyncMirror();

  // The icon a timed run modifier of the stat key shows; 0 = none.
  static int GetGaugeIconIndex(int stat_key, float value);

  static const engine::FieldTable<HudGaugeBar> fields;

 private:
  engine::Ref<HudGauge> Main(const GaugeKey& key) const;
  void CreatePair(const GaugeKey& key, int icon_id, int mode, float value, float max_value);
};

}  // namespace game
