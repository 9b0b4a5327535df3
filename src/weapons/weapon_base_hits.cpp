// What enemy hits and the kill rewards read of a weapon: its upgrade mask, row values, magazine,
// damage statistics and the reactions to a kill.
#include <algorithm>
#include <cmath>

#include "src/core/game_state.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/player/player_controller.h"
#include "src/profile/meta_upgrades.h"
#include "src/run/character_stats.h"
#include "src/run/run_modifiers.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// Falls back to one shared default record when the table or the row is missing, so callers can
// multiply by its fields without a null check.
const WeaponStatsRecord& StatsOf(int type_id) {
  static const WeaponStatsRecord kNone{};
  const WeaponStatsTable* table = GameState::weapon_stats_table.get();
  if (table == nullptr) return kNone;
  const WeaponStatsRecord* record = table->second_map.live_map().Get(static_cast<WeaponId>(type_id));
  return record != nullptr ? *record : kNone;
}

}  // namespace

// An owned upgrade can still be switched off: modifier 100 masks the first list, constellation 13
// the second. Index 31 yields only to the modifier, index 13 only to the constellation, index 12
// to either.
bool WeaponBase::GetHitMask(int index) const {
  if (UpgradeCount(index) <= 0) return false;
  const bool masked_by_100 = index == 12 || index == 23 || index == 24 || index == 25 || index == 31 || index == 36;
  if (masked_by_100 && RunModifiers::FindActiveModifier(100).stat_key != 0) return false;
  const bool masked_by_mode = index == 12 || index == 13 || index == 23 || index == 24 || index == 25;
  // The run mode is the selected constellation's number.
  return !(masked_by_mode && GameState::selected_constellation == 13);
}

// Distance plays no part here. The critical flag is cleared so that an earlier hit's result does
// not carry over to this one.
float WeaponBase::ComputeDamage(float /*distance*/) {
  last_hit_critical = false;
  return StatsOf(type_id).value_1 * static_cast<float>(UpgradeCount(0)) + level_stats.damage_bonus;
}

float WeaponBase::GetFireRate() const { return level_stats.base_fire_rate; }

// The row value loses its fraction before the multiplication: 2.7 with three upgrades adds 6, not
// 8.
int WeaponBase::GetAmount() const {
  const float per_upgrade = std::trunc(StatsOf(type_id).value_2);
  return static_cast<int>(per_upgrade) * UpgradeCount(2) + CharacterStats::GetExtraAmount() + level_stats.amount_bonus;
}

// The meta upgrade scales only the upgrade part; both area bonuses are added flat afterwards.
float WeaponBase::GetAreaValue() const {
  return static_cast<float>(UpgradeCount(6)) * StatsOf(type_id).value_7 * (1.0f + MetaUpgrades::GetUpgrade24Bonus()) +
         level_stats.area_bonus + static_cast<float>(area_bonus);
}

float WeaponBase::GetRowValue() const { return StatsOf(type_id).value_42; }

float WeaponBase::GetUpgradedRowValue() const {
  return static_cast<float>(UpgradeCount(14)) * StatsOf(type_id).value_18;
}

float WeaponBase::GetUpgradedRowValueB() const {
  return static_cast<float>(UpgradeCount(31)) * StatsOf(type_id).value_43;
}

// Caps the magazine at the current GetAmount, then shows whole rounds: 7.9 is displayed as 7.
void WeaponBase::SetAmmo(float value) {
  ammo = std::min(value, static_cast<float>(GetAmount()));
  if (counter) counter->SetCounterValue(static_cast<int>(ammo), false);
}

// Raises the total only, not the per-second history, so this damage shows in the average rate but
// not in the recent one.
void WeaponBase::AddSecondaryDamage(float amount) { damage_total += amount; }

// The player's flag is read, not reset, so each call made while it stays set empties the
// accumulator again.
void WeaponBase::ClearChargeOnPlayerFlag() {
  const PlayerController* player = GameState::player.get();
  if (player != nullptr && player->manual_fire_released) fire_accumulator = 0;
}

// Heals a share of maximum health: two upgrades at 0.01 with 100 maximum health give 2.
void WeaponBase::HealOnHit() {
  const int count = UpgradeCount(20);
  PlayerController* player = GameState::player.get();
  if (count <= 0 || player == nullptr) return;
  player->Heal(static_cast<float>(count) * StatsOf(type_id).value_28 * player->GetMaxHealth(), false);
}

// Can only end firing; with keep_held the current state stays as it was.
void WeaponBase::SetFiring(bool keep_held, bool /*conditional*/) {
  if (!keep_held) is_firing = false;
}

void WeaponBase::TryInstantReload() {}

void WeaponBase::DealAreaDamage(engine::Ref<WeaponBase> weapon, engine::Ref<Enemy> excluded, engine::Vector3 center,
                                float damage, float radius, bool /*skip_secondary*/, bool /*distance_scaled*/,
                                engine::Vector3 source) {
  AreaDamage::DamageInSphere(center, radius, weapon, damage, false, false, excluded, source, DamageKind::Plain, false);
}

}  // namespace game
