#pragma once
// The first-person player. Other subsystems reach it through GameState.player.
#include "engine/engine.h"

namespace game {

class PlayerInputState;

class PlayerController : public engine::Behaviour {
 public:
  engine::Ref<PlayerInputState> input_state;
};

}  // namespace game
