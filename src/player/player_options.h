#pragma once
// The stored options the player's frame reads, by the role they play. Several still carry the
// numbered names the profile's record gave them before their meaning was known; the record's
// member names are part of the save format, so they stay, and this is the one place that maps them.
#include "src/core/game_state.h"

namespace game {

struct PlayerOptions {
  // Fire on the fire action instead of by the weapons' own timers.
  static bool ManualFire() { return GameState::options.option_flag_3; }
  // The timeline intro may be skipped.
  static bool SkipIntro() { return GameState::options.option_flag_31; }
  // The view bob is switched off.
  static bool ReduceViewBob() { return GameState::options.option_flag_7; }
  // The sprint action toggles sprinting instead of being held.
  static bool ToggleSprint() { return GameState::options.option_flag_8; }
  static bool InvertLookY() { return GameState::options.invert_look_vertical; }
  static float LookSensitivity() { return GameState::options.look_sensitivity; }
};

}  // namespace game
