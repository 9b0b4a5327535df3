// What the level-up screen calls of the player's level-up queue, in its least form.
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"
#include "src/weapons/weapon_base.h"

namespace game {

void PlayerController::ContinueQueuedLevelUps() {
  // Queued level-ups open one after the other while queuing is on (and modifier 26 is not), and
  // always while a weapon's bonus level-ups wait.
  const bool queuing = GameState::options.option_flag_6 && RunModifiers::FindActiveModifier(26).stat_key == 0;
  if (!queuing && weapon_bonus_levels <= 0) return;
  if (queued_level_ups > 0) {
    TakeQueuedLevelUp();
    return;
  }
  if (hud) hud->EnableHudGroup();
}

}  // namespace game
