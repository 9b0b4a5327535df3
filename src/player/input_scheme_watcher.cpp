#include "src/player/input_scheme_watcher.h"

#include "engine/app/screen.h"
#include "engine/input/input_device.h"

namespace game {

bool InputSchemeWatcher::IsGamepadScheme() const {
  if (!player_input) return false;
  const std::string& scheme = player_input->current_control_scheme();
  return scheme == kGamepadScheme || scheme == kGamepadSchemeAlt;
}

void InputSchemeWatcher::OnControlsChanged() {
  const bool gamepad = IsGamepadScheme();
  engine::Cursor::set_visible(!gamepad);
  device_name = gamepad ? "GamepadFamily1" : "KeyboardMouse";
}

}  // namespace game
