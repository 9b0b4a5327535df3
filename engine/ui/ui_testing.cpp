/*
 * Turns test calls into the event system's pointer and navigation calls, with no input device
 * between. The drivers hold no state, so a button pressed or a position reached lives on in the
 * event system.
 */
#include "engine/ui/ui_testing.h"

#include <algorithm>

#include "engine/ui/event_system.h"

namespace engine::testing {

void PointerDriver::MoveTo(Vector2 screen_point) { ui_detail::PointerMove(screen_point); }

void PointerDriver::Click(Vector2 screen_point, InputButton button) {
  ui_detail::PointerMove(screen_point);
  ui_detail::PointerButton(button, true);
  ui_detail::PointerButton(button, false);
}

void PointerDriver::Drag(Vector2 from, Vector2 to, int steps, InputButton button) {
  // Zero or negative steps would skip the loop and release at `from`.
  steps = std::max(1, steps);
  ui_detail::PointerMove(from);
  ui_detail::PointerButton(button, true);
  for (int i = 1; i <= steps; ++i) {
    // Four steps give 0.25, 0.5, 0.75 and 1, so the last move lands on `to`.
    float t = static_cast<float>(i) / static_cast<float>(steps);
    ui_detail::PointerMove(Vector2::LerpUnclamped(from, to, t));
  }
  ui_detail::PointerButton(button, false);
}

void NavigationDriver::Move(MoveDirection direction) { ui_detail::Move(direction); }
void NavigationDriver::Submit() { ui_detail::Submit(); }
void NavigationDriver::Cancel() { ui_detail::Cancel(); }

}  // namespace engine::testing
