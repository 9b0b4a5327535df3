// The few getters of the health and stat concern that the weapon formulas and the stat getters
// call: maximum health, healing, the group-4 damage bonus, luck, the movement speed bonus and the
// magazine factor. That concern's own bodies replace these.
#include <algorithm>
#include <cmath>

#include "src/core/game_state.h"
#include "src/player/player_controller.h"
#include "src/profile/meta_upgrades.h"
#include "src/run/character_stats.h"
#include "src/run/run_modifiers.h"
#include "src/run/upgrade_levels.h"

namespace game {

namespace {

float Modified(float base, int key) { return RunModifiers::GetModifiedStat(base, key, true); }

// Calls the given UpgradeLevels getter for the current level and any tag. It yields 0 while
// upgrade_levels is unset, so the sums below hold before StartUnlocksSoundAndCamera creates it.
template <class Getter>
float Tag(const PlayerController& player, Getter getter) {
  const UpgradeLevels* levels = player.upgrade_levels.get();
  return levels != nullptr ? (levels->*getter)(UpgradeLevels::kCurrentLevel, UpgradeLevels::kAnyTag) : 0.0f;
}

}  // namespace

// The multiplier scales only the summed bonuses, not the base 100: bonuses of 20 with a multiplier
// of 0.5 give 20 * 1.5 + 100 = 130.
float PlayerController::GetMaxHealth() {
  const CharacterStatBlock& c = CharacterStats::active;
  const float b = Tag(*this, &UpgradeLevels::GetSlot4Amount) + c.max_health_bonus + MetaUpgrades::GetUpgrade2Bonus();
  float h = b * (1.0f + c.max_health_multiplier) + 100.0f;
  if (std::fabs(c.max_health_per_tagged_weapon) > 0.00001f) {
    h += static_cast<float>(CountDistinctWeaponsWithTag(7)) * c.max_health_per_tagged_weapon;
  }
  // Integer division counts full tens only, so 39 kills count as 3.
  h += static_cast<float>(run_kills / 10) * c.max_health_per_ten_kills;
  // This constellation fixes the maximum at 1, whatever the bonuses and run modifiers.
  if (GameState::selected_constellation == 3) return 1.0f;
  RunModifiers::PushCondition(0, 0, 1, static_cast<float>(weapon_copies[7]), 0);
  RunModifiers::PushCondition(0, 0, 20, static_cast<float>(GameState::CountActiveConstellations()), 0);
  return std::max(1.0f, Modified(h, 2));
}

// A dead player is not healed. The cap also pulls health down to the maximum when it stands above
// it.
void PlayerController::Heal(float amount, bool /*forced*/) {
  if (!alive) return;
  health = std::min(health + amount, GetMaxHealth());
}

float PlayerController::GetClassDamageBonusC(bool redirect) {
  const CharacterStatBlock& c = CharacterStats::active;
  // Both the caller's argument and the run's switch must be set for the class B sum to replace the
  // class C one.
  if (redirect && class_bonus_redirect) {
    return Tag(*this, &UpgradeLevels::GetSlot9Bonus) + MetaUpgrades::GetUpgrade12Bonus() + c.class_b_damage_bonus +
           Modified(0, 35) * 0.01f;
  }
  return Tag(*this, &UpgradeLevels::GetSlot8Bonus) + MetaUpgrades::GetUpgrade13Bonus() + c.class_c_damage_bonus +
         Modified(0, 36) * 0.01f;
}

int PlayerController::GetCappedIntStat(bool allow_negative) {
  // Each cast truncates on its own, so two fractions of 0.6 add nothing.
  int d = MetaUpgrades::GetUpgrade15Level() + CharacterStats::active.luck_bonus +
          static_cast<int>(Tag(*this, &UpgradeLevels::GetSlot10Bonus)) + static_cast<int>(Modified(0, 39)) + 1;
  const int cap = GameState::IsVariantB() ? 100 : 500;
  // The cap state is rewritten on each call, from the value before clamping.
  stat_cap_states[StatCapStates::kLuck] = d >= cap ? StatCapStates::kReached : 0;
  if (!allow_negative) d = std::max(d, 0);
  return std::min(d, cap);
}

float PlayerController::GetStatItem37() {
  // The modifier is in percent: 25 adds 0.25. The total is capped at 1, with no lower bound.
  const float v = Tag(*this, &UpgradeLevels::GetSlot4Bonus) + MetaUpgrades::GetUpgrade21Bonus() +
                  CharacterStats::active.move_speed_bonus + Modified(0, 37) * 0.01f;
  stat_cap_states[StatCapStates::kMoveSpeed] = v >= 1.0f ? StatCapStates::kReached : 0;
  return std::min(v, 1.0f);
}

float PlayerController::GetAmountBonus() {
  return MetaUpgrades::GetUpgrade5Bonus() + CharacterStats::active.amount_factor_bonus;
}

}  // namespace game
