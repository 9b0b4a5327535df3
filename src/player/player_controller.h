#pragma once
// The first-person player. Other subsystems reach it through GameState.player.
#include <array>

#include "engine/engine.h"

namespace game {

class PlayerInputState;
class GameHud;

class PlayerController : public engine::Behaviour {
 public:
  engine::Ref<PlayerInputState> input_state;
  // Weapons equipped per weapon group (five groups); the sound players read groups 0 and 1.
  std::array<int, 5> equipped_counts{};
  // The player's own audio source, levelled with the effects volume.
  engine::Ref<engine::AudioSource> audio_source;
  engine::Ref<GameHud> hud;  // the run's HUD
  float experience = 0;      // experience towards the next level
  bool ability_active = false;
  float magnet_timer = 0;  // above 0 while the magnet effect pulls every drop in
  // The summed pickup bonuses (permanent upgrade, character, run stat 97 x 0.01), kept by the
  // player's stat code.
  float pickup_radius_bonus = 0;

  // The pickup (magnet) radius in units of the player in GameState.player: bonus x 2.6 + 2.6.
  static float GetPickupRadius();
  // Credits collected experience to the player; extra is the drop's age in seconds.
  static void CollectExperience(engine::Ref<PlayerController> player, int amount, engine::Vector3 position,
                                float extra);
};

}  // namespace game
