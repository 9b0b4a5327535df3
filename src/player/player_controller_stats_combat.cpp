// The player's stat getters of regeneration, life steal, movement speed, luck, the group-4 damage
// bonus, pickups and the shop prices, with the character-block forwarders. Nothing is cached:
// every call reads the permanent upgrades, the character block, the run's tag bonuses and the run
// modifiers afresh.
#include <algorithm>
#include <cmath>
#include <vector>

#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/other_tables.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/player_controller.h"
#include "src/profile/meta_upgrades.h"
#include "src/run/character_stats.h"
#include "src/run/item_pool.h"
#include "src/run/run_modifiers.h"
#include "src/run/upgrade_levels.h"
#include "src/weapons/weapon_base.h"

namespace game {

using engine::Ref;

namespace {

// The base is 0, so the result is what the modifiers alone contribute.
float Stat(int key) { return RunModifiers::GetModifiedStat(0.0f, key, true); }

void Push(int fact, float value, int scale_id, float scale_value) {
  RunModifiers::PushCondition(fact, value, scale_id, scale_value, 0);
}

// Before the run's levels exist the tag share is 0. Otherwise the getter passed in is called for
// the current level and any tag.
float Tag(const PlayerController& p, float (UpgradeLevels::*getter)(int, int) const) {
  return p.upgrade_levels ? ((*p.upgrade_levels).*getter)(UpgradeLevels::kCurrentLevel, UpgradeLevels::kAnyTag) : 0.0f;
}

// Counts weapon types, not weapons: tagged weapons of types 4, 4 and 7 give 2. Empty slots are
// skipped.
int DistinctWeaponsWithTag(const PlayerController& p, int tag) {
  std::vector<int> seen;
  for (const auto& row : p.weapons) {
    for (const Ref<WeaponBase>& weapon : row) {
      const WeaponBase* w = weapon.get();
      if (w == nullptr || std::find(w->tag_ids.begin(), w->tag_ids.end(), tag) == w->tag_ids.end()) continue;
      if (std::find(seen.begin(), seen.end(), w->type_id) == seen.end()) seen.push_back(w->type_id);
    }
  }
  return static_cast<int>(seen.size());
}

// Records a capped stat's state for the stats panel and returns it capped.
float Capped(PlayerController& p, int state, float v, float cap) {
  // The state looks at the uncapped value, so reaching the cap exactly already marks it.
  p.stat_cap_states[state] = v >= cap ? StatCapStates::kReached : 0;
  return std::min(v, cap);
}

}  // namespace

float PlayerController::GetStatItem73(bool force) {
  // The move state is pushed for the lookup below and again further down, because the move-speed
  // query in between uses up what was pushed.
  Push(6, static_cast<float>(move_state), 0, 0);
  // Passing force gives the regeneration the player would have without the block.
  // ApplyPerSecondEffects uses it to turn regeneration into critical damage.
  if (RunModifiers::FindActiveModifier(kModNoRegeneration).stat_key != 0 && !force) return 0;
  // Every inner query runs before the pushes of the final one.
  const float b = GetStatItem37();
  const float owned = item_pool ? static_cast<float>(item_pool->CountOwned()) : 0.0f;
  const float slot6 = Tag(*this, &UpgradeLevels::GetSlot6Bonus);
  // From here to the regeneration query nothing else may query a modifier, or these conditions
  // would be spent on the wrong stat.
  Push(0, 0, 12, owned);
  Push(6, static_cast<float>(move_state), 0, 0);
  Push(13, b > 0 ? 1.0f : 0.0f, 0, 0);
  Push(11, shield_total > 0 ? 1.0f : 0.0f, 0, 0);
  Push(0, 0, 22, scale_value_22);
  Push(16, static_cast<float>(GetKillStreak()), 0, 0);
  float value = MetaUpgrades::GetUpgrade3Bonus() + CharacterStats::GetRegenerationBonus() + slot6 + Stat(kModRegeneration);
  const float v = CharacterStats::GetRegenerationPerTaggedWeapon();
  // The per-weapon part counts distinct weapon types with tag 3, and only when the character has
  // such a bonus. 0.5 with three types adds 1.5 per second.
  if (std::fabs(v) > 0.00001f) value += v * static_cast<float>(DistinctWeaponsWithTag(*this, 3));
  // A negative sum gives no regeneration rather than a loss; health drains go through TakeDamage
  // instead.
  return std::max(value, 0.0f);
}

float PlayerController::GetStatItem38() {
  // Modifiers hold percent while the other sources are fractions, hence the division: 5 becomes
  // 0.05.
  const float v = MetaUpgrades::GetUpgrade18Bonus() + CharacterStats::GetLifeStealBonus() + Stat(kModLifeSteal) / 100.0f +
                  Tag(*this, &UpgradeLevels::GetSlot12Bonus);
  return Capped(*this, StatCapStates::kLifeSteal, v, 0.25f);  // the cap of stat type 4
}

// Other getters call this for a yes-or-no condition on the speed bonus. It makes a modifier query
// and writes the cap state, so it must not stand between a caller's pushes and the query they
// serve.
float PlayerController::GetStatItem37() {
  const float v = MetaUpgrades::GetUpgrade21Bonus() + CharacterStats::GetMoveSpeedBonus() + Stat(kModMoveSpeed) / 100.0f +
                  Tag(*this, &UpgradeLevels::GetSlot4Bonus);
  return Capped(*this, StatCapStates::kMoveSpeed, v, 1.0f);  // the cap of stat type 17
}

int PlayerController::GetCappedIntStat(bool allow_negative) {
  // The modifier and tag parts are truncated separately before they are added. Parts of 2.7 and
  // 1.6 count as 2 and 1, and with the base of 1 the luck is 4.
  int v = MetaUpgrades::GetUpgrade15Level() + CharacterStats::GetLuckBonus() + static_cast<int>(Stat(kModLuck)) +
          static_cast<int>(Tag(*this, &UpgradeLevels::GetSlot10Bonus)) + 1;
  const int cap = GameState::IsVariantB() ? 100 : 500;
  // The state is set before the floor and the cap, from the raw luck. The cap differs between the
  // two variants.
  stat_cap_states[StatCapStates::kLuck] = v >= cap ? StatCapStates::kReached : 0;
  if (!allow_negative) v = std::max(v, 0);
  return std::min(v, cap);
}

// Luck 0 gives 0.002, 100 gives 0.202 and 499 gives 1. Negative luck is floored to 0 first, so the
// factor is never below 0.002.
float PlayerController::GetCappedIntStatFactor() { return static_cast<float>(GetCappedIntStat(false)) * 0.002f + 0.002f; }

float PlayerController::GetClassDamageBonusC(bool flag) {
  // The last step of the redirect cycle: C takes B's sources. The sum is written out here, so a
  // change to the sources in GetClassDamageBonusB has to be repeated.
  if (flag && class_bonus_redirect) {
    return MetaUpgrades::GetUpgrade12Bonus() + CharacterStats::GetClassBDamageBonus() + Stat(kModClassDamageB) / 100.0f +
           Tag(*this, &UpgradeLevels::GetSlot9Bonus);
  }
  return MetaUpgrades::GetUpgrade13Bonus() + CharacterStats::GetClassCDamageBonus() + Stat(kModClassDamageC) / 100.0f +
         Tag(*this, &UpgradeLevels::GetSlot8Bonus);
}

int PlayerController::GetRerollPrice() const {
  // The same formula as the price in BuySlotAdvance; changing one alone would make the two prices
  // differ. The cast cuts toward 0, so a factor of 0.33 costs 66.
  return std::max(1, static_cast<int>(CharacterStats::active.slot_price_factor * 50.0f) + 50);
}

float PlayerController::GetShopPriceFactor() { return CharacterStats::GetShopPriceFactor(); }

float PlayerController::GetTrait13Bonus() {
  // The number of damage-over-time weapons goes in as a scale for the query right below, so the
  // count has to be taken before it.
  RunModifiers::PushCondition(0, 0, 36, static_cast<float>(CountDamageOverTimeWeapons()), 0);
  return Stat(kModDotWeaponBonus) / 100.0f;
}

float PlayerController::GetEnemyTablePercent(int key) {
  const EnemyPercentTable* table = GameState::enemy_percent_table.get();
  // Without a table the bonus is 0. Otherwise the table's percent becomes a fraction, 25 giving
  // 0.25.
  return table != nullptr ? table->Get(static_cast<EnemyKind>(key)) * 0.01f : 0.0f;
}

// A negative drain reads as 0, the same floor ApplyPerSecondEffects uses when it applies the
// drain.
float PlayerController::GetCharacterKey80Bonus() { return std::max(0.0f, CharacterStats::GetHealthDrain()); }

bool PlayerController::GetCharacterNoSwapFlag() const { return CharacterStats::GetAltFireLayout(); }

bool PlayerController::GetCharacterShopFlag() { return CharacterStats::GetShopRaritySwitch(); }

bool PlayerController::GetCharacterItemFlag() { return CharacterStats::GetReloadAlternationDamage(); }

bool PlayerController::GetCharacterStartFlagA() { return CharacterStats::GetSecondStartingWeapon(); }

bool PlayerController::GetCharacterStartFlagB() { return CharacterStats::GetNoMainGroupSpecial(); }

float PlayerController::GetCharacterStartValue() { return CharacterStats::GetItemPriceBonus(); }

}  // namespace game
