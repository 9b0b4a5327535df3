/*
 * Compares the active control scheme with the two gamepad names; without a PlayerInput the answer
 * is false.
 */
#include "src/player/player_input_state.h"

#include "src/player/input_scheme_watcher.h"

namespace game {

bool PlayerInputState::IsGamepadScheme() const {
  if (!player_input) return false;
  const std::string& scheme = player_input->current_control_scheme();
  return scheme == kGamepadScheme || scheme == kGamepadSchemeAlt;
}

}  // namespace game
