#pragma once
// The player's input state: its PlayerInput and the device family in use.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/input/player_input.h"

namespace game {

class PlayerInputState : public engine::Behaviour {
 public:
  engine::Ref<engine::PlayerInput> player_input;
  std::string device_name;  // an InputDeviceType member name

  // --- What the weapons and the group handlers read ---
  bool fire_a_held = false;  // the fire action is down
  bool fire_b_held = false;  // the secondary fire action is down
  // Whether the device in use is a gamepad.
  bool IsGamepadScheme() const { return !device_name.empty() && device_name != "KeyboardMouse"; }
};

}  // namespace game
