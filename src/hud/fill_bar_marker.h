#pragma once
// A UI image filled to a fraction, with a marker object riding on the fill's moving edge.
#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/ui/graphic.h"

namespace game {

// The edge the fill grows from.
enum class FillDirection : int { LeftToRight = 0, RightToLeft = 1, TopToBottom = 2, BottomToTop = 3 };
ENGINE_ENUM(FillDirection, LeftToRight, RightToLeft, TopToBottom, BottomToTop);

class FillBarMarker : public engine::Behaviour {
 public:
  float barWidth = 0.0f;   // width of the marker's parent rect, taken at start
  float barHeight = 0.0f;  // height of the marker's parent rect, taken at start
  engine::Ref<engine::Transform> marker;
  engine::Ref<engine::Image> fillImage;
  FillDirection direction = FillDirection::LeftToRight;
  bool ready = false;  // SetFill does nothing before Start

  void Start() override;
  // The fill amount and the marker on its edge; nothing before Start.
  void SetFill(float fill);
  // The marker position SetFill would set (its other coordinates kept).
  engine::Vector3 GetMarkerPosition(float fill) const;

  static const engine::FieldTable<FillBarMarker> fields;
};

}  // namespace game
