#pragma once
// The handle of one target registered on the run's minimap: what it tracks and the icon that shows
// it. Whoever registers a target keeps the record and hands it back when the target goes away; a
// record compares equal only to a record of the same four fields, so a record kept past its
// removal no longer matches the icon's next target.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace game {

// The icon kinds of the minimap's icon rows (the row index).
enum class MinimapIconKind : int {
  Enemy = 0,
  HealthPoint = 1,
  Chest = 2,
  Beacon = 4,
  ActivationPoint = 5,
  Item = 6,
};

struct MinimapTarget {
  int kind = 0;  // row of the icon kinds
  engine::Ref<engine::Transform> target_transform;
  engine::Ref<engine::Transform> icon_transform;
  engine::Ref<engine::SpriteRenderer> icon_renderer;

  friend bool operator==(const MinimapTarget&, const MinimapTarget&) = default;
  // The empty record stands for no target.
  bool empty() const { return *this == MinimapTarget{}; }
  explicit operator bool() const { return !empty(); }
};

}  // namespace game
