/*
 * Fills the active stat block for a run and answers questions about single characters from the
 * starting-passive table, the saved counters and a fixed weapon list. LoadCharacterStats has to
 * run before the getters in the header mean anything for the new run. The other methods do not use
 * the active block and work at any time. Each of them has a fallback for a missing table or an id
 * out of range.
 */
#include "src/run/character_stats.h"

#include <array>
#include <string>

#include "engine/app/debug.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"

namespace game {

namespace {

// Starting weapon of each character of variant A, by character id.
constexpr std::array<int, 27> kStartingWeapons{0,  11, 1,  12, 15, 2,  14, 8,  13, 5,  3,  4,  6, 7,
                                               10, 28, 24, 27, 29, 32, 43, 39, 36, 38, 40, 41, 42};

// Guards both counter methods, so that a negative or too large id never indexes the saved array.
bool InCounters(int character) {
  return character >= 0 && character < static_cast<int>(GameState::stats.character_values.size());
}

}  // namespace

// Replaces the whole block on every path, so no bonus of the previously loaded character survives.
void CharacterStats::LoadCharacterStats(int character) {
  if (GameState::IsVariantB()) {
    active = CharacterStatBlock{};
    return;
  }
  const StartingPassiveTable* table = GameState::starting_passive_table.get();
  active = table != nullptr ? table->GetLevelRecord(CharacterId{character}) : CharacterStatBlock{};
}

int CharacterStats::GetCharacterCounter(int character) {
  return InCounters(character) ? GameState::stats.character_values[static_cast<std::size_t>(character)] : 0;
}

void CharacterStats::IncrementCharacterCounter(int character) {
  if (InCounters(character)) ++GameState::stats.character_values[static_cast<std::size_t>(character)];
}

std::string CharacterStats::GetCharacterName(int character) {
  const StartingPassiveTable* table = GameState::starting_passive_table.get();
  return table != nullptr ? table->GetName(CharacterId{character}) : std::string(StartingPassiveTable::kFallbackName);
}

std::string CharacterStats::GetCharacterDescription(int character) {
  const StartingPassiveTable* table = GameState::starting_passive_table.get();
  return table != nullptr ? table->GetDescription(CharacterId{character}) : std::string();
}

// Variant B ignores the character argument. In variant A the id is the index into the list:
// character 3 gets weapon 12, character 15 gets weapon 28, and -1 or 27 gets None.
WeaponId CharacterStats::GetStartingWeaponId(int character) {
  if (GameState::IsVariantB()) return WeaponId{GameState::selected_start_index};
  if (character < 0 || character >= static_cast<int>(kStartingWeapons.size())) return WeaponId::None;
  return WeaponId{kStartingWeapons[static_cast<std::size_t>(character)]};
}

RecoilProfile CharacterStats::GetPassiveTailBlock(int character) {
  const StartingPassiveTable* table = GameState::starting_passive_table.get();
  // Looks the record up directly, so that a missing one shows as null and can be logged. A missing
  // table takes the same path.
  const StartingPassive* passive = table != nullptr ? table->map.live_map().Get(CharacterId{character}) : nullptr;
  if (passive == nullptr) {
    // The run's character always has a record in sound content; a damaged table must not stop the run.
    engine::Debug::LogError("character stats: character " + std::to_string(character) +
                            " has no starting passive; its recoil uses the default profile");
    return {};
  }
  return passive->recoil;
}

}  // namespace game
