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
  // --- Action flags the ability and skill code consumes (a callback sets one, its consumer clears it) ---
  bool ability_pressed = false;
  bool skill_pressed = false;

  // --- Main menu: the scheme test of the menu widgets in a run (least member; the input
  // state's own Part completes it) ---
  // The player's current control scheme is one of the two gamepad schemes.
  bool IsGamepadScheme() const;
};

}  // namespace game
