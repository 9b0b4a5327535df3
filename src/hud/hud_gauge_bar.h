#pragma once
// The owner of the run's status gauges: an in-run row and its mirror on the pause page, keyed
// alike. Gameplay code shows, counts, times and hides statuses through it; a gauge is created on
// the first use of its key and afterwards only shown and hidden.
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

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

// Gauges by key, in the order their keys first came: a flat list with room for every status a run
// shows (the icon table's and a few keyed by world objects), so that a status shown for the first
// time mid-run allocates nothing. A run shows a few dozen keys: a scan finds one as fast as a hash.
class GaugeMap {
 public:
  using value_type = std::pair<GaugeKey, engine::Ref<HudGauge>>;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;
  static constexpr std::size_t kRoom = 96;  // 3 KiB a list

  GaugeMap() { entries_.reserve(kRoom); }
  iterator find(const GaugeKey& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first == key) return it;
    return entries_.end();
  }
  const_iterator find(const GaugeKey& key) const { return const_cast<GaugeMap*>(this)->find(key); }
  // The key's gauge, a null one added for a new key.
  engine::Ref<HudGauge>& operator[](const GaugeKey& key) {
    auto it = find(key);
    if (it != entries_.end()) return it->second;
    return entries_.emplace_back(key, engine::Ref<HudGauge>{}).second;
  }
  const engine::Ref<HudGauge>& at(const GaugeKey& key) const {
    auto it = find(key);
    if (it == entries_.end()) throw std::out_of_range("no gauge of this key");
    return it->second;
  }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t count(const GaugeKey& key) const { return find(key) != entries_.end() ? 1 : 0; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<value_type> entries_;
};

class HudGaugeBar : public engine::Behaviour {
 public:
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
