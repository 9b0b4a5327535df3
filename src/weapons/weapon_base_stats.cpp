// The weapon's numbers, computed on demand from its upgrade counters and level stats, its stats
// row, the player's getters and the run modifiers; and the damage meters of the last minute.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/time.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/modifier_record.h"
#include "src/core/weapon_tables.h"
#include "src/profile/meta_upgrades.h"
#include "src/run/run_modifiers.h"
#include "src/scene/debug_switches.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/player.h"
#include "src/scene/player_input_state.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

float Modified(float base, int key) { return RunModifiers::GetModifiedStat(base, key, true); }

// Facts pushed here wait for the next registry query. Another query made in between can use them
// up, as the maximum-health one in GetCooldown would, so gather the other inputs first and push
// last before Modified.
void Push(int fact, float value, int scale_id = 0, float scale_value = 0, int max_steps = 0) {
  RunModifiers::PushCondition(fact, value, scale_id, scale_value, max_steps);
}

// A record whose stat_key is 0 means that no such modifier is active.
bool ModifierActive(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }

// The run's constellation (the burst-hit one switches some upgrades off).
int SelectedConstellation() { return GameState::selected_constellation; }

}  // namespace

// Ids outside 0 to kWeaponCount - 1, a missing table and a missing row all end in the same default
// record, so the getters below use the result unchecked.
const WeaponStatsRecord& WeaponBase::StatsRow() const {
  static const WeaponStatsRecord kNone{};
  const WeaponStatsTable* table = GameState::weapon_stats_table.get();
  if (table == nullptr || type_id < 0 || type_id >= kWeaponCount) return kNone;
  const WeaponStatsRecord* row = table->second_map.live_map().Get(WeaponId{type_id});
  return row != nullptr ? *row : kNone;
}

// The player's table takes precedence; the game manager's serves when there is no player or the
// player holds no table.
const WeaponItemRecord& WeaponBase::ItemRecord() const {
  static const WeaponItemRecord kNone{};
  const WeaponItemTable* table = nullptr;
  if (Player* player = GameState::player.get()) table = player->weapon_item_table.get();
  const GameManagerView* gm = GameManagerView::Current();
  if (table == nullptr && gm != nullptr) table = gm->weapon_item_table.get();
  if (table == nullptr || type_id < 0 || type_id >= kWeaponCount) return kNone;
  const WeaponItemRecord* record = table->map.live_map().Get(WeaponId{type_id});
  return record != nullptr ? *record : kNone;
}

// Without a table or a row the answer is 0, which callers cannot tell from a row whose category is
// 0.
int WeaponBase::Category() const {
  const WeaponaryTable* table = GameState::weaponary_table.get();
  // Read in place: every shot's cooldown asks, and a copy of the row allocates.
  const Weaponary* row = table != nullptr ? table->FindByWeaponId(type_id) : nullptr;
  return row != nullptr ? row->category : 0;
}

// Diminishing returns in linear pieces, each starting at the value where the previous one ends
// (100, 175, 325, 450, 550), so one more stack never lowers the result. For example, 150 stacks
// count as 137.5 and 3000 as 560. A changed slope or threshold means recomputing every later
// offset.
float WeaponBase::StackCurve(int n) {
  const float f = static_cast<float>(n);
  if (n < 100) return f;
  if (n < 200) return (f - 100.0f) * 0.75f + 100.0f;
  if (n < 500) return (f - 200.0f) * 0.5f + 175.0f;
  if (n < 1000) return (f - 500.0f) * 0.25f + 325.0f;
  if (n < 2000) return (f - 1000.0f) * 0.1f + 450.0f;
  return (f - 2000.0f) * 0.01f + 550.0f;
}

float WeaponBase::GetStackValue() const { return StackCurve(stack_count); }

