#pragma once
// One record of the player's state (src/scene/player.h holds them all, with the commands): code
// that reads only this record includes this header and reaches it through the accessor below.

#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace game {

// Where the player is and how he moves: the body, its velocity, the track points of the runner
// modes and the forced moves the world starts.
struct PlayerMovement {
  engine::Ref<engine::Transform> body;
  engine::Vector2 horizontal_velocity{0, 0};  // x = velocity_x, y = velocity_z
  float velocity_y = 0.0f;
  int move_state = 0;  // 0 idle, 1 walking, 2 sprinting
  bool on_mover = true;
  engine::Vector3 start_position{0, 0, 0};
  float furthest_z = 0.0f;
  std::array<engine::Ref<engine::Transform>, 4> target_points{};  // newest first
  int track_points_registered = 0;
  std::vector<engine::Ref<engine::Transform>> box_zones;
  bool forced_move_active = false;
  int movement_mode = 0;  // 0 free, 1 curve path, 2 linear arc, 3 grapple, 4 launch
};

// The record of the player in GameState.player; null without one.
PlayerMovement* CurrentPlayerMovement();
// Where that player stands: his own transform (null without a player).
engine::Ref<engine::Transform> CurrentPlayerTransform();

}  // namespace game
