/*
 * Sizes the object's own rect from the width it has when Start runs; a later change of size is not
 * followed.
 */
#include "src/hud/responsive_layout.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<ResponsiveLayout> ResponsiveLayout::fields{};
ENGINE_COMPONENT(ResponsiveLayout);

void ResponsiveLayout::Start() {
  rect = transform().As<engine::RectTransform>();
  if (!rect) return;
  if (rect->rect().width >= kMaxWidth) {
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, kMaxWidth);
    return;
  }
  // Anchors on the parent's opposite corners with zero offsets make the rect equal to the
  // parent's. A width of exactly 1920 has already taken the branch above.
  rect->set_anchor_min({0.0f, 0.0f});
  rect->set_anchor_max({1.0f, 1.0f});
  rect->set_pivot({0.5f, 0.5f});
  rect->set_offset_min({0.0f, 0.0f});
  rect->set_offset_max({0.0f, 0.0f});
}

}  // namespace game