// Builds the base damage b from upgrades, modifiers, stacks and player bonuses, then adds the
// range, sustained-fire and critical parts, each worked out from b. With a player present every
// call makes a new critical roll and overwrites last_hit_critical, so call it once per hit and
// read the flag before the next call.
float WeaponBase::ComputeDamage(float distance) {
  const WeaponStatsRecord& s = StatsRow();
  Player* player = GameState::player.get();
  const float u = static_cast<float>(UpgradeCount(kUpgradeDamage)) * s.value_1;
  const float experience = player != nullptr ? player->experience : 0.0f;
  const int lingering_weapons = player != nullptr ? player->CountWeaponsWithTrait(kUpgradeLingeringDamage) : 0;
  Push(1, static_cast<float>(group));
  Push(0, 0, 29, experience, 0);
  Push(2, static_cast<float>(serial), 31, static_cast<float>(lingering_weapons), 0);
  const float m = Modified(u + level_stats.damage_bonus, kModWeaponDamage);
  // Stacks join after the registry query, so weapon damage modifiers do not scale them, while the
  // player's multiplier below does.
  const float g = GetStackValue() + m;
  float multiplier = 1.0f;
  // The player's bonuses are summed before they multiply: 0.2 general and 0.3 class bonus give
  // 1.5, not 1.56. A group outside 0 to 4 gets no class bonus.
  if (player != nullptr) {
    float group_bonus = 0.0f;
    if (group == 0 || group == 1) {
      group_bonus = player->GetClassDamageBonusA(true);
    } else if (group == 2 || group == 3) {
      group_bonus = player->GetClassDamageBonusB(true);
    } else if (group == 4) {
      group_bonus = player->GetClassDamageBonusC(true);
    }
    multiplier += player->GetDamageMultiplier() + group_bonus + Player::GetFlatDamageBonus();
  }
  const float b = g * multiplier;
  const float near = StepBonus(UpgradeCount(kUpgradeCloseRange), s.value_10, s.value_11, distance, b);
  // Only whole units of sustained fire count: a time of 3.7 with a row value of 0.02 and b of 150
  // adds 9.
  const float sustained = std::trunc(sustained_fire_time) * s.value_26 * b;
  const float far = StepBonus(UpgradeCount(kUpgradeLongRange), s.value_31, s.value_30, distance, b);
  bool critical = false;
  const float c = player != nullptr ? player->RollCritical(this, critical) : 0.0f;
  last_hit_critical = critical;
  // The critical share applies to b alone. With b = 150, c = 0.5 and 9 from sustained fire the hit
  // deals 234; the range and sustained parts are not raised by a critical.
  return c * b + b + near + sustained + far;
}

float WeaponBase::GetCooldown() {
  // The developer panel's switch: weapons recover at once.
  if (const DebugSwitches* debug = GameState::debug_switches; debug != nullptr && debug->noWeaponCooldown)
    return DebugSwitches::kNoCooldown;
  const WeaponStatsRecord& s = StatsRow();
  Player* player = GameState::player.get();
  // The maximum-health query runs before the pushes it would otherwise empty.
  const bool full_health = player != nullptr && player->GetMaxHealth() - player->health < 0.001f;
  const int category = Category();
  // Full means within 0.001 of the maximum, so float rounding does not lose the state. Without a
  // player the fact is 0.
  Push(7, full_health ? 1.0f : 0.0f);
  Push(1, static_cast<float>(group));
  Push(4, static_cast<float>(category));
  Push(16, player != nullptr ? static_cast<float>(Player::DecodeCounter(player->no_hit_counter)) : 0.0f);
  // The registry's value is in percent, hence the 0.01; the upgrade and meta parts are already
  // fractions. All three add up to one recovery bonus.
  const float i = Modified(0, kModCooldown) * 0.01f + static_cast<float>(UpgradeCount(kUpgradeCooldown)) * s.value_41 +
                  MetaUpgrades::GetUpgrade27Bonus();
  // A bonus divides and a penalty multiplies: i = 0.5 gives two thirds of the base time, i = -0.5
  // gives one and a half times it. Both forms meet at 1 for i = 0, and no positive bonus, however
  // large, turns the time negative.
  const float j = i >= 0 ? 1.0f / (1.0f + i) : 1.0f - i;
  const float t = j * level_stats.base_cooldown;
  // Returns a tiny positive time rather than 0, the same floor that the next line applies.
  if (category == 2 && ModifierActive(kModNoCooldownCategory2)) return 0.0001f;
  if (!(t > 0)) return 0.0001f;  // also a broken (NaN) time
  return t;
}

// Works in whole rounds at each stage: n = 7 with a bonus of 0.25 gives 1.75, cut to 1, so the
// registry starts from 8, and its result is cut again.
int WeaponBase::GetAmount() {
  const WeaponStatsRecord& s = StatsRow();
  const int n = static_cast<int>(std::trunc(s.value_2)) * UpgradeCount(kMagazineUpgrade) +
                Player::GetExtraAmount() + level_stats.amount_bonus;
  const float x = Player::GetAmountBonus() * static_cast<float>(n);
  Push(1, static_cast<float>(group));
  return static_cast<int>(std::trunc(Modified(static_cast<float>(n) + std::trunc(x), kModAmount)));
}

