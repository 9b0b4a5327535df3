#include "src/weapons/owned_item.h"

#include <algorithm>

#include "src/core/game_state.h"
#include "src/core/weapon_tables.h"
#include "src/scene/player_weapons_held.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// The level rows of a weapon type, or null when the player or its map has none.
const WeaponLevelRecord* LevelRowsOf(int type_id) {
  PlayerWeaponsHeld* player = CurrentPlayerWeaponsHeld();
  if (player == nullptr || type_id < 0 || type_id >= kWeaponCount) return nullptr;
  return player->weapon_level_map.live_map().Get(WeaponId{type_id});
}

void CopyStats(const LevelStatBlock& row, WeaponLevelStats& stats) {
  const auto& v = row.values;
  stats.damage_bonus = v[0];
  stats.amount_bonus = static_cast<int>(v[1]);
  stats.base_cooldown = v[2];
  stats.base_fire_rate = v[3];
  stats.shots_per_direction = v[4];
  stats.speed_bonus = v[5];
  stats.area_bonus = v[6];
  stats.reach_bonus = v[7];
  stats.extra_value = v[8];
}

}  // namespace

bool OwnedItem::SetLevel(WeaponBase& weapon, int level, bool keep_applications) {
  if (weapon.level_initialised) weapon.OnLevelRemoved(weapon.level);
  const WeaponLevelRecord* record = LevelRowsOf(weapon.type_id);
  weapon.level = level;
  if (!keep_applications) weapon.upgrade_applications = 0;
  weapon.upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
  // A record without rows behaves as a missing one: there is no row to clamp to.
  if (record != nullptr && !record->levels.empty()) {
    const int last = static_cast<int>(record->levels.size()) - 1;
    // Past the rows: the last row; below them (a negative level) the first one.
    weapon.level = std::clamp(weapon.level, 0, last);
    const WeaponLevel& row = record->levels[static_cast<size_t>(weapon.level)];
    for (const LevelUpgrade& entry : row.upgrades) {
      for (int i = 0; i < entry.count; ++i) weapon.ApplyUpgrade(static_cast<int>(entry.upgrade));
    }
    CopyStats(row.stats, weapon.level_stats);
  }
  weapon.RefreshWeaponModel(keep_applications);
  const bool result = weapon.OnLevelApplied(weapon.level);
  weapon.level_initialised = true;
  return result;
}

void OwnedItem::RaiseLevel(WeaponBase& weapon) {
  const int old_level = weapon.level;
  const int new_level = old_level + 1;
  // Past the last row every level reads as that row: a raise there brings the kind nothing new,
  // and taking back and giving again what it holds would restart it (a loan running, a copy of a
  // run effect, a bonus that only one weapon of its type may hold).
  bool same_row = false;
  if (const WeaponLevelRecord* record = LevelRowsOf(weapon.type_id); record != nullptr && !record->levels.empty()) {
    const int last = static_cast<int>(record->levels.size()) - 1;
    same_row = std::min(old_level, last) == std::min(new_level, last);
  }
  if (!weapon.level_initialised || same_row) {
    weapon.level = new_level;
    return;
  }
  weapon.OnLevelRemoved(old_level);
  weapon.level = new_level;
  weapon.OnLevelApplied(new_level);
}

void OwnedItem::RefreshFromData(WeaponBase& weapon) {
  const PlayerWeaponsHeld* player = CurrentPlayerWeaponsHeld();
  if (player == nullptr || !player->weapon_item_table) return;
  WeaponItemRecord record;
  if (!player->weapon_item_table->TryGet(WeaponId{weapon.type_id}, record)) return;
  for (WeaponUpgradeId index : record.refresh_upgrades) weapon.ApplyUpgrade(static_cast<int>(index));
  ++weapon.upgrade_applications;
}

}  // namespace game
