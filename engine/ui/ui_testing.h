#pragma once
// Drivers that feed pointer and navigation events straight to the event system, for tests and the runner.
#include "engine/math/math.h"
#include "engine/ui/event_data.h"

namespace engine::testing {

class PointerDriver {
 public:
  // Moves the pointer: exit and enter messages, and drag messages while a button is down.
  void MoveTo(Vector2 screen_point);
  // Moves there, then presses and releases the button.
  void Click(Vector2 screen_point, InputButton button = InputButton::Left);
  // Presses at `from`, moves to `to` in `steps` equal moves, releases there.
  void Drag(Vector2 from, Vector2 to, int steps = 4, InputButton button = InputButton::Left);
};

// Gamepad-style navigation events, delivered to the selected object.
class NavigationDriver {
 public:
  void Move(MoveDirection direction);
  void Submit();
  void Cancel();
};

}  // namespace engine::testing
