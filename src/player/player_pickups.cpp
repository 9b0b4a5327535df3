/*
 * Derives the pickup radius from the current player's bonus and adds collected experience to the
 * player passed in.
 */
#include "src/core/game_state.h"

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "src/player/player_controller.h"

namespace game {

float PlayerController::GetPickupRadius() {
  const PlayerController* player = GameState::player.get();
  const float bonus = player != nullptr ? player->pickup_radius_bonus : 0.0f;
  // Bonus 0, also used without a player, gives 2.6; bonus 0.5 gives 3.9.
  return bonus * 2.6f + 2.6f;
}

void PlayerController::CollectExperience(engine::Ref<PlayerController> player, int amount,
                                         engine::Vector3 /*position*/, float /*extra*/) {
  if (!player || amount <= 0) return;
  player->experience += static_cast<float>(amount);
}

}  // namespace game
