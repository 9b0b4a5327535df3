#include "src/core/game_state.h"

#include <cmath>
#include <cstdlib>

#include "engine/app/application.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/player_controller.h"
#include "src/profile/platform_service.h"
#include "src/profile/unlock_registry.h"

namespace game {

bool GameState::IsVariantB() {
  if (!enemy_manager) return stats.game_variant == 1;
  return enemy_manager->is_variant_b;
}

void GameState::ResetRunStats() {
  auto entries = run_stats.carried_entries;
  run_stats = RunStats{};
  run_stats.carried_entries = std::move(entries);
}

int GameState::GetModeTarget(bool large) {
  if (!IsVariantB()) return 5000;
  return large ? 11880000 : 3240000;
}

std::string GameState::GetVersionString() { return engine::Application::version(); }

int GameState::CountActiveConstellations() {
  int n = 0;
  for (bool on : constellations_active) n += on ? 1 : 0;
  return n;
}

bool GameState::IsConstellationActive(int index) {
  if (!IsVariantB()) return false;
  if (index < 0 || index >= static_cast<int>(constellations_active.size())) return false;
  return constellations_active[index];
}

void GameState::AddBalance(int amount) {
  balance += amount;
  if (amount > 0) total_earned += amount;
  if (amount < 0) total_spent += -amount;
  if (balance < 0) balance = 0;
}

float GameState::GetLevelRequirement() {
  if (!IsVariantB()) return static_cast<float>(std::min(8, stats.profile_level) * 25 + 100);
  const auto& rows = stats.arena.character_rows;
  const int l = (selected_character >= 0 && selected_character < static_cast<int>(rows.size()))
                    ? rows[selected_character].level
                    : 0;
  const float lf = static_cast<float>(l);
  if (l <= 1) return 18000.0f;
  if (l == 2) return 36000.0f;
  if (l == 3) return 72000.0f;
  if (l <= 54) return ((lf - 4.0f) / 50.0f + 3.0f) * 36000.0f;
  if (l <= 130) return (2.0f * std::pow((lf - 54.0f) / 76.0f, 2.0f) + 4.0f) * 36000.0f;
  if (l <= 200) return (2.0f * std::pow((lf - 130.0f) / 70.0f, 3.0f) + 6.0f) * 36000.0f;
  return (4.0f * std::pow((lf - 200.0f) / 100.0f, 3.0f) + 8.0f) * 36000.0f;
}

void GameState::AddUpgradePoints(int amount) {
  stats.upgrade_points += amount;
  if (stats.upgrade_points < 0) stats.upgrade_points = 0;
}

void GameState::UnlockCharacter(int character_id) {
  if (character_id < 0 || character_id >= static_cast<int>(character_states.size())) return;
  if (character_states[character_id] == 0) character_states[character_id] = 1;
}

void GameState::StoreOptionsForMode() {
  if (stats.game_variant == 1) stats.options_variant_b = options;
  else if (stats.game_variant == 0) stats.options_variant_a = options;
}

void GameState::RestoreOptionsForMode() {
  if (stats.game_variant == 1) options = stats.options_variant_b;
  else if (stats.game_variant == 0) options = stats.options_variant_a;
}

void GameState::ResetVariantBOptions() { stats.options_variant_b = StoredOptions::DefaultsB(IsHandheld()); }

bool GameState::IsHandheld() { return platform_services && platform_services->IsSteamDeck(); }

CharacterProgress GameState::GetCharacterProgress(int row) { return stats.arena.character_rows.at(row); }
void GameState::AddCharacterCurrency(int row, int amount) { stats.arena.character_rows.at(row).currency += amount; }
void GameState::SpendCharacterCurrency(int row, int amount) { stats.arena.character_rows.at(row).currency -= amount; }
void GameState::SetCharacterCurrency(int row, int value) { stats.arena.character_rows.at(row).currency = value; }
void GameState::AddCharacterPoints(int row, int amount) { stats.arena.character_rows.at(row).points += amount; }
void GameState::SpendCharacterPoints(int row, int amount) { stats.arena.character_rows.at(row).points -= amount; }
void GameState::SetCharacterPoints(int row, int value) { stats.arena.character_rows.at(row).points = value; }
void GameState::SetCharacterWeaponState(int row, int weapon_id, int value) {
  stats.arena.character_rows.at(row).weapon_states.at(weapon_id) = static_cast<WeaponStateValue>(value);
}

}  // namespace game

namespace game {

void GameState::ApplyLevelUps(bool no_points) {
  PlayerController* player = GameState::player.get();
  if (!IsVariantB()) {
    float requirement = GetLevelRequirement();
    // A requirement that is not positive would never end the loop.
    if (!(requirement > 0.0f)) return;
    while (stats.profile_experience >= requirement) {
      stats.profile_experience -= requirement;
      ++stats.profile_level;
      ++stats.level_points;
      ++stats.levels_gained;
      if (player) ++player->profile_levels_gained;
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
    rows[static_cast<std::size_t>(selected_character)] = row;
    if (player) ++player->profile_levels_gained;
    if (!no_points) {
      AddUpgradePoints(1);
      if (player) ++player->upgrade_points_gained;
    }
    requirement = GetLevelRequirement();
    UnlockRegistry::CheckGroup(selected_character + 41);
  }
}

void GameState::RecordWeaponSeen(int weapon_id) {
  auto table = weapon_class_table;
  if (!table || !table->HasClass(WeaponId{weapon_id}, 4)) return;
  auto& list = stats.recorded_weapons;
  const int n = stats.recorded_weapon_count;
  for (int i = 0; i < n && i < static_cast<int>(list.size()); ++i)
    if (list[static_cast<std::size_t>(i)] == WeaponId{weapon_id}) return;
  if (n < 0 || n > 78) return;
  if (static_cast<int>(list.size()) <= n) list.resize(static_cast<std::size_t>(n) + 1, WeaponId::None);
  list[static_cast<std::size_t>(n)] = WeaponId{weapon_id};
  stats.recorded_weapon_count = n + 1;
}

}  // namespace game
