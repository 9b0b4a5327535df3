// The profile's level-ups and the weapon record: GameState operations that grant meta-progression.
#include <cstddef>

#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/weapon_tables.h"
#include "src/profile/unlock_registry.h"

namespace game {

// Turns stored experience into levels, as many as it covers in one call. If the requirements were
// 100 and then 150, 260 experience would give two levels and leave 10. One variant levels the
// whole profile, the other the selected character's row.
void GameState::ApplyLevelUps(bool no_points) {
  if (!IsVariantB()) {
    float requirement = GetLevelRequirement();
    // A requirement that is not positive would never end the loop.
    if (!(requirement > 0.0f)) return;
    while (stats.profile_experience >= requirement) {
      stats.profile_experience -= requirement;
      ++stats.profile_level;
      ++stats.level_points;
      ++stats.levels_gained;
      if (GameHooks::profile_level_gained) GameHooks::profile_level_gained(false);
      requirement = GetLevelRequirement();
    }
    return;
  }
  auto& rows = stats.arena.character_rows;
  if (selected_character < 0 || selected_character >= static_cast<int>(rows.size())) return;
  float requirement = GetLevelRequirement();
  // A requirement that is not positive would never end the loop.
  if (!(requirement > 0.0f)) return;
  while (rows[static_cast<std::size_t>(selected_character)].experience >= requirement) {
    CharacterProgress row = rows[static_cast<std::size_t>(selected_character)];
    row.experience -= requirement;
    ++row.level;
    ++row.points;
    ++row.levels_gained;
    // Stored before the calls below, so that they find the new level and the reduced experience.
    rows[static_cast<std::size_t>(selected_character)] = row;
    // no_points holds back only these upgrade points; the row's own points have already risen.
    if (!no_points) AddUpgradePoints(1);
    if (GameHooks::profile_level_gained) GameHooks::profile_level_gained(!no_points);
    requirement = GetLevelRequirement();
    // Each character has its own unlock group: character 3 checks group 44.
    UnlockRegistry::CheckGroup(selected_character + 41);
  }
}

void GameState::RecordWeaponSeen(int weapon_id) {
  auto table = weapon_class_table;
  if (!table || !table->HasClass(WeaponId{weapon_id}, 4)) return;
  auto& list = stats.recorded_weapons;
  const int n = stats.recorded_weapon_count;
  // Bounded by the list's size as well, in case the stored count is larger.
  for (int i = 0; i < n && i < static_cast<int>(list.size()); ++i)
    if (list[static_cast<std::size_t>(i)] == WeaponId{weapon_id}) return;
  // The last slot that can be filled is 78, so the record ends at 79 weapons.
  if (n < 0 || n > 78) return;
  if (static_cast<int>(list.size()) <= n) list.resize(static_cast<std::size_t>(n) + 1, WeaponId::None);
  list[static_cast<std::size_t>(n)] = WeaponId{weapon_id};
  stats.recorded_weapon_count = n + 1;
}

}  // namespace game
