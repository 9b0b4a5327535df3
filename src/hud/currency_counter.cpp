/*
 * Copies the selected character's progress and the shared balances from GameState into texts, a
 * bar and a portrait. It keeps no values of its own, so a change shows only after a refresh call.
 * Each widget is optional, and readings that need a progress row are skipped without one, leaving
 * the old text in place.
 */
#include "src/hud/currency_counter.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/component_registry.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"

namespace game {

namespace {

// The selected character's progress row; none when the selection has no row (a profile that has
// not been set up yet), so the counter skips what it would read from it.
const CharacterProgress* SelectedRow() {
  const auto& rows = GameState::stats.arena.character_rows;
  const int selected = GameState::selected_character;
  if (selected < 0 || selected >= static_cast<int>(rows.size())) return nullptr;
  // Points into the live list, so it is used within the one call and not stored: a resize of the
  // list would invalidate it.
  return &rows[static_cast<std::size_t>(selected)];
}

// Rounds down, so 99.7 of 100 shows as 99 and a level never looks complete too early.
std::string Whole(float value) { return std::to_string(static_cast<long long>(std::floor(value))); }

}  // namespace

const engine::FieldTable<CurrencyCounter> CurrencyCounter::fields{
    {"level_text", &CurrencyCounter::level_text},
    {"currency_text", &CurrencyCounter::currency_text},
    {"points_text", &CurrencyCounter::points_text},
    {"experience_text", &CurrencyCounter::experience_text},
    {"upgrade_points_text", &CurrencyCounter::upgrade_points_text},
    {"experience_bar", &CurrencyCounter::experience_bar},
    {"portrait", &CurrencyCounter::portrait}};

// RefreshLevel and RefreshSecond have no entry of their own; as messages they are reached through
// Refresh.
const engine::MessageTable<CurrencyCounter> CurrencyCounter::messages{
    {"Refresh", &CurrencyCounter::Refresh},
    {"RefreshUpgradePoints", &CurrencyCounter::RefreshUpgradePoints},
    {"RefreshPortrait", &CurrencyCounter::RefreshPortrait}};

ENGINE_COMPONENT(CurrencyCounter);

void CurrencyCounter::Refresh() {
  RefreshLevel();
  RefreshSecond();
  RefreshUpgradePoints();
  RefreshPortrait();
}

void CurrencyCounter::RefreshLevel() {
  const CharacterProgress* row = SelectedRow();
  if (row == nullptr) return;
  const float requirement = GameState::GetLevelRequirement();
  if (level_text) Localization::SetText(level_text, kLevelFormatKey, {static_cast<int32_t>(row->level + 1)});
  if (experience_text) {
    // Experience 42.8 with a requirement of 100 gives 42, the separator and 100 as one argument.
    // The bar below uses the unrounded values and gets 0.428.
    const std::string shown = Whole(row->experience) + kExperienceSeparator + Whole(requirement);
    Localization::SetText(experience_text, kExperienceFormatKey, {shown});
  }
  // A requirement of 0 would fill the bar with a division by zero.
  if (experience_bar) experience_bar->set_value(requirement > 0.0f ? row->experience / requirement : 0.0f);
}

void CurrencyCounter::RefreshSecond() {
  const CharacterProgress* row = SelectedRow();
  // The row is tested here rather than by an early return, because the balance below needs no row.
  if (currency_text && row != nullptr)
    Localization::SetText(currency_text, kCurrencyFormatKey, {static_cast<int32_t>(row->currency)});
  if (!points_text) return;
  // Variant B shows the points kept in the character's row; otherwise the text shows the one
  // balance shared by all characters.
  if (GameState::IsVariantB()) {
    if (row != nullptr) Localization::SetText(points_text, kCurrencyFormatKey, {static_cast<int32_t>(row->points)});
  } else {
    Localization::SetText(points_text, kCurrencyFormatKey, {static_cast<int32_t>(GameState::balance)});
  }
}

void CurrencyCounter::RefreshUpgradePoints() {
  // Comes from the profile's stats, not from the row, so it is the same for each character and is
  // shown even without one.
  if (upgrade_points_text) upgrade_points_text->set_text(std::to_string(GameState::stats.upgrade_points));
}

void CurrencyCounter::RefreshPortrait() {
  if (!portrait) return;
  const CharacterDataTable* table = GameState::character_data_table.get();
  // Without the table the portrait keeps its present sprite.
  if (table == nullptr) return;
  portrait->set_sprite(table->Get(CharacterKind{GameState::selected_character}).art);
}

}  // namespace game
