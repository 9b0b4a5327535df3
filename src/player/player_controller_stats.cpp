// The player's stat getters and the critical roll. Nothing is cached: every read adds the
// permanent upgrade, the character block, the weapon-tag bonus and the run modifiers of the moment.
#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/player_controller.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/meta_upgrades.h"
#include "src/run/character_stats.h"
#include "src/run/run_modifiers.h"
#include "src/run/upgrade_levels.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// Stat k of base b: flat sum before the percent factor.
float Modified(float base, int key) { return RunModifiers::GetModifiedStat(base, key, true); }

// A pushed fact or scale serves the next modifier query, which uses it up. Each getter therefore
// pushes right before its own Modified call and makes any nested stat query earlier. A scale-only
// push passes 0 for fact and value.
void Push(int fact, float value, int scale_id = 0, float scale_value = 0, int max_steps = 0) {
  RunModifiers::PushCondition(fact, value, scale_id, scale_value, max_steps);
}

// A weapon-tag bonus at the tag's current level; 0 before the run's levels exist.
template <class Getter>
float Tag(const PlayerController& player, Getter getter) {
  // With no run levels the tag share is 0, so the getters still work on the remaining sources.
  const UpgradeLevels* levels = player.upgrade_levels.get();
  return levels != nullptr ? (levels->*getter)(UpgradeLevels::kCurrentLevel, UpgradeLevels::kAnyTag) : 0.0f;
}

const CharacterStatBlock& Char() { return CharacterStats::active; }

int HeldWeaponCount(const PlayerController& player) {
  int n = 0;
  for (int c : player.group_count) n += c;
  return n;
}

}  // namespace

// With class_bonus_redirect set, the three class bonuses rotate: A reads C, B reads A, and C reads
// B's sum. The inner call passes false, which stops the chain after one step; passing true would
// send it round the cycle again.
float PlayerController::GetClassDamageBonusA(bool redirect) {
  if (redirect && class_bonus_redirect) return GetClassDamageBonusC(false);
  float v = Tag(*this, &UpgradeLevels::GetSlot1Bonus) +
            (MetaUpgrades::GetUpgrade11Bonus() + Char().class_a_damage_bonus + Modified(0, kModClassDamageA) * 0.01f);
  if (Char().missing_health_class_a_damage) {
    const float m = GetMaxHealth();
    // Each full percent of missing health adds 0.01, and floor drops the part percent. With 200
    // maximum and 149 health, 25.5 percent is missing, so the bonus is 0.25.
    v += std::floor((m - health) / m * 100.0f) * 0.01f;
  }
  return v;
}

float PlayerController::GetClassDamageBonusB(bool redirect) {
  if (redirect && class_bonus_redirect) return GetClassDamageBonusA(false);
  return Tag(*this, &UpgradeLevels::GetSlot9Bonus) +
         (MetaUpgrades::GetUpgrade12Bonus() + Char().class_b_damage_bonus + Modified(0, kModClassDamageB) * 0.01f);
}

float PlayerController::GetDamageMultiplier() {
  const float s = Tag(*this, &UpgradeLevels::GetSlot2Bonus) + (Char().damage_bonus + MetaUpgrades::GetUpgrade1Bonus());
  // Only the summed bonuses are scaled by the character's multiplier: 0.2 with a multiplier of 0.5
  // gives 0.3. The weapon, alternation and movement terms below are added afterwards and stay
  // unscaled.
  float r = s * (1.0f + Char().damage_multiplier);
  // The tolerance treats a float that is nearly 0 as unset and skips counting the weapons.
  if (std::fabs(Char().damage_per_tagged_weapon) > 0.00001f) {
    r += static_cast<float>(CountDistinctWeaponsWithTag(3)) * Char().damage_per_tagged_weapon;
  }
  if (Char().reload_alternation_damage || RunModifiers::FindActiveModifier(kModSecondStartingWeapon).stat_key != 0) {
    // The bonus needs the last action and the current one to come from different groups among 0
    // and 1. Repeating a group, or using another group, adds nothing.
    if ((last_action_group == 0 && action_group == 1) || (last_action_group == 1 && action_group == 0)) r += 0.05f;
  }
  if (!ability_active && (move_state == 1 || move_state == 2)) r += Char().moving_damage_bonus;
  return r;
}

