#pragma once
// One record of the player's state (src/scene/player.h holds them all, with the commands): code
// that reads only this record includes this header and reaches it through the accessor below.

namespace game {

// The special ability's charge and state, and the skills' counters.
struct PlayerAbilities {
  static constexpr int kKillChargeGauge = 8;  // HUD gauge key and icon of kill_charge

  bool ability_active = false;
  float ability_charge = 0.0f;
  float ability_charge_max = 5.0f;
  int ability_kills = 0;  // enemies the running ability executed (area damage counts them)
  int ability_boss_hits = 0;
  int kill_charge = 0;  // damage bursts since the last kills release; shown on the gauge above
  bool skill_armed = false;
};

// The record of the player in GameState.player; null without one.
PlayerAbilities* CurrentPlayerAbilities();

}  // namespace game
