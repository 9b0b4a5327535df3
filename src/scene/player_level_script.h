#pragma once
// One record of the player's state (src/scene/player.h holds them all, with the commands): code
// that reads only this record includes this header and reaches it through the accessor below.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

// What the level's scripts, machines and hazard volumes set on the player.
struct PlayerLevelScript {
  bool extra_choice = false;          // the next level-up screen is a shrine's and offers more
  float move_speed_factor = 1.0f;     // walking speed multiplier; slow zones set 0.6
  bool intro_active = false;          // from the player's start until the run begins after the intro
  bool movement_locked = false;       // movement input ignored
  bool look_locked = false;           // look input ignored
  bool firing_locked = false;         // fire input ignored
  bool boss_fight_active = false;     // a boss encounter's bar is up: the death front rests
  int path_point_counter = 0;
  std::vector<engine::Ref<engine::Transform>> path_points;
  engine::Ref<engine::Transform> zone_root;  // its children are the level's drop zones
};

// The record of the player in GameState.player; null without one.
PlayerLevelScript* CurrentPlayerLevelScript();

}  // namespace game