float PlayerController::GetArmor(bool allow_negative) {
  const int immobilized = GameState::enemy_manager ? GameState::enemy_manager->immobilized_count : 0;
  // The weapon count and the immobilized enemies belong to the armour query below, so both go in
  // before it and nothing else is queried in between.
  Push(0, 0, 13, static_cast<float>(HeldWeaponCount(*this)), 10);
  Push(0, 0, 14, static_cast<float>(immobilized), 0);
  const float t =
      Tag(*this, &UpgradeLevels::GetSlot7Bonus) + (Char().armor_bonus + MetaUpgrades::GetUpgrade4Bonus() + Modified(0, kModArmour) * 0.01f);
  float v = t * (1.0f + Char().armor_multiplier);
  // This getter runs a modifier query of its own and also refreshes the move-speed cap state. It
  // has to come after the armour query, whose pushes it would use up, and before the push that
  // serves the cap query.
  const float moving_bonus = GetStatItem37();
  Push(13, moving_bonus > 0 ? 1.0f : 0.0f);
  // The armour cap: kModArmourCap of 80, in percent (0.8 without modifiers).
  const float cap = Modified(80, kModArmourCap) * 0.01f;
  // The state is taken from the value before clamping, so armour exactly at the cap already counts
  // as reached.
  stat_cap_states[StatCapStates::kArmorDodge] = v >= cap ? StatCapStates::kReached : 0;
  // The floor is applied before the cap, so the cap has the last word. A sum of -0.1 comes back as
  // 0 unless the caller allows negatives.
  if (!allow_negative) v = std::max(v, 0.0f);
  return std::min(v, cap);
}

float PlayerController::GetDodgeChance() {
  // Maximum health is read before the pushes, so a query made inside it cannot use them up.
  const float m = GetMaxHealth();
  Push(6, 1);
  // Full health is tested with a tolerance of 0.001, since health moves in fractions and may stop
  // just short of the maximum.
  Push(7, m - health < 0.001f ? 1.0f : 0.0f);
  const float d = Modified(0, kModDodge) * 0.01f + (MetaUpgrades::GetUpgrade7Bonus() + Char().dodge_bonus +
                                              Tag(*this, &UpgradeLevels::GetSlot3Bonus));
  return std::min(d, 0.5f);  // the cap of the dodge stat
}

float PlayerController::GetCriticalChance(const WeaponBase* weapon) {
  // Luck makes its own modifier query, so it is read before anything is pushed for the critical
  // chance.
  const int luck = GetCappedIntStat(false);
  Push(0, 0, 17, static_cast<float>(luck), 0);
  if (weapon != nullptr) Push(2, static_cast<float>(weapon->serial));
  // The 0.01 is the base chance of one percent that applies without any bonus.
  const float c = Tag(*this, &UpgradeLevels::GetSlot5Bonus) +
                  (MetaUpgrades::GetUpgrade14Bonus() + 0.01f + Char().crit_chance_bonus + Modified(0, kModCritChance) * 0.01f);
  // The guaranteed critical only lifts a chance below 1. A higher chance is returned as it is,
  // uncapped, because RollCritical turns each whole 1 above the first into extra damage.
  if (c < 1.0f && guaranteed_crit_timer > 0) return 1.0f;
  return c;
}

// Reading this has a side effect: once the guaranteed-crit timer has run out, the call asks the
// modifiers for a new duration and restarts it. TickSecondStatusGroup counts it down, and
// GetCriticalChance returns at least 1 while it is positive.
float PlayerController::GetCriticalDamage(const WeaponBase* weapon) {
  if (guaranteed_crit_timer <= 0) {
    if (weapon != nullptr) Push(20, weapon->aux_int_c > 0 ? 1.0f : 0.0f);
    guaranteed_crit_timer = Modified(0, kModGuaranteedCritTime);
  }
  // The fact is 1 when groups 0 and 1 together hold an even number of weapons; holding none counts
  // as even.
  Push(9, (group_count[0] + group_count[1]) % 2 == 0 ? 1.0f : 0.0f);
  Push(0, 0, 13, static_cast<float>(HeldWeaponCount(*this)), 5);
  // The 0.5 is the base critical damage before any bonus.
  const float v = Tag(*this, &UpgradeLevels::GetSlot5Amount) +
                  (MetaUpgrades::GetUpgrade17Bonus() + 0.5f + Char().crit_damage_bonus + Modified(0, kModCritDamage) * 0.01f);
  return std::max(v, 0.0f);
}

