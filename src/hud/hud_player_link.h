#pragma once
// What the HUD asks of the player and of the run around it, in one place. The player's own
// getters and operations of these names come with the player's concerns; until they are there,
// each of these gives the least the HUD needs, so that the HUD's screens work in a run.
#include "engine/core/ref.h"

namespace game {

class PlayerController;

struct HudPlayerLink {
  // Maximum health: 100 under the run's max-health modifiers, at least 1.
  static float GetMaxHealth(const PlayerController& player);
  // The run clock in whole seconds.
  static int GetRunSeconds(const PlayerController& player);
  // The no-hit streak's damage bonus: 0.1 % per streak kill, at most 30 % (capped by stat 98).
  static float GetNoHitBonus(const PlayerController& player);
  static float GetNoHitBonusCapped(const PlayerController& player);
  // The length of the no-hit window (the combo timer's full length).
  static float GetAbilityChargeRateA(const PlayerController& player);
  // Weapons held in the two main groups.
  static int CountWeaponsInGroupsA(const PlayerController& player);
  // Summed average damage per second of the held weapons.
  static float GetWeaponValueSum(const PlayerController& player);
  // The character keeps the weapon swap hint hidden.
  static bool HidesSwapHint(const PlayerController& player);
  // The main groups answer separate fire buttons: the HUD shows their two hints instead of one.
  static bool InSecondWeaponState(const PlayerController& player);
  // No queued level-up can be continued from the pause menu: level-ups open the run shop.
  static bool NoContinue(const PlayerController& player);
  // The queued level-ups are taken on the next return to the pause menu's main page.
  static bool ContinuePending(const PlayerController& player);
  // The run ends in game-mode kind 15.
  static bool IsModeFifteen();
  // A boss of the stage is alive in the scene.
  static bool IsBossFight();
  // The current mode's progress in percent, from the player and the scene.
  static float GetModeProgress();

  // The unpause: pause flags cleared, time running again, the pause menu closed and the HUD back.
  static void Resume(PlayerController& player);
  // The end of a run from the pause menu: the end screen and summary (unless quiet), and a save.
  static void FinishRunAndSave(PlayerController& player, bool quiet);
  // After a screen closes: the HUD group comes back when no level-up is queued.
  static void ContinueAfterScreen(PlayerController& player);
  // The two stage-time achievements; granted by the player's end-of-run code.
  static void CheckStageTimeAchievements() {}
};

}  // namespace game
