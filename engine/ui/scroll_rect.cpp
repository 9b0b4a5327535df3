/*
 * Keeps the placement of a content rect and up to two scrollbars in agreement. A bar's change
 * event reaches the listener added in Listen, which moves the content through
 * SetNormalizedPosition; in the other direction SyncBars reads normalized_position and pushes it
 * to the bars, after layout and whenever a position is set. Both directions hold syncing_ while
 * they work, so the events they cause do not loop back. Listeners are attached only while the
 * component is enabled.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/frame_hooks.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_state.h"

namespace engine {

struct ScrollRectAccess {
  static void SyncBars(ScrollRect& s) { s.SyncBars(); }
};

namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// After the layout pass, so that bars see the content's laid-out size and place.
void SyncAllBars() {
  ui_detail::Purge(ui_detail::State().scroll_rects);
  // Walks a copy: moving a bar runs its listeners, and one that enables or disables a scroll rect
  // edits the shared list.
  std::vector<Ref<ScrollRect>> list = ui_detail::State().scroll_rects;
  for (const Ref<ScrollRect>& s : list)
    if (s && s->is_active_and_enabled()) ScrollRectAccess::SyncBars(*s);
}

[[maybe_unused]] const bool scroll_rect_registered = detail::RegisterFrameHook(detail::FramePhase::kLayout, 10, &SyncAllBars);
float MinOf(const Rect& r, int axis) { return axis == 0 ? r.x_min() : r.y_min(); }
float SizeOf(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }
}  // namespace

void ScrollRect::Awake() { ui_detail::EnsureRectTransform(*game_object()); }

void ScrollRect::OnEnable() {
  ui_detail::Add(ui_detail::State().scroll_rects, Ref<ScrollRect>(this));
  Listen(0);
  Listen(1);
}

void ScrollRect::OnDisable() {
  ui_detail::Remove(ui_detail::State().scroll_rects, Ref<ScrollRect>(this));
  StopListening(0);
  StopListening(1);
}

void ScrollRect::SetBar(int axis, Ref<Scrollbar> bar) {
  // Needed even though Listen also stops the old listener: Listen returns early on a null bar, so
  // clearing a bar would leave the old one attached.
  StopListening(axis);
  (axis == 0 ? horizontal_scrollbar_ : vertical_scrollbar_) = bar;
  if (is_active_and_enabled()) {
    Listen(axis);
    SyncBars();
  }
}

void ScrollRect::Listen(int axis) {
  Ref<Scrollbar> bar = axis == 0 ? horizontal_scrollbar_ : vertical_scrollbar_;
  // Listening again to the same bar is a no-op, so one bar never gets two callbacks for an axis.
  if (!bar || listened_[axis] == bar) return;
  StopListening(axis);
  Ref<ScrollRect> self(this);
  listened_[axis] = bar;
  listener_[axis] = bar->on_value_changed().AddListener([self, axis](float v) {
    if (!self || self->syncing_) return;
    // The bar keeps the value it was given; the content follows it.
    self->syncing_ = true;
    // With syncing_ set, the SyncBars call at the end of this does nothing, so neither bar is
    // touched until the next sync.
    self->SetNormalizedPosition(v, axis);
    self->syncing_ = false;
  });
}

void ScrollRect::StopListening(int axis) {
  // Goes by listened_, not the current bar field, because the listener id belongs to the bar it
  // was added to.
  if (listened_[axis]) listened_[axis]->on_value_changed().RemoveListener(listener_[axis]);
  listened_[axis] = {};
  listener_[axis] = 0;
}

void ScrollRect::SyncBars() {
  if (syncing_ || (!horizontal_scrollbar_ && !vertical_scrollbar_)) return;
  Rect content, view;
  if (!Bounds(content, view)) return;
  // Read once before either bar moves, so a listener on the first cannot change what the second is
  // given.
  const Vector2 p = normalized_position();
  // Rounding noise of the content's placement is no change of the bar.
  auto follow = [](const Ref<Scrollbar>& bar, float v) {
    // Compares with the clamped position: content dragged to 1.2 leaves a bar at 1 alone and
    // raises no event.
    if (bar && std::fabs(bar->value() - Mathf::Clamp01(v)) > 1e-5f) bar->set_value(v);
  };
  syncing_ = true;
  follow(horizontal_scrollbar_, p.x);
  follow(vertical_scrollbar_, p.y);
  syncing_ = false;
}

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
  // A negative scale can swap the two corners, so they are sorted to keep width and height from
  // going negative.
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
    // Content that fits has no range to divide by, so it reads as one end or the other.
    if (hidden <= 0 || std::fabs(hidden) < 1e-5f) {
      out[axis] = MinOf(view, axis) > MinOf(content, axis) ? 1.0f : 0.0f;
    } else {
      // Content from -150 with size 400 in a view from 0 with size 100 hides 300, giving 150 / 300
      // = 0.5.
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
  // The inverse of normalized_position: 0.5 with 300 hidden and the view at 0 puts the content's
  // edge at -150. The value is not clamped.
  float content_min = MinOf(view, axis) - value * hidden;
  Vector2 ap = content_->anchored_position();
  float target = Axis(ap, axis) + content_min - MinOf(content, axis);
  // A shift of 0.01 or less writes nothing and leaves the velocity as it was.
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
  SyncBars();
}

const FieldTable<ScrollRect> ScrollRect::fields{{"content", &ScrollRect::content_},
                                                {"viewport", &ScrollRect::viewport_},
                                                {"horizontal_scrollbar", &ScrollRect::horizontal_scrollbar_},
                                                {"vertical_scrollbar", &ScrollRect::vertical_scrollbar_}};

}  // namespace engine
