#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"

namespace engine {

namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float MinOf(const Rect& r, int axis) { return axis == 0 ? r.x_min() : r.y_min(); }
float SizeOf(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }
}  // namespace

void ScrollRect::Awake() { ui_detail::EnsureRectTransform(*game_object()); }

Ref<RectTransform> ScrollRect::viewport() const {
  return viewport_ ? viewport_ : transform().As<RectTransform>();
}

bool ScrollRect::Bounds(Rect& content, Rect& view) const {
  Ref<RectTransform> vp = viewport();
  if (!content_ || !vp) return false;
  RectTransformAccess::PushChain(*content_);
  RectTransformAccess::PushChain(*vp);
  view = vp->rect();
  Rect cr = content_->rect();
  Vector3 a = vp->InverseTransformPoint(content_->TransformPoint(Vector3{cr.x_min(), cr.y_min(), 0}));
  Vector3 b = vp->InverseTransformPoint(content_->TransformPoint(Vector3{cr.x_max(), cr.y_max(), 0}));
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  content = Rect{x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
  return true;
}

Vector2 ScrollRect::normalized_position() const {
  Rect content, view;
  if (!Bounds(content, view)) return Vector2{0, 0};
  float out[2];
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = SizeOf(content, axis) - SizeOf(view, axis);
    if (hidden <= 0 || std::fabs(hidden) < 1e-5f) {
      out[axis] = MinOf(view, axis) > MinOf(content, axis) ? 1.0f : 0.0f;
    } else {
      out[axis] = (MinOf(view, axis) - MinOf(content, axis)) / hidden;
    }
  }
  return Vector2{out[0], out[1]};
}

void ScrollRect::set_normalized_position(Vector2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  Rect content, view;
  if (!Bounds(content, view)) return;
  float hidden = SizeOf(content, axis) - SizeOf(view, axis);
  float content_min = MinOf(view, axis) - value * hidden;
  Vector2 ap = content_->anchored_position();
  float target = Axis(ap, axis) + content_min - MinOf(content, axis);
  if (std::fabs(Axis(ap, axis) - target) > 0.01f) {
    if (axis == 0) {
      ap.x = target;
      velocity_.x = 0;
    } else {
      ap.y = target;
      velocity_.y = 0;
    }
    content_->set_anchored_position(ap);
  }
}

const FieldTable<ScrollRect> ScrollRect::fields{{"content", &ScrollRect::content_},
                                                {"viewport", &ScrollRect::viewport_}};

}  // namespace engine
