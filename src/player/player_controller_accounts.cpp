// The run score, gold and ability charge accounts, and the armour, dodge and charge-gain getters
// that damage and kills read.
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

namespace {

float Stat(int key) { return RunModifiers::GetModifiedStat(0.0f, key, true); }

}  // namespace

void PlayerController::AddRunScore(float amount) {
  run_score += RunModifiers::GetModifiedStat(amount, 71, true);
  if (run_score <= 0) run_score = 100.0f;
  if (run_score > GameState::stats.stat_59) {  // the best run score
    GameState::stats.stat_59 = run_score;
    UnlockRegistry::CheckGroup(75);
  }
}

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

float PlayerController::GetArmor(bool allow_negative) {
  int held = 0;
  for (int c : equipped_counts) held += c;
  const EnemyManager* em = GameState::enemy_manager.get();
  RunModifiers::PushCondition(0, 0, 13, static_cast<float>(held), 10);
  RunModifiers::PushCondition(0, 0, 14, em != nullptr ? em->immobilized_count : 0.0f, 0);
  const float tag7 = upgrade_levels ? upgrade_levels->GetSlot7Bonus(UpgradeLevels::kCurrentLevel, UpgradeLevels::kAnyTag) : 0;
  const float t = tag7 + (CharacterStats::GetArmorBonus() + MetaUpgrades::GetUpgrade4Bonus() + Stat(43) * 0.01f);
  float v = t * (1.0f + CharacterStats::GetArmorMultiplier());
  const float moving = GetStatItem37() > 0 ? 1.0f : 0.0f;
  RunModifiers::PushCondition(13, moving, 0, 0, 0);
  const float cap = RunModifiers::GetModifiedStat(80.0f, 128, true) * 0.01f;
  stat_cap_states[StatCapStates::kArmorDodge] = v >= cap ? StatCapStates::kReached : 0;
  if (!allow_negative) v = std::max(v, 0.0f);
  return std::min(v, cap);
}

float PlayerController::GetDodgeChance() {
  const float m = GetMaxHealth();
  RunModifiers::PushCondition(6, 1, 0, 0, 0);
  RunModifiers::PushCondition(7, m - health < 0.001f ? 1.0f : 0.0f, 0, 0, 0);
  const float tag3 = upgrade_levels ? upgrade_levels->GetSlot3Bonus(UpgradeLevels::kCurrentLevel, UpgradeLevels::kAnyTag) : 0;
  const float d = Stat(45) * 0.01f + (MetaUpgrades::GetUpgrade7Bonus() + CharacterStats::GetDodgeBonus() + tag3);
  return std::min(d, 0.5f);
}

float PlayerController::GetAbilityChargeGainFactor() {
  float d = MetaUpgrades::GetUpgrade9Bonus() + CharacterStats::GetAbilityChargeGainBonus() + 1.0f;
  if (GameState::selected_constellation == 13) d += d * 0.1f;
  for (int g = 0; g < kGroupCount; ++g) {
    const auto& row = weapons[static_cast<std::size_t>(g)];
    for (int s = 0; s < group_capacity[static_cast<std::size_t>(g)] && s < static_cast<int>(row.size()); ++s) {
      const WeaponBase* w = row[static_cast<std::size_t>(s)].get();
      if (w == nullptr) break;
      if (w->type_id == 29) {
        RunModifiers::PushCondition(2, static_cast<float>(w->serial), 3, 3, 0);
        break;
      }
    }
  }
  return RunModifiers::GetModifiedStat(d, 63, true);
}

}  // namespace game
