#pragma once
// One record of the player's state (src/scene/player.h holds them all, with the commands): code
// that reads only this record includes this header and reaches it through the accessor below.

namespace game {

// Levels and experience, the queue of level-up screens and the rules of their offers.
struct PlayerLevels {
  int level = 0;
  float experience = 0.0f;
  int experience_needed = 5;  // 3 in variant B, set at start-up
  int queued_level_ups = 0;
  bool flush_queued_level_ups = false;
  bool level_up_enabled = false;
  // The magnet timer: set by the speed boost, it holds level-ups back and makes every drop fly in
  // while above 0.
  float level_up_hold = 0.0f;
  int profile_levels_gained = 0;
  int upgrade_points_gained = 0;
  bool offer_held_weapons = false;
  bool restricted_offers = false;
  bool level_up_rule_flag = false;
  int weapon_bonus_levels = 0;
  int weapon_bonus_source = 0;
};

// The record of the player in GameState.player; null without one.
PlayerLevels* CurrentPlayerLevels();

}  // namespace game
