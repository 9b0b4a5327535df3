#pragma once
// One record of the player's state (src/scene/player.h holds them all, with the commands): code
// that reads only this record includes this header and reaches it through the accessor below.

namespace game {

// Health, the windows in which hits are refused, the shield and what changes the damage the player
// deals and takes.
struct PlayerHealth {
  float health = 0.0f;
  bool alive = true;  // healing allowed
  float hit_invuln_timer = 0.0f;
  float ability_invuln_timer = 0.0f;
  float item_invuln_timer = 0.0f;
  float cycle_effect_timer = 0.0f;
  float attachment_timer = 0.0f;
  float shield_current = 0.0f;
  float damage_taken = 0.0f;
  float hit_heal_cooldown = 0;    // seconds before the next heal on hit
  int kill_heal_percent = 0;
  float back_hit_factor = 1.0f;   // multiplier of hits from behind while above 1
  bool pierce_shields = false;    // hits pass the front shield of kind 85
  bool big_target_bonus = false;  // upgrade-14 damage against bosses and boss-bar enemies
  bool long_exposure = false;     // the exposed status lasts 20 s instead of 5
  bool stomp_enabled = false;
  int link_item_count = 0;  // above 0: enemies carry damage-link zones and bosses share their damage
  float death_countdown = 0.0f;
  float death_countdown_armed = 0.0f;
  float death_countdown_max = 0.0f;
  float kill_time_bonus = 0.0f;
};

// The record of the player in GameState.player; null without one.
PlayerHealth* CurrentPlayerHealth();

}  // namespace game
