#pragma once
// ScrollRect: a content rect moved inside a viewport.
#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Scrollbar;

class ScrollRect : public Behaviour {
 public:
  Ref<RectTransform> content() const { return content_; }
  void set_content(Ref<RectTransform> c) { content_ = c; }
  // The visible area; the scroll rect's own rect when content leaves it unset.
  Ref<RectTransform> viewport() const;
  // 0 = content's left or bottom edge in view, 1 = its right or top edge; a content that fits reads 0 or 1.
  Vector2 normalized_position() const;
  void set_normalized_position(Vector2 v);
  float vertical_normalized_position() const { return normalized_position().y; }
  void set_vertical_normalized_position(float v) { SetNormalizedPosition(v, 1); }
  // Kept, not simulated: nothing scrolls by inertia.
  Vector2 velocity() const { return velocity_; }
  void set_velocity(Vector2 v) { velocity_ = v; }

  // Scrollbars linked both ways: moving a bar scrolls the content, and the bars follow the content
  // (at once when the position is set or a bar linked, and after the frame's layout pass otherwise).
  Ref<Scrollbar> horizontal_scrollbar() const { return horizontal_scrollbar_; }
  void set_horizontal_scrollbar(Ref<Scrollbar> bar) { SetBar(0, bar); }
  Ref<Scrollbar> vertical_scrollbar() const { return vertical_scrollbar_; }
  void set_vertical_scrollbar(Ref<Scrollbar> bar) { SetBar(1, bar); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Moves the content so that the axis (0 x, 1 y) reads `value`; the velocity on that axis stops.
  virtual void SetNormalizedPosition(float value, int axis);

 private:
  // The content's and the viewport's bounds in the viewport's space.
  bool Bounds(Rect& content, Rect& view) const;
  void SetBar(int axis, Ref<Scrollbar> bar);
  void Listen(int axis);
  void StopListening(int axis);
  friend struct ScrollRectAccess;
  // Puts the bars at the content's position, with their notification.
  void SyncBars();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Vector2 velocity_{0, 0};
  Ref<Scrollbar> horizontal_scrollbar_, vertical_scrollbar_;
  Ref<Scrollbar> listened_[2];
  ListenerId listener_[2] = {0, 0};
  bool syncing_ = false;  // the bars are being moved to the content: their calls back are ignored

 public:
  static const FieldTable<ScrollRect> fields;
};

}  // namespace engine
