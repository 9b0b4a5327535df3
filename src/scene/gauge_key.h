#pragma once
// A HUD status gauge's key: an icon id (what almost every caller uses, so one status has one gauge
// whatever code shows it) or a world object that keys its own gauge (one for each such object,
// whatever icon it shows). The default key is null.

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "src/core/ids.h"

namespace game {

struct GaugeKey {
  int icon = -1;
  engine::Ref<engine::Object> object;

  GaugeKey() = default;
  GaugeKey(int icon_id) : icon(icon_id) {}  // NOLINT: an icon id is a key
  GaugeKey(IconId icon_id) : icon(static_cast<int>(icon_id)) {}  // NOLINT
  GaugeKey(engine::Ref<engine::Object> o) : object(o) {}  // NOLINT
  bool is_null() const { return icon < 0 && !object; }
  bool operator==(const GaugeKey& other) const { return icon == other.icon && object == other.object; }
};

}  // namespace game
