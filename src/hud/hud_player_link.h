#pragma once
// What the HUD asks of the player's state and of the run around it that is no single operation of
// the player: the weapon layout, the queued level-ups, the mode and the boss. What follows a closed
// screen belongs to the player's level-up queue (Player::ContinueQueuedLevelUps); ContinueAfterScreen
// only brings the HUD back when no level-up waits.
#include "engine/core/ref.h"

namespace game {

class GameHud;
class Player;

struct HudPlayerLink {
  // The main groups answer separate fire buttons: the HUD shows their two hints instead of one.
  static bool InSecondWeaponState(const Player& player);
  // No queued level-up can be continued from the pause menu: level-ups open the run shop.
  static bool NoContinue(const Player& player);
  // The queued level-ups are taken on the next return to the pause menu's main page.
  static bool ContinuePending(const Player& player);
  // The run ends in game-mode kind 15.
  static bool IsModeFifteen();
  // The live player's HUD; null outside a run.
  static GameHud* RunHud();
  // A boss of the stage is alive in the scene.
  static bool IsBossFight();
  // The current mode's progress in percent, from the scene.
  static float GetModeProgress();

  // After a screen closes: the HUD group comes back when no level-up is queued. Stands in for the
  // level-up queue's PlayerController::ContinueAfterScreen.
  static void ContinueAfterScreen(Player& player);
};

}  // namespace game
