// The run score, gold and ability charge accounts that damage and kills feed.
#include <algorithm>
#include <cmath>

#include "src/core/game_state.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/player_controller.h"
#include "src/profile/meta_upgrades.h"
#include "src/profile/unlock_registry.h"
#include "src/run/character_stats.h"
#include "src/run/run_modifiers.h"
#include "src/run/upgrade_levels.h"
#include "src/weapons/weapon_base.h"

namespace game {

// Books changes to the run's score, gold and ability charge, each with its own limits: a score at
// or below 0 becomes 100, gold stops at 0, and the charge stays between 0 and ability_charge_max.
void PlayerController::AddRunScore(float amount) {
  run_score += RunModifiers::GetModifiedStat(amount, 71, true);
  if (run_score <= 0) run_score = 100.0f;
  if (run_score > GameState::stats.stat_59) {  // the best run score
    GameState::stats.stat_59 = run_score;
    UnlockRegistry::CheckGroup(75);
  }
}

// Fractions collect in gold_fraction until they make a whole piece: with 0.7 stored, a call with 2
// and 0.5 adds 3 and keeps 0.2.
void PlayerController::AddGold(int amount, float fraction) {
  gold_fraction += fraction;
  if (gold_fraction >= 1.0f) {
    gold_fraction -= 1.0f;
    amount += 1;
  }
  gold += amount;
  if (amount < 0) gold_spent += -amount;
  if (amount > 0) gold_earned += amount;
  if (gold < 0) gold = 0;
}

void PlayerController::AddAbilityCharge(float amount) {
  ability_charge = std::clamp(ability_charge + amount, 0.0f, ability_charge_max);
}

}  // namespace game
