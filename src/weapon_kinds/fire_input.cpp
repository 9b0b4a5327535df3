/*
 * Looks up the current player on each call and reads the fire flag from its input state.
 */
#include "src/weapon_kinds/fire_input.h"

#include "src/player/player_controller.h"
#include "src/scene/player_input_state.h"

namespace game::fire_input {

bool Held() {
  const PlayerController* p = PlayerController::Current();
  return p != nullptr && p->input && p->input->fire_a_held;
}

}  // namespace game::fire_input
