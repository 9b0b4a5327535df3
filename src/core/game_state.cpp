/*
 * Builds the single GameStateData and SaveRequestsData records and implements the small rules that
 * work on them: currency, unlocks, level costs and per-variant options. The static references in
 * the header are bound to fields of these records, so the helpers here read and write the same
 * state as the rest of the program. Rules that differ between the variants ask IsVariantB, while
 * storing and restoring options goes by the saved variant number alone.
 */
#include "src/core/game_state.h"

#include <cmath>
#include <cstdlib>

#include "engine/app/application.h"
#include "src/core/game_hooks.h"
#include "src/core/platform_service.h"

namespace game {

GameStateData& GameState::Data() {
  // Built on the first call, because the header's inline references call Data() during static
  // initialization, before any fixed order between source files could be relied on.
  static GameStateData data;
  return data;
}

SaveRequestsData& SaveRequests::Data() {
  static SaveRequestsData data;
  return data;
}

void GameState::Reset() {
  // Assigns into the existing record instead of replacing it, so the references bound to its
  // fields stay valid.
  Data() = GameStateData{};
  SaveRequests::Data() = SaveRequestsData{};
}

bool GameState::IsVariantB() {
  if (GameHooks::scene_variant_b) {
    // An empty optional means the hook has no answer, and the stored variant decides.
    if (const std::optional<bool> scene = GameHooks::scene_variant_b()) return *scene;
  }
  return stats.game_variant == 1;
}

void GameState::ResetRunStats() {
  // Holds a share of the entries while the whole block is overwritten.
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
  // The full amount counts as spent even when the balance is cut off: spending 50 from 30 leaves 0
  // and adds 50.
  if (amount < 0) total_spent += -amount;
  if (balance < 0) balance = 0;
}

float GameState::GetLevelRequirement() {
  if (!IsVariantB()) return static_cast<float>(std::min(8, stats.profile_level) * 25 + 100);
  const auto& rows = stats.arena.character_rows;
  // A selection outside the rows counts as level 0 and so needs 18000.
  const int l = (selected_character >= 0 && selected_character < static_cast<int>(rows.size()))
                    ? rows[selected_character].level
                    : 0;
  const float lf = static_cast<float>(l);
  if (l <= 1) return 18000.0f;
  if (l == 2) return 36000.0f;
  if (l == 3) return 72000.0f;
  // The curves meet at their borders: level 4 needs 108000, level 54 gives 144000 by this formula
  // and the next, level 130 gives 216000 and level 200 gives 288000.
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
  // A variant number other than 0 or 1 leaves both stored sets untouched.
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