// The factor l multiplies only the base rate, and h is added flat on top. With a base of 5, l =
// 1.6 and h = 3 the rate is 11.
float WeaponBase::GetFireRate() {
  const WeaponStatsRecord& s = StatsRow();
  Player* player = GameState::player.get();
  float a = 1.0f;
  // Exactly 30 percent health still counts as low. The bonus adds to the no-hit streak's instead
  // of multiplying with it.
  if (player != nullptr && UpgradeCount(kUpgradeLowHealthFireRate) > 0 && player->health / player->GetMaxHealth() <= 0.3f) {
    a = 1.0f + static_cast<float>(UpgradeCount(kUpgradeLowHealthFireRate)) * s.value_39;
  }
  const float l = a + (player != nullptr ? player->GetNoHitStreakBonus(this) : 0.0f);
  // The first upgrade is worth 2 and each further one 1, so two upgrades give 3.
  float h = static_cast<float>(UpgradeCount(kUpgradeFireRate) + (UpgradeCount(kUpgradeFireRate) > 0 ? 1 : 0));
  const bool assisted = GameState::options.option_flag_2 || IsHoldFireEngaged();  // the fire-rate assist option
  // A weapon with a negative base rate gets no assist. The others gain 2, and the three listed
  // types gain 6, 5 or 4 in total.
  if (level_stats.base_fire_rate >= 0 && assisted) {
    h += 2;
    if (type_id == kWeaponLevelBoost) h += 4;
    if (type_id == kWeaponCritDamageBoost) h += 3;
    if (type_id == kWeaponStackingStrike) h += 2;
  }
  return l * level_stats.base_fire_rate + h;
}

// The level's speed bonus counts double: three upgrades at 4 and a bonus of 1.5 give 15.
float WeaponBase::GetProjectileValueA() {
  return static_cast<float>(UpgradeCount(kUpgradeProjectileSpeed)) * StatsRow().value_5 + 2.0f * level_stats.speed_bonus;
}

float WeaponBase::GetProjectileValueB() {
  return static_cast<float>(UpgradeCount(kUpgradeReach)) * StatsRow().value_13 + level_stats.reach_bonus;
}

float WeaponBase::GetAreaValue() {
  return static_cast<float>(UpgradeCount(kUpgradeBlast)) * StatsRow().value_7 * (1.0f + MetaUpgrades::GetUpgrade24Bonus()) +
         level_stats.area_bonus + static_cast<float>(area_bonus);
}

// The serial goes along as a fact, as in ComputeDamage, so the registry can tell this weapon from
// the others.
float WeaponBase::GetDurationValue() {
  Push(2, static_cast<float>(serial));
  return Modified(static_cast<float>(UpgradeCount(kUpgradeEffectDuration)) * StatsRow().value_12, kModWeaponEffectDuration);
}

int WeaponBase::GetBounceLimit(const engine::Object* target) {
  Player* player = GameState::player.get();
  // The id is checked before it becomes an index, since a negative id cast to size_t would read
  // far outside the array.
  const float copies = player != nullptr && type_id >= 0 && type_id < kWeaponCount
                           ? static_cast<float>(player->weapon_copies[static_cast<size_t>(type_id)])
                           : 0.0f;
  Push(12, static_cast<float>(type_id), 1, copies, 0);
  if (target != nullptr) Push(12, static_cast<float>(type_id), 1, copies, 0);
  // Each part is cut to a whole number before the sum: 1.8 from the registry and two upgrades at
  // 1.5 give 1 + 2 = 3.
  return static_cast<int>(std::trunc(Modified(0, kModExtraTargets))) +
         UpgradeCount(kUpgradeBounce) * static_cast<int>(std::trunc(StatsRow().value_8));
}

// The step per upgrade is a fixed 0.1 here, not a value from the stats row.
float WeaponBase::GetCritDamage() {
  Player* player = GameState::player.get();
  const float base = player != nullptr ? player->GetCriticalDamage(this) : 0.0f;
  return base + static_cast<float>(UpgradeCount(kUpgradeCritDamage)) * 0.1f;
}

// The 0.001 is added even without upgrades or a player.
float WeaponBase::GetCritChance(const engine::Object* /*target*/) {
  Player* player = GameState::player.get();
  const float base = player != nullptr ? player->GetCriticalChance(this) : 0.0f;
  return base + static_cast<float>(UpgradeCount(kUpgradeCritChance)) * StatsRow().value_3 + 0.001f;
}

float WeaponBase::GetExtraRowValue() const { return StatsRow().value_9; }
float WeaponBase::GetRowValue() const { return StatsRow().value_42; }
float WeaponBase::GetUpgradedRowValue() const { return static_cast<float>(UpgradeCount(kUpgradeExtraHitDamage)) * StatsRow().value_18; }
float WeaponBase::GetUpgradedRowValueB() const { return static_cast<float>(UpgradeCount(kUpgradeSpreadOnDeath)) * StatsRow().value_43; }
// A factor to multiply with, where 1 means no reduction: three upgrades at 0.1 give 0.7.
float WeaponBase::GetReductionFactor() const { return 1.0f - static_cast<float>(UpgradeCount(kUpgradeWeaken)) * StatsRow().value_40; }
// One upgrade already gives the full limit; further ones change nothing.
float WeaponBase::GetPierceLimit() const { return UpgradeCount(kUpgradePierce) > 0 ? 9999.0f : 0.0f; }

