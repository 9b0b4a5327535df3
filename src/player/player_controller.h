#pragma once
// The first-person player. Other subsystems reach it through GameState.player.
#include <array>

#include "engine/engine.h"

namespace game {

class PlayerInputState;

class PlayerController : public engine::Behaviour {
 public:
  engine::Ref<PlayerInputState> input_state;
  // Weapons equipped per weapon group (five groups); the sound players read groups 0 and 1.
  std::array<int, 5> equipped_counts{};
  // The player's own audio source, levelled with the effects volume.
  engine::Ref<engine::AudioSource> audio_source;
};

}  // namespace game
