#pragma once
// The stored options the HUD reads, by the numbers its screens use: flags counted from 0 over the
// option record's flags, values over its numeric options.
#include "src/core/game_state.h"

namespace game {

struct HudOptions {
  // Flags 1..4 (assist options), 3 (weapon hints off), 6 (queued level-ups), 11 (key hints off),
  // 13 (no crosshair pulse); any other number is off.
  static bool Flag(int n) {
    const StoredOptions& o = GameState::options;
    switch (n) {
      case 0: return o.invert_look_vertical;
      case 1: return o.option_flag_1;
      case 2: return o.option_flag_2;
      case 3: return o.option_flag_3;
      case 4: return o.auto_fire;
      case 6: return o.option_flag_6;
      case 11: return o.hud_layout_option;
      case 13: return o.crosshair_pulse;
      default: return false;
    }
  }
  // Values 1, 2, 3 (assist values) and 12 (field of view); any other number is 0.
  static float Value(int n) {
    const StoredOptions& o = GameState::options;
    switch (n) {
      case 1: return o.option_value_16;
      case 2: return o.option_value_17;
      case 3: return o.option_value_18;
      case 12: return static_cast<float>(o.field_of_view);
      default: return 0.0f;
    }
  }
  // The three-valued mode the enemy manager also reads.
  static int EnemyMode() { return GameState::options.option_value_38; }
};

}  // namespace game
