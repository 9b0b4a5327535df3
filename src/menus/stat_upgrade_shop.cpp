/*
 * Runs the stat upgrade page on top of the profile: levels are read and written directly in
 * GameState::stats, so no copy of them has to be kept in step. A click on an entry hands it to the
 * detail view, which remembers it as shown_entry; the buy and refund buttons then act on that
 * entry through ChangeLevel. After a change the points, texts, stat rows and marker are redrawn
 * from the profile, and the game is saved last. The helpers find the shop through the main menu
 * and cope with its absence.
 */
#include "src/menus/stat_upgrade_shop.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/other_tables.h"
#include "src/menus/main_menu.h"
#include "src/menus/selection_panel.h"
#include "src/profile/unlock_registry.h"
#include "src/run/stats_panel.h"

namespace game {

const engine::FieldTable<StatUpgradeEntry> StatUpgradeEntry::fields{
    {"upgrade_index", &StatUpgradeEntry::upgrade_index},
    {"level_text", &StatUpgradeEntry::level_text},
    {"name_key", &StatUpgradeEntry::name_key},
    {"description_key", &StatUpgradeEntry::description_key},
    {"summary_key", &StatUpgradeEntry::summary_key},
    {"icon", &StatUpgradeEntry::icon},
    {"max_level", &StatUpgradeEntry::max_level},
    {"extended_max_level", &StatUpgradeEntry::extended_max_level}};
const engine::MessageTable<StatUpgradeEntry> StatUpgradeEntry::messages{{"OnClick", &StatUpgradeEntry::OnClick}};
ENGINE_COMPONENT(StatUpgradeEntry);

// shown_entry is not listed, because Show sets it at run time.
const engine::FieldTable<StatUpgradeDetails> StatUpgradeDetails::fields{
    {"title_text", &StatUpgradeDetails::title_text},
    {"description_text", &StatUpgradeDetails::description_text},
    {"summary_text", &StatUpgradeDetails::summary_text},
    {"level_text", &StatUpgradeDetails::level_text},
    {"refund_price_text", &StatUpgradeDetails::refund_price_text},
    {"next_price_text", &StatUpgradeDetails::next_price_text},
    {"heading_a", &StatUpgradeDetails::heading_a},
    {"heading_b", &StatUpgradeDetails::heading_b},
    {"icon_image", &StatUpgradeDetails::icon_image},
    {"refund_button", &StatUpgradeDetails::refund_button},
    {"buy_button", &StatUpgradeDetails::buy_button}};
const engine::MessageTable<StatUpgradeDetails> StatUpgradeDetails::messages{
    {"OnRefundClick", &StatUpgradeDetails::OnRefundClick}, {"OnBuyClick", &StatUpgradeDetails::OnBuyClick}};
ENGINE_COMPONENT(StatUpgradeDetails);

const engine::FieldTable<StatUpgradeShop> StatUpgradeShop::fields{
    {"prices", &StatUpgradeShop::prices},
    {"columns", &StatUpgradeShop::columns},
    {"entries", &StatUpgradeShop::entries},
    {"details", &StatUpgradeShop::details},
    {"points_text", &StatUpgradeShop::points_text},
    {"second_points_text", &StatUpgradeShop::second_points_text},
    {"stats_panel", &StatUpgradeShop::stats_panel},
    {"extended_object_a", &StatUpgradeShop::extended_object_a},
    {"extended_object_b", &StatUpgradeShop::extended_object_b},
    {"selectable_a", &StatUpgradeShop::selectable_a},
    {"selectable_b", &StatUpgradeShop::selectable_b}};
ENGINE_COMPONENT(StatUpgradeShop);

namespace {

StatUpgradeShop* MenuShop() {
  MainMenu* menu = GameState::main_menu.get();
  return menu != nullptr ? menu->stat_upgrade_shop.get() : nullptr;
}

// Points into the profile's own vector, so a write through it changes the saved level. Null for an
// index outside the vector; use it at once, as resizing the vector would invalidate it.
int* LevelSlot(int index) {
  auto& levels = GameState::stats.item_levels;
  return index >= 0 && index < static_cast<int>(levels.size()) ? &levels[static_cast<std::size_t>(index)] : nullptr;
}

float Bonus(const StatUpgradeEntry& entry) {
  const StatEffectTable* table = GameState::stat_effect_table.get();
  return table != nullptr ? table->GetScaledValue(entry.upgrade_index) : 0.0f;
}

bool Extended() { return UnlockRegistry::IsUnlocked(kUnlockFinalBossKilled); }

}  // namespace

int StatUpgradeEntry::Level() const {
  const int* level = LevelSlot(upgrade_index);
  return level != nullptr ? *level : 0;
}

void StatUpgradeEntry::OnClick() {
  if (StatUpgradeShop* shop = MenuShop(); shop != nullptr && shop->details) shop->details->Show(engine::Ref<StatUpgradeEntry>(this));
}

// With prices {0, 10, 25}, level 2 gives 25 and level 3 gives nothing, which keeps a missing price
// distinct from a price of 0.
std::optional<int> StatUpgradeShop::PriceOf(int level) const {
  if (level < 0 || level >= static_cast<int>(prices.size())) return std::nullopt;
  return prices[static_cast<std::size_t>(level)];
}

// Raises the entry's own maximum before RefreshTexts, which compares the level with it to enable
// the buy button; ChangeLevel later checks the same field. shown_entry must also be set first,
// because RefreshTexts works on it.
void StatUpgradeDetails::Show(engine::Ref<StatUpgradeEntry> entry) {
  if (!entry) return;
  if (Extended()) entry->max_level = entry->extended_max_level;
  shown_entry = entry;
  Localization::SetText(title_text, entry->name_key);
  Localization::SetText(description_text, entry->description_key, {std::string(kTagA), Bonus(*entry)});
  Localization::SetText(heading_a, kHeadingAKey);
  Localization::SetText(heading_b, kHeadingBKey);
  if (icon_image && entry->icon) icon_image->set_sprite(entry->icon->sprite());
  RefreshTexts();
}

void StatUpgradeDetails::RefreshTexts() {
  StatUpgradeEntry* entry = shown_entry.get();
  if (entry == nullptr) return;
  const StatUpgradeShop* shop = MenuShop();
  // Only for display: a missing shop or price is shown as 0, whereas ChangeLevel refuses a level
  // without a price.
  const auto price = [shop](int level) { return shop != nullptr ? shop->PriceOf(level).value_or(0) : 0; };
  Localization::SetText(summary_text, entry->summary_key,
                        {std::string(kTagA), Bonus(*entry), Localization::Translate(summary_text, entry->name_key)});
  // At level 2 of 5 the refund text shows the price of level 2 and the next price that of level 3.
  // At level 0 the refund shows 0, and at the maximum the next price does.
  const int level = entry->Level();
  if (level_text) level_text->set_text(std::to_string(level));
  const bool refundable = level > 0;
  if (refund_button) refund_button->set_interactable(refundable);
  Localization::SetText(refund_price_text, kRefundFormatKey, {std::string(kTagB), refundable ? price(level) : 0});
  const bool buyable = level < entry->max_level;
  if (buy_button) buy_button->set_interactable(buyable);
  Localization::SetText(next_price_text, kNextPriceFormatKey, {std::string(kTagC), buyable ? price(level + 1) : 0});
}

// Every check comes before the first write, so an early return leaves level and points as they
// were. With prices {0, 10, 25}, level 1 and 30 points, buying targets level 2 and passes -25;
// refunding from level 2 targets level 2 again and passes +25.
void StatUpgradeDetails::ChangeLevel(bool buy) {
  StatUpgradeEntry* entry = shown_entry.get();
  StatUpgradeShop* shop = MenuShop();
  if (entry == nullptr || shop == nullptr) return;
  int* level = LevelSlot(entry->upgrade_index);
  if (level == nullptr) return;
  // A refund gives back the price of the level it takes away, the price that buying it cost.
  const int target = buy ? *level + 1 : *level;
  // A refund at level 0 has target 0 and stops here, as does a purchase at the maximum.
  if (target <= 0 || target > entry->max_level) return;
  const std::optional<int> price = shop->PriceOf(target);
  if (!price) return;
  int change = 0;
  if (buy) {
    // Having exactly the price is enough, the same test RefreshBadges uses for the marker.
    if (GameState::stats.upgrade_points < *price) return;
    *level += 1;
    change = -*price;
  } else {
    *level -= 1;
    change = *price;
  }
  // Level and points are both updated before the refreshes below, which read them from the
  // profile.
  GameState::AddUpgradePoints(change);
  if (entry->level_text) entry->level_text->set_text(std::to_string(*level));
  shop->RefreshPoints();
  RefreshTexts();
  if (MainMenu* menu = GameState::main_menu.get()) menu->ShowUpgradePoints();
  // Saved only once the level and the points agree.
  GameState::SaveGame(-1);
}

void StatUpgradeDetails::OnRefundClick() {
  if (shown_entry && shown_entry->Level() >= 1) ChangeLevel(false);
}

void StatUpgradeDetails::OnBuyClick() { ChangeLevel(true); }

void StatUpgradeShop::Open() {
  if (details && !entries.empty()) details->Show(entries.front());
  RefreshPoints();
  // Stays null when there is no stats panel or no row; the loop at the end then clears the left
  // link of both selectables.
  engine::Ref<engine::Selectable> row;
  if (stats_panel) {
    // The panel answers its first row when it builds the rows; built before, its first row.
    row = stats_panel->BuildRows(StatsPanel::kModeByVariant);
    if (!row && stats_panel->first_row) row = stats_panel->first_row->selectable;
    stats_panel->RefreshStatRows();
  }
  // Writes the level of every entry; afterwards ChangeLevel updates only the one it changed.
  for (const auto& entry : entries)
    if (entry && entry->level_text) entry->level_text->set_text(std::to_string(entry->Level()));
  for (const auto& selectable : {selectable_a, selectable_b}) {
    if (!selectable) continue;
    // Edits a copy of the whole navigation and sets it back, so the other directions are kept.
    engine::Navigation navigation = selectable->navigation();
    navigation.select_on_left = row;
    selectable->set_navigation(navigation);
  }
}

// Each enabling returns the detail view to the first entry, whatever was shown before.
void StatUpgradeShop::OnEnable() {
  if (details && !entries.empty()) details->Show(entries.front());
  if (stats_panel) stats_panel->RefreshStatRows();
}

// The follow-up to any change of points: besides the numbers it redraws the stat rows and tests
// the marker again.
void StatUpgradeShop::RefreshPoints() {
  if (points_text) points_text->set_text(std::to_string(GameState::stats.upgrade_points));
  if (second_points_text && points_text) second_points_text->set_text(points_text->text());
  if (stats_panel) stats_panel->RefreshStatRows();
  RefreshBadges();
}

void StatUpgradeShop::RefreshBadges() {
  const bool extended = Extended();
  for (const auto& object : {extended_object_a, extended_object_b})
    if (object) object->SetActive(extended);
  bool upgradeable = false;
  any_affordable = false;
  for (const auto& entry : entries) {
    if (!entry) continue;
    // With the extended tier closed, upgrade 9 is skipped even at level 0 with enough points, so
    // it cannot light the marker.
    const bool extended_only = std::find(kExtendedOnlyUpgrades.begin(), kExtendedOnlyUpgrades.end(), entry->upgrade_index) !=
                               kExtendedOnlyUpgrades.end();
    if (!extended && extended_only) continue;
    // Show raises max_level only for entries that have been shown, so the larger value is taken
    // here: base 5 and extended 10 give 10 whether or not the entry was viewed.
    const int max = extended ? std::max(entry->max_level, entry->extended_max_level) : entry->max_level;
    const int level = entry->Level();
    // An upgrade at its maximum has nothing left to buy and counts for neither flag.
    if (level >= max) continue;
    upgradeable = true;
    // What the player can buy next is the next level, at its price; exactly enough points pay it.
    if (const std::optional<int> price = PriceOf(level + 1); price && *price <= GameState::stats.upgrade_points)
      any_affordable = true;
  }
  MainMenu* menu = GameState::main_menu.get();
  // If no entry can be raised, or none can be paid for, the badge is switched off.
  if (menu != nullptr && menu->selection_panel) menu->selection_panel->SetWeaponBadgeVisible(upgradeable && any_affordable);
}

}  // namespace game
