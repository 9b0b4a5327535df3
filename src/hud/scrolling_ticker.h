#pragma once
// Scrolls a line of text that is wider than its viewport from right to left, round and round; a
// line that fits stands still.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

class ScrollingTicker : public engine::Behaviour {
 public:
  static constexpr float kSpeed = 50.0f;  // units per second of unscaled time

  engine::Ref<engine::RectTransform> content;   // the moving line
  engine::Ref<engine::RectTransform> viewport;  // the visible area

  void OnEnable() override;
  void Update() override;

  static const engine::FieldTable<ScrollingTicker> fields;
};

}  // namespace game
