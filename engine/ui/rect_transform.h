#pragma once
// RectTransform: a Transform laid out by anchors, pivot and size inside its parent's rect.
#include "engine/core/core.h"
#include "engine/math/math.h"

namespace engine {

class Camera;
class Canvas;

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform() {
    is_rect_ = true;
    ++detail::g_rect_epoch;  // a new rect is laid out at the next layout phase
    ++detail::g_rect_shape_epoch;
    MarkRectPending();
  }

  // Position of the pivot relative to the anchor reference point, in the parent's units.
  Vector2 anchored_position() const;
  void set_anchored_position(Vector2 v);
  // anchored_position with the local z.
  Vector3 anchored_position_3d() const;
  void set_anchored_position_3d(Vector3 v);
  // Size beyond the distance between the anchors.
  Vector2 size_delta() const { return size_delta_; }
  void set_size_delta(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  // Keeps the anchored position (the rect moves around the new pivot).
  void set_pivot(Vector2 v);
  Vector2 anchor_min() const { return anchor_min_; }
  void set_anchor_min(Vector2 v);
  Vector2 anchor_max() const { return anchor_max_; }
  void set_anchor_max(Vector2 v);
  // Lower-left corner relative to the lower-left anchor.
  Vector2 offset_min() const;
  void set_offset_min(Vector2 v);
  // Upper-right corner relative to the upper-right anchor.
  Vector2 offset_max() const;
  void set_offset_max(Vector2 v);
  // The rect in local space: x = -pivot.x * width.
  Rect rect() const;
  // Changes size_delta so that the rect has `size` along `axis` with the current anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

 private:
  friend struct RectTransformAccess;

  Rect ParentRect() const;
  // The rect for a given parent rect (rect() asks every parent above for theirs).
  Rect RectIn(const Rect& parent_rect) const;
  // The anchor reference point in the parent's local space.
  Vector2 AnchorReference() const;
  Vector2 AnchorReferenceIn(const Rect& parent_rect) const;
  // Takes a position written through the Transform API as the new anchored position.
  void Sync() const;
  void SyncIn(const Rect& parent_rect) const;
  // Writes anchored_position_ into the Transform's local position.
  void Push();
  void PushIn(const Rect& parent_rect);
  // Applies a change to this rect, keeping every descendant's anchored position.
  template <class F>
  void ChangeRect(F&& change);

  Vector2 anchor_min_{0.5f, 0.5f};
  Vector2 anchor_max_{0.5f, 0.5f};
  Vector2 anchored_position_{0, 0};
  Vector2 size_delta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};
  mutable Vector2 pushed_{0, 0};  // the local x, y last written by Push
  mutable bool pushed_valid_ = false;
  // rect() as last computed, while detail::g_rect_shape_epoch is still `rect_epoch_`.
  mutable Rect rect_{};
  mutable uint64_t rect_epoch_ = ~0ull;
  // The epochs (transform, rect shape) just after the last push of the chain up from here: while no
  // transform of the chain changed since and no rect changed shape, the chain is still in line
  // (only a moved transform, a rect's shape or layout fields put it out of line), and a push of it
  // would change nothing.
  uint64_t in_line_at_ = 0;
  uint64_t in_line_shape_ = ~0ull;
  // The rect's box in the space of its split (see RectTransformAccess::SurelyOutside), grown by a
  // margin that covers rounding, for the pointer's hit test to rule out rects far from the point
  // without the exact test's walks down to them; taken at the two epochs as above, for the chain
  // below the split.
  uint64_t screen_box_at_ = 0;
  uint64_t screen_box_shape_ = ~0ull;
  const Transform* box_split_ = nullptr;
  bool screen_box_known_ = false;  // worked out since the last change
  bool screen_box_usable_ = false;
  Vector2 screen_box_min_{0, 0};
  Vector2 screen_box_max_{0, 0};
  Vector3 box_pivot_{0, 0, 0};  // the pivot in the split's space

 public:

 public:

 public:
  static const FieldTable<RectTransform> fields;
};

// Engine-internal: lets the UI module resolve positions of whole subtrees.
struct RectTransformAccess {
  // Brings the local position of every RectTransform from `root` down in line with its anchored position.
  static void PushSubtree(Transform& root);
  // What PushSubtree over every active root canvas would change: the pending rects (see
  // detail::g_pending_rects) that such a walk reaches, brought in line; the others are dropped, as
  // what lets a walk reach them lists them again.
  static void PushPending();
  // Same for the chain of parents above `rt` and `rt` itself, root first.
  static void PushChain(RectTransform& rt);

 private:
  static void PushBelow(Transform& parent, const Rect& parent_rect);
  static void PushUp(Transform* t);

 public:
  // True when the screen point is surely outside the rect (a canvas rect, its chain in line): the
  // exact test could only say no.
  static bool SurelyOutside(RectTransform& rt, Vector2 screen_point);
};

class RectTransformUtility {
 public:
  // True when the screen point falls inside the rect; the camera is used only for rects outside a canvas.
  static bool RectangleContainsScreenPoint(Ref<RectTransform> rect, Vector2 screen_point, Ref<Camera> camera = {});
  // The screen point in the rect's local space; false when the point's ray misses the rect's plane.
  static bool ScreenPointToLocalPointInRectangle(Ref<RectTransform> rect, Vector2 screen_point, Ref<Camera> camera,
                                                 Vector2& local_point);
  // The rect in canvas pixels, corners rounded to whole pixels.
  static Rect PixelAdjustRect(Ref<RectTransform> rect, Ref<Canvas> canvas);
};

}  // namespace engine
