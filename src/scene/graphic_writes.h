#pragma once
// Writes to UI graphics and rects that leave them alone when they already hold the value: every
// write asks for a new mesh (or a new layout of the rect) at the frame's end, and much of the UI is
// set every frame, mostly to what it already shows. Compared bit for bit, so that a signed zero or
// a NaN is written as before.
#include <array>
#include <bit>
#include <cstdint>

#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game::graphic_writes {

template <class T>
bool SameBits(const T& a, const T& b) {
  using Bits = std::array<std::uint32_t, sizeof(T) / sizeof(std::uint32_t)>;
  static_assert(sizeof(T) % sizeof(std::uint32_t) == 0);
  return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
}

// The image keeps the fill clamped to [0, 1]: the clamped value is what is compared.
inline void SetFill(engine::Image& image, float fill) {
  if (!SameBits(engine::Mathf::Clamp01(fill), image.fill_amount())) image.set_fill_amount(fill);
}
inline void SetColor(engine::Graphic& graphic, engine::Color color) {
  if (!SameBits(color, graphic.color())) graphic.set_color(color);
}
inline void SetLocalPosition(engine::Transform& t, engine::Vector3 position) {
  if (!SameBits(position, t.local_position())) t.set_local_position(position);
}
inline void SetLocalScale(engine::Transform& t, engine::Vector3 scale) {
  if (!SameBits(scale, t.local_scale())) t.set_local_scale(scale);
}
inline void SetSizeDelta(engine::RectTransform& rect, engine::Vector2 size) {
  if (!SameBits(size, rect.size_delta())) rect.set_size_delta(size);
}
// Each anchor on its own: one that differs is written even when the other holds.
inline void SetAnchors(engine::RectTransform& rect, engine::Vector2 min, engine::Vector2 max) {
  if (!SameBits(min, rect.anchor_min())) rect.set_anchor_min(min);
  if (!SameBits(max, rect.anchor_max())) rect.set_anchor_max(max);
}

}  // namespace game::graphic_writes
