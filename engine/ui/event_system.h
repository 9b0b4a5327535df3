#pragma once
// The event system: the selected object, pointer hit tests and event delivery.
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/ui/event_data.h"

namespace engine {

class EventSystem : public Behaviour {
 public:
  // The first enabled event system, or null.
  static Ref<EventSystem> current();
  // Stays set to a destroyed object (testing false) until replaced.
  Ref<GameObject> current_selected_game_object() const { return selected_; }
  // Sends OnDeselect to the old selection, then OnSelect to the new one; null deselects.
  // A call made from inside OnSelect or OnDeselect is ignored with a warning.
  void SetSelectedGameObject(Ref<GameObject> object);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct EventSystemAccess;
  Ref<GameObject> selected_;
  bool selecting_ = false;
};

// Engine-internal.
struct EventSystemAccess {
  // True while SetSelectedGameObject is sending its messages.
  static bool AlreadySelecting(const EventSystem& es) { return es.selecting_; }
};

namespace ui_detail {
// The topmost raycast-target graphic's object under a screen point, or null.
Ref<GameObject> RaycastTop(Vector2 screen_point);
// Pointer input: position changes (enter, exit, drag) and button edges (down, up, click, end drag).
void PointerMove(Vector2 screen_point);
void PointerButton(InputButton button, bool down);
// Navigation input, delivered to the selected object.
void Move(MoveDirection direction);
void Submit();
void Cancel();
// Pixels the pointer must travel with a button down before a drag begins.
inline constexpr float kDragThreshold = 10;
}  // namespace ui_detail

}  // namespace engine
