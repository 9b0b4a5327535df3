#pragma once
// The selected character's currency, which variant B's locks, banishes and re-rolls cost. A profile
// without a row for the selected character has no currency to spend.
#include <cstddef>

#include "src/core/game_state.h"

namespace game::shop_currency {

inline CharacterProgress* Row() {
  auto& rows = GameState::stats.arena.character_rows;
  const int i = GameState::selected_character;
  return i >= 0 && static_cast<size_t>(i) < rows.size() ? &rows[static_cast<size_t>(i)] : nullptr;
}

inline int Get() {
  const CharacterProgress* row = Row();
  return row != nullptr ? row->currency : 0;
}

inline void Spend(int amount) {
  if (Row() != nullptr) GameState::SpendCharacterCurrency(GameState::selected_character, amount);
}

inline void Add(int amount) {
  if (Row() != nullptr) GameState::AddCharacterCurrency(GameState::selected_character, amount);
}

}  // namespace game::shop_currency