// The effects fall into three groups: the first yields to the modifier or the constellation, the
// second to the modifier alone, damage over time to the constellation alone. Whatever is not
// switched off depends on the upgrade count.
bool WeaponBase::GetHitMask(int index) {
  // Only the indexes that can be switched off ask the registry.
  switch (index) {
    case kUpgradeImmobilise:
    case kUpgradeKnockback:
    case kUpgradeSlow:
    case kUpgradeVulnerable:
      if (ModifierActive(kModSuppressUpgradeEffects) || SelectedConstellation() == kConstellationBurstHit) return false;
      break;
    case kUpgradeSpreadOnDeath:
    case kUpgradeBursts:
      if (ModifierActive(kModSuppressUpgradeEffects)) return false;
      break;
    case kUpgradeDamageOverTime:
      if (SelectedConstellation() == kConstellationBurstHit) return false;
      break;
    default:
      break;
  }
  return UpgradeCount(index) > 0;
}

void WeaponBase::HealOnHit() {
  Player* player = GameState::player.get();
  if (player == nullptr || UpgradeCount(kUpgradeHealOnHit) <= 0) return;
  player->Heal(static_cast<float>(UpgradeCount(kUpgradeHealOnHit)) * StatsRow().value_28 * player->GetMaxHealth(), false);
}

// Maps an option of 0 to 1 onto 0.001 to 5, so the factor never reaches 0; 0.5 gives 2.5005.
// Without a player or input state the mouse option applies.
float WeaponBase::GetInputDeviceFactor() {
  bool gamepad = false;
  if (Player* player = GameState::player.get()) {
    gamepad = player->input && player->input->IsGamepadScheme();
  }
  // The two aim-assist options: the second for gamepads, the first for the mouse.
  const float value = gamepad ? GameState::options.option_value_17 : GameState::options.option_value_16;
  return std::clamp(value, 0.0f, 1.0f) * 4.999f + 0.001f;
}

// Despite its name, elapsed holds the time left and counts down. An empty record or a finished
// timer returns at once, so the removal runs a single time per start.
void WeaponBase::TickTimedModifier(WeaponBase& /*weapon*/, TimedModifier& timed, bool& active, int scale) {
  if (timed.record.stat_key == 0 || timed.elapsed <= 0) return;
  timed.elapsed -= engine::Time::delta_time();
  if (timed.elapsed > 0) return;
  // Works on a copy, so the timer's own record keeps its unscaled values. The scale must match the
  // multiple in which the modifier was added: a flat 5 added for three is taken back as 15.
  ModifierRecord removed = timed.record;
  removed.flat_value *= static_cast<float>(scale);
  removed.percent_value *= static_cast<float>(scale);
  RunModifiers::RemoveModifier(removed, true);
  active = false;
}

// Feeds the lifetime total and the current second's slot alike. The cursor needs no check here
// because SetHistorySecond clamps it.
void WeaponBase::AddActiveTime(float seconds) {
  active_time_total += seconds;
  active_time_history[static_cast<size_t>(history_cursor)] += seconds;
}

// Negative amounts are dropped, so neither meter can fall through a hit.
void WeaponBase::RecordDamage(float damage) {
  if (damage < 0) return;
  damage_total += damage;
  damage_history[static_cast<size_t>(history_cursor)] += damage;
}

// Moves the meters to another slot. The recent rate is taken first, while the slot's old contents
// still count; then the slot is emptied, so that it holds only the new second and not the one from
// a lap earlier.
void WeaponBase::SetHistorySecond(int second) {
  const int c = std::clamp(second, 0, kHistoryLength - 1);
  damage_per_second = GetRecentDamagePerSecond();
  history_cursor = c;
  active_time_history[static_cast<size_t>(c)] = 0;
  damage_history[static_cast<size_t>(c)] = 0;
}

// Covers the weapon's whole use, per second of active time and not of clock time: 600 damage in 20
// active seconds is 30.
float WeaponBase::GetAverageDamagePerSecond() const {
  return active_time_total > 0 ? damage_total / active_time_total : 0.0f;
}

// The same ratio over the history slots only. A weapon idle for the whole window yields 0 instead
// of a division by zero.
float WeaponBase::GetRecentDamagePerSecond() const {
  const float active = std::accumulate(active_time_history.begin(), active_time_history.end(), 0.0f);
  if (active == 0) return 0.0f;
  return std::accumulate(damage_history.begin(), damage_history.end(), 0.0f) / active;
}

}  // namespace game
