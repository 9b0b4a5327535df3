#pragma once
// Caps a panel at 1920 units wide, or stretches a narrower one over its parent, once at start.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

class ResponsiveLayout : public engine::Behaviour {
 public:
  static constexpr float kMaxWidth = 1920.0f;

  engine::Ref<engine::RectTransform> rect;  // its own, taken at start

  void Start() override;

  static const engine::FieldTable<ResponsiveLayout> fields;
};

}  // namespace game