float PlayerController::GetNoHitStreakBonus(WeaponBase* weapon) {
  // The magazine query runs first: made between the pushes it would empty them.
  const float missing_rounds = weapon != nullptr ? static_cast<float>(weapon->GetAmount()) - weapon->ammo : 0.0f;
  Push(0, 0, 5, static_cast<float>(DecodeCounter(no_hit_counter)), 2000);
  if (weapon != nullptr) {
    Push(2, static_cast<float>(weapon->serial));
    Push(1, static_cast<float>(weapon->group));
    // The serial is pushed a second time, now paired with the missing rounds as a scale. A
    // magazine of 30 with 12 rounds left gives 18.
    Push(2, static_cast<float>(weapon->serial), 16, missing_rounds, 0);
  }
  return Tag(*this, &UpgradeLevels::GetSlot0Bonus) +
         (MetaUpgrades::GetUpgrade0Bonus() + Char().no_hit_bonus + Modified(0, kModNoHitStreak) * 0.01f);
}

float PlayerController::GetAbilityChargeGainFactor() {
  float d = MetaUpgrades::GetUpgrade9Bonus() + Char().ability_charge_gain_bonus + 1.0f;
  // The ten percent is taken of the sum so far, base included: 1.2 becomes 1.32.
  if (GameState::selected_constellation == kConstellationBurstHit) d += d * 0.1f;
  for (int g = 0; g < kGroupCount; ++g) {
    const auto& row = weapons[static_cast<size_t>(g)];
    const int capacity = std::min(group_capacity[static_cast<size_t>(g)], static_cast<int>(row.size()));
    for (int s = 0; s < capacity; ++s) {
      WeaponBase* w = row[static_cast<size_t>(s)].get();
      // Slots are read as filled from the front, so the first empty one ends the scan of this
      // group.
      if (w == nullptr) break;
      if (w->type_id == kWeaponReturningThrow) {
        Push(2, static_cast<float>(w->serial), 3, 3, 0);
        // One such weapon per group is enough; the outer loop then goes on to the next group.
        break;
      }
    }
  }
  // The whole factor goes in as the base here, so percent modifiers scale it. The other getters
  // query from 0 and add the result.
  return Modified(d, kModAbilityChargeGain);
}

float PlayerController::GetPickupRadiusBonus() {
  return MetaUpgrades::GetUpgrade8Value() + Char().pickup_radius_bonus + Modified(0, kModPickupRadius) * 0.01f;
}

float PlayerController::GetDropMultiplyChance() {
  return std::min(MetaUpgrades::GetUpgrade10Bonus() + Char().drop_multiply_chance_bonus +
                      Tag(*this, &UpgradeLevels::GetSlot13Bonus),
                  0.4f);  // the cap of the drop-multiply stat
}

float PlayerController::RollDropMultiplier(float& amount) {
  const float f = GetDropMultiplyChance();
  // The random number is drawn on every call, even when amount is not 1 and the draw goes unused.
  const float r = engine::Random::value();
  // Only an amount of exactly 1 can be multiplied. With a chance of 0.4, a roll of 0.25 gives 5
  // and a roll of 0.4 leaves 1. The modifiers and then the flat upgrade apply either way, and
  // amount is changed in place as well as returned.
  if (amount == 1.0f) amount = f > r ? 5.0f : 1.0f;
  amount = Modified(amount, kModExperienceGain);
  amount += MetaUpgrades::GetUpgrade26Bonus();
  return amount;
}

float PlayerController::GetDropValueBonus() {
  return MetaUpgrades::GetUpgrade6Bonus() + Char().drop_value_bonus +
         Tag(*this, &UpgradeLevels::GetSlot13SecondaryBonus);
}

