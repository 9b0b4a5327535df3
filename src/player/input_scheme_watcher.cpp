#include "src/player/input_scheme_watcher.h"

namespace game {

// The menu's input assets hold one keyboard-and-mouse scheme and gamepad schemes besides it.
bool InputSchemeWatcher::IsGamepadScheme() const {
  if (!player_input) return false;
  const std::string& scheme = player_input->current_control_scheme();
  return !scheme.empty() && scheme != kKeyboardMouseScheme;
}

bool InputSchemeWatcher::IsSchemeNamed() const {
  return !player_input || player_input->current_control_scheme() == kKeyboardMouseScheme;
}

}  // namespace game
