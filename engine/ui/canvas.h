#pragma once
// Canvases (the roots of UI trees), their raycasters and canvas groups.
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas : public Behaviour {
 public:
  // Screen height / 1080 (a 1920x1080 reference matched on height); nested canvases take their root's.
  float scale_factor() const;
  Ref<Camera> world_camera() const { return world_camera_; }
  void set_world_camera(Ref<Camera> c) { world_camera_ = c; }
  // A nested canvas sorts by its own order only when this is set.
  bool override_sorting() const { return override_sorting_; }
  void set_override_sorting(bool v) { override_sorting_ = v; }
  int sorting_order() const { return sorting_order_; }
  void set_sorting_order(int v) { sorting_order_ = v; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;



 private:
  Ref<Camera> world_camera_;
  bool override_sorting_ = false;
  int sorting_order_ = 0;

 public:
  static const FieldTable<Canvas> fields;
};

// Makes the graphics of the canvas on its object hit-testable by the pointer.
class GraphicRaycaster : public Behaviour {};

class CanvasGroup : public Behaviour {
 public:
  float alpha() const { return alpha_; }
  void set_alpha(float v) { alpha_ = Mathf::Clamp01(v); }
  // False makes every selectable below non-interactable.
  bool interactable() const { return interactable_; }
  void set_interactable(bool v) { interactable_ = v; }
  // False hides the subtree from the pointer.
  bool blocks_raycasts() const { return blocks_raycasts_; }
  void set_blocks_raycasts(bool v) { blocks_raycasts_ = v; }



 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocks_raycasts_ = true;

 public:
  static const FieldTable<CanvasGroup> fields;
};

// Clips the pointer to its own rect: the graphics below it take no pointer events outside it (a
// scroll view's items scrolled out of sight cannot be clicked).
class RectMask2D : public Behaviour {};

namespace ui_detail {
// The nearest canvas at or above the object (active objects only), or null.
Canvas* CanvasOf(const GameObject& object);
// False when an enabled canvas group at or above the object turns interaction off.
bool GroupsAllowInteraction(const GameObject& object);
// False when an enabled canvas group at or above the object stops raycasts.
bool GroupsAllowRaycasts(const GameObject& object);
// False when an enabled RectMask2D above the object leaves the screen point outside its rect.
bool MasksAllowPoint(const GameObject& object, Vector2 screen_point);
// Gives the object a RectTransform if it has a plain Transform.
void EnsureRectTransform(GameObject& object);
// True when no canvas sits above this one.
bool IsRootCanvas(const Canvas& canvas);
// The order a canvas draws and is hit-tested at: its own when root or overriding, else its parent's.
int SortingOrderOf(const Canvas& canvas);
// A root canvas covers the screen: its rect is the screen size over the scale factor, centred on it.
void UpdateRootRect(Canvas& canvas, bool push_subtree = true);
}  // namespace ui_detail

}  // namespace engine