float PlayerController::GetDropValueBonusB() { return GetDropValueBonus(); }

float PlayerController::GetGroup4SignalOnKill() { return Char().group4_signal_on_kill; }

float PlayerController::GetGroup4SignalOnHurt() { return Char().group4_signal_on_hurt; }

bool PlayerController::GetMissingHealthClassADamage() { return Char().missing_health_class_a_damage; }

void PlayerController::BuySlotAdvance(int cell, bool group1, int delta) {
  // A price factor of 0 costs 50, 0.5 costs 75 and -0.5 costs 25; the price never falls below 1.
  const int price = std::max(1, static_cast<int>(Char().slot_price_factor * 50.0f) + 50);
  // Paid as a gold change of -price with no fraction: a whole carried fraction pays one gold.
  int change = -price;
  if (gold_fraction >= 1.0f) {
    gold_fraction -= 1.0f;
    change += 1;
  }
  gold += change;
  // The change is negative, so subtracting it raises the spent total: a price of 50 with a whole
  // carried fraction adds 49.
  gold_spent -= change;
  if (gold < 0) gold = 0;
  auto& table = group1 ? group1_limit_table : group0_limit_table;
  if (cell < 0 || cell >= static_cast<int>(table.size())) return;
  table[static_cast<size_t>(cell)].level += delta;
  // The limit grows once the cell's level no longer exceeds the player's. A cell at 8 advanced by
  // -3 opens for a player at level 5.
  if (table[static_cast<size_t>(cell)].level <= level) {
    if (group1) {
      ++group1_limit;
    } else {
      ++group0_limit;
    }
  }
}

float PlayerController::RollCritical(WeaponBase* weapon, bool& is_critical) {
  // A rate below 0 deals damage every frame: the chance is spread over the frames.
  const float figure = weapon != nullptr ? weapon->GetFireRate() : GetNoHitStreakBonus(nullptr);
  // At 50 frames a second the scale is 1. A frame of 0.01 seconds gives 0.5, so a chance of 0.4
  // becomes 0.2 for that frame.
  const float scale = figure < 0 ? engine::Time::delta_time() * 50.0f : 1.0f;
  float c = GetCriticalChance(weapon);
  // The roll stays below 1, so an unscaled chance of exactly 1 wins every time.
  const float r = engine::Random::Range(0.0f, 0.9999f);
  // Without a weapon this may restart the guaranteed-crit timer. The chance was read above, so a
  // restart counts from the next roll on.
  const float d = weapon != nullptr ? weapon->GetCritDamage() : GetCriticalDamage(nullptr);
  is_critical = c > 1.0f || scale * c > r;
  if (is_critical) {
    ++GameState::stats.critical_hits;
    // The equality test lets the unlock fire once, on the hit that brings the count to 5000.
    if (!GameState::IsVariantB() && GameState::stats.critical_hits == 5000) {
      AchievementRegistry::Unlock(kAchievementCriticalHits5000);
    }
  }
  float extra = 0.0f;
  // Each whole 1 above the remainder pays the critical damage once. A chance of 2.3 with damage
  // 0.5 pays 1.0 here and leaves 0.3 for the roll.
  while (c > 1.0f) {
    c -= 1.0f;
    extra += d;
  }
  // The same roll decides this and is_critical, so for chances up to 1 the flag and the extra
  // damage agree.
  if (scale * c > r) extra += d;
  return extra;
}

float PlayerController::GetNoHitBonus() const {
  // Each hit in the streak is worth 0.001: 250 hits give 0.25, and from 300 on the value stays at
  // 0.3.
  return std::min(static_cast<float>(DecodeCounter(no_hit_counter)) * 0.001f, 0.3f);
}

float PlayerController::GetNoHitBonusCapped() const {
  // Same rate as GetNoHitBonus, but modifiers can move the cap from its base of 0.3.
  return std::min(static_cast<float>(DecodeCounter(no_hit_counter)) * 0.001f, Modified(0.3f, kModStreakBonusCap));
}

}  // namespace game
