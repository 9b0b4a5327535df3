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
  // --- Level-up queue and the intro ---
  // Level-ups wait in the queue until the player takes them.
  static bool QueueLevelUps() { return GameState::options.option_flag_6; }
  // The intro has ended once on this profile (it may be skipped from then on).
  static bool IntroSeen() { return GameState::options.option_flag_31; }
  static void SetIntroSeen() { GameState::options.option_flag_31 = true; }
  // --- Weapon view models ---
  // The field-of-view option; the models' depth is neutral at 50.
  static int ViewModelDepth() { return GameState::options.field_of_view; }
  // Placements of the three arrangements, each in [0, 1]: the hands' spread, the hands' height and
  // the second pair's height.
  static float HandSpread() { return GameState::options.weapon_model_value_a; }
  static float HandHeight() { return GameState::options.weapon_model_value_b; }
  static float SecondPairHeight() { return GameState::options.weapon_model_value_c; }
  // 0 every hand weapon drawn, 1 only the first weapon of the second hand, 2 one weapon per hand.
  static int HandMode() { return GameState::options.option_value_44; }
};

}  // namespace game
