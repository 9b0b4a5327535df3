#pragma once
// One arrow at the screen's edge towards a target object while the target is active and not
// roughly straight ahead.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace game {

class EdgeTargetArrow : public engine::Behaviour {
 public:
  // The arrow hides while the target lies within 30 degrees of straight ahead (90).
  static constexpr float kAheadLow = 60.0f;
  static constexpr float kAheadHigh = 120.0f;

  engine::Ref<engine::Transform> target;  // shown only while its object is active
  engine::Ref<engine::RectTransform> arrowRect;
  float lastAngle = 0.0f;  // degrees, from the last update

  void Update() override;

  static const engine::FieldTable<EdgeTargetArrow> fields;
};

}  // namespace game
