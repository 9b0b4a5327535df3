/*
 * Fills a panel with one weapon's title, stats, upgrades, slots and description at a given level,
 * and sells the weapon for the selected character's currency. FillFromRecord is the centre: it
 * stores the record, hides the pooled rows and then hands them out again from the first, while the
 * helpers after it read the stored record. ChangeLevel edits that record and fills the panel anew.
 * Buy relies on the weapon left by FillFromRecord and the price left by SetPrice, so both must
 * have run before it.
 */
#include "src/menus/item_detail_panel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/app/culture_info.h"
#include "engine/app/number_text.h"
#include "engine/core/component_registry.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/core/ids.h"
#include "src/core/localization.h"
#include "src/core/sound_player.h"
#include "src/hud/stat_row_widget.h"
#include "src/menus/main_menu.h"
#include "src/menus/selection_panel.h"
#include "src/run_ui/item_card.h"
#include "src/weapons/weapon_base.h"

namespace game {

const engine::FieldTable<ItemDetailPanel> ItemDetailPanel::fields{
    {"icon_image", &ItemDetailPanel::icon_image},   {"title_text", &ItemDetailPanel::title_text},
    {"header_text", &ItemDetailPanel::header_text}, {"price_text", &ItemDetailPanel::price_text},
    {"stat_rows", &ItemDetailPanel::stat_rows},     {"upgrade_rows", &ItemDetailPanel::upgrade_rows},
    {"description_box", &ItemDetailPanel::description_box}, {"slot_row", &ItemDetailPanel::slot_row},
    {"buy_button", &ItemDetailPanel::buy_button},   {"buy_extra", &ItemDetailPanel::buy_extra},
    {"lower_level_object", &ItemDetailPanel::lower_level_object}};
ENGINE_COMPONENT(ItemDetailPanel);

namespace {

// The highest level with its own row; the levels beyond it are over-levels.
constexpr int kTopLevel = 5;

// Categories whose top level is marked as the maximum.
constexpr int kMarkedCategoryA = 2;
constexpr int kMarkedCategoryB = 3;

// Upgrades the rows leave out, the two that add weapon slots, the one whose count reads as a
// factor, and the one whose tooltip gives the owned weapon's stack value.
constexpr int kUpgradeHiddenA = 0;
constexpr int kUpgradeHiddenB = 29;
constexpr int kUpgradeHiddenC = 38;
constexpr int kUpgradeOneSlot = 33;
constexpr int kUpgradeTwoSlots = 34;
constexpr int kUpgradeCountFactor = 41;
constexpr int kUpgradeStackValue = 39;

// The rows are reused between fills, so hiding them first keeps a weapon with fewer stats from
// showing lines of the previous one.
void HideRows(const std::vector<engine::Ref<StatRowWidget>>& rows) {
  for (const auto& row : rows)
    if (row) row->game_object()->SetActive(false);
}

// The row number is also the index into the level's stat values, so row 3 shows value 3 under the
// prefix followed by "3".
std::string RowLabel(int row) { return ItemCard::kStatLabelKeyPrefix + std::to_string(row); }

}  // namespace

std::string ItemDetailPanel::ExtractMarked(std::string_view text) { return ItemCard::ExtractMarked(text); }

// Takes the next free row of the pool; a value that comes after the last row is dropped. An empty
// reference in the list still uses up its place, so later values keep their positions.
void ItemDetailPanel::AddStatRow(float value, std::string_view label_key) {
  if (used_stat_rows >= static_cast<int>(stat_rows.size())) return;
  const engine::Ref<StatRowWidget> row = stat_rows[static_cast<std::size_t>(used_stat_rows)];
  ++used_stat_rows;
  if (!row) return;
  row->game_object()->SetActive(true);
  if (row->value_text) row->value_text->set_text(engine::NumberText::Format(value, engine::CultureInfo::Get(Localization::Culture)));
  if (row->label_text) row->label_text->set_text(Localization::Translate(row->label_text, label_key));
  // A reused row may still carry a tooltip, and stat rows have none.
  row->has_tooltip = false;
}

void ItemDetailPanel::FillFromRecord(const LevelUpBoxData& data) {
  // ChangeLevel passes the panel's own record, so data can be this very object; a later change to
  // record during the fill would change data as well.
  record = data;
  if (lower_level_object) lower_level_object->SetActive(data.level > 1);
  used_stat_rows = 0;
  HideRows(stat_rows);
  used_upgrade_rows = 0;
  HideRows(upgrade_rows);
  weapon = data.weapon;
  // Without the table the fill ends here, with the old rows hidden and the new weapon already
  // stored.
  if (!GameState::weaponary_table) return;
  const Weaponary entry = GameState::weaponary_table->GetByWeaponId(data.weapon);
  WeaponItemRecord item;
  const GameManager* manager = GameState::game_manager.get();
  const bool has_item = manager != nullptr && manager->weapon_item_table &&
                        manager->weapon_item_table->TryGet(WeaponId{data.weapon}, item);
  // False for every kind when the weapon has no item record, so no over-level bonus is added then.
  const auto kinds_hold = [&](int kind) {
    return has_item && std::find(item.refresh_upgrades.begin(), item.refresh_upgrades.end(), WeaponUpgradeId{kind}) !=
                           item.refresh_upgrades.end();
  };

  if (title_text) {
    Localization::SetText(title_text, entry.name);
    // The translated name is read back from the label so that the level and the maximum mark can
    // be appended to it.
    std::string title = title_text->text();
    if (data.level >= 2) {
      // Level 5 with over-level 2 is shown as 7, while level 1 gets no numeral. The maximum mark
      // below tests the level alone, which stays at 5 for over-levels, so the mark remains.
      const int shown = data.over_level > 0 ? data.level + data.over_level : data.level;
      title += std::string(ItemCard::kNameSeparator) + GameUtils::ToRoman(shown);
      if ((entry.category == kMarkedCategoryA || entry.category == kMarkedCategoryB) && data.level == kTopLevel)
        title += std::string(ItemCard::kMaximumOpener) + Localization::Translate(title_text, ItemCard::kMaximumKey) +
                 std::string(ItemCard::kMaximumCloser);
    }
    title_text->set_text(title);
  }
  if (icon_image) icon_image->set_sprite(entry.sprite);

  // Levels beyond the top add damage or amount when the weapon's over-level kinds say so.
  const WeaponStatsTable* stats_table = GameState::weapon_stats_table.get();
  const WeaponStatsRecord stats = stats_table != nullptr ? stats_table->Get(WeaponId{data.weapon}) : WeaponStatsRecord{};
  const int o = data.over_level;
  // Over-level 3 with a value_1 of 2.5 adds 7.5 to the damage row; kind 0 must be among the
  // weapon's refresh upgrades.
  const float damage = o > 0 && kinds_hold(0) ? static_cast<float>(o) * stats.value_1 : 0.0f;
  // The fraction is cut before multiplying, so each over-level adds a whole amount: over-level 3
  // with a value_2 of 1.5 adds 3, not 4.5.
  const float amount = o > 0 && kinds_hold(2) ? static_cast<float>(o) * std::trunc(stats.value_2) : 0.0f;

  const auto listed = [&](int row) { return std::find(entry.stat_lines.begin(), entry.stat_lines.end(), row) != entry.stat_lines.end(); };
  const auto& v = data.level_row.stats.values;
  if (listed(0)) AddStatRow(v[0] + damage, RowLabel(0));
  if (listed(1) && data.weapon != kWeaponChainStrike) {
    // Two weapons name this stat differently; the value is worked out the same way for them.
    const std::string key = data.weapon == kWeaponSeeker       ? ItemCard::kStatLabelWeapon9Key
                            : data.weapon == kWeaponOrbitBlade ? ItemCard::kStatLabelWeapon18Key
                                                                 : RowLabel(1);
    AddStatRow(v[1] + amount, key);
  }
  // This is the display order, so row 4 comes last on purpose of the list; AddStatRow fills the
  // pool in call order.
  for (int row : {2, 3, 6, 7, 4})
    if (listed(row)) AddStatRow(v[static_cast<std::size_t>(row)], RowLabel(row));
  // This row does not depend on the weapon's stat lines, only on the weapon and a value above
  // zero.
  if (data.weapon == kWeaponOrbitBlade && v[5] > 0.0f) AddStatRow(v[5], RowLabel(5));
  if (data.weapon == kWeaponShieldPulse) {
    const WeaponClassTable* classes = GameState::weapon_class_table.get();
    const engine::Ref<engine::GameObject> prefab = classes != nullptr ? classes->GetPrefab(WeaponId{data.weapon}) : engine::Ref<engine::GameObject>{};
    const engine::Ref<WeaponBase> prefab_weapon = prefab ? prefab->GetComponent<WeaponBase>() : engine::Ref<WeaponBase>{};
    const std::vector<float>* values = prefab_weapon ? prefab_weapon->LevelValues() : nullptr;
    // Levels count from 1 and the values from 0, so level 5 reads index 4. The values come from
    // the weapon's prefab, and a level without an entry gets no row.
    const int index = data.level - 1;
    if (values != nullptr && index >= 0 && index < static_cast<int>(values->size()))
      AddStatRow((*values)[static_cast<std::size_t>(index)], ItemCard::kStatLabelWeapon37Key);
  }
  FillSlotRow(AddUpgradeRows());
  FillDescription();
}

// Gives each visible upgrade a row and returns the weapon slots gained, which go into the separate
// slot row. One entry of each slot upgrade returns 1 + 2 = 3.
int ItemDetailPanel::AddUpgradeRows() {
  int slots = 0;
  for (const UpgradeCount& entry : record.level_row.upgrades) {
    // Once the rows are used up the rest is skipped, the slot upgrades too.
    if (used_upgrade_rows >= static_cast<int>(upgrade_rows.size())) break;
    const int id = static_cast<int>(entry.upgrade);
    if (id == kUpgradeHiddenA || id == kUpgradeHiddenB || id == kUpgradeHiddenC) continue;
    if (id == kUpgradeOneSlot || id == kUpgradeTwoSlots) {
      slots += id == kUpgradeOneSlot ? 1 : 2;
      continue;
    }
    const engine::Ref<StatRowWidget> row = upgrade_rows[static_cast<std::size_t>(used_upgrade_rows)];
    ++used_upgrade_rows;
    if (!row) continue;
    row->game_object()->SetActive(true);
    // A count of 1 leaves the value empty; a count of 3 reads "3", with a suffix for the factor
    // upgrade.
    if (row->value_text)
      row->value_text->set_text(entry.count > 1 ? std::to_string(entry.count) + (id == kUpgradeCountFactor ? std::string(ItemCard::kUpgrade41Suffix) : std::string())
                                                : std::string());
    if (row->label_text)
      row->label_text->set_text(std::string(ItemCard::kUpgradeLabelOpener) + WeaponBase::BuildUpgradeName(row->label_text, id, record.weapon) +
                                std::string(ItemCard::kCloser));
    row->has_tooltip = true;
    row->tooltip = WeaponBase::BuildUpgradeDescription({}, id);
    // Only a weapon already owned has a stack value to report; the cast drops its fraction, so 4.8
    // reads 4.
    if (id == kUpgradeStackValue && record.owned_weapon)
      row->tooltip += std::string(ItemCard::kUpgrade39JoinFirst) + Localization::Translate({}, ItemCard::kUpgrade39Key) +
                      std::string(ItemCard::kUpgrade39ValueSeparator) +
                      std::to_string(static_cast<int>(record.owned_weapon->GetStackValue()));
  }
  return slots;
}

void ItemDetailPanel::FillSlotRow(int slots) {
  if (!slot_row) return;
  if (slots <= 0) {
    slot_row->game_object()->SetActive(false);
    return;
  }
  slot_row->game_object()->SetActive(true);
  slot_row->has_tooltip = true;
  slot_row->tooltip = std::string(ItemCard::kSlotTooltip);
  std::string text;
  // Keeps k between 0 and 2 for the key lookups; a larger sum shows the row with an empty label.
  if (slots <= 3) {
    const std::size_t k = static_cast<std::size_t>(slots - 1);
    text = (slots == 1 ? std::string(ItemCard::kUpgradeLabelOpener) : std::string()) +
           Localization::Translate(slot_row->label_text, ItemCard::kSlotKeys[k]) + std::string(ItemCard::kSlotCloser) +
           Localization::Translate(slot_row->label_text, ItemCard::kSlotSecondKeys[k]);
  }
  if (slot_row->label_text) slot_row->label_text->set_text(text);
}

void ItemDetailPanel::FillDescription() {
  if (!description_box) return;
  // Over-levels share the text of the top level.
  std::string text = WeaponBase::BuildLevelUpText(description_box, record.weapon, std::min(kTopLevel, record.level));
  const std::string marked = ExtractMarked(text);
  // The first marked passage keeps its words and loses its markers. An empty result means there is
  // nothing to unwrap, and the text is used as it is.
  if (!marked.empty()) {
    bool found = false;
    text = GameUtils::ReplaceFirst(text, std::string(ItemCard::kMarkerOpener) + marked + std::string(ItemCard::kMarkerCloser), marked, found);
  }
  description_box->set_text(text);
  description_box->transform()->SetAsLastSibling();
}

void ItemDetailPanel::ChangeLevel(int delta) {
  // The record keeps a run's form: level 1 to 5, and the levels beyond 5 as over-levels, so the
  // title shows the level stepped to and the over-level bonuses grow with it.
  const int level = record.level + record.over_level;
  // Level 1 is the floor, so a step down from it returns before anything is refilled.
  if (level <= 1 && delta <= 0) return;
  // Larger steps are clamped too: level 2 with a delta of -5 gives 1.
  const int stepped = std::max(1, level + delta);
  // Splits the sum again: stepping up from level 5 gives 6, kept as level 5 and over-level 1;
  // stepping down from 5 + 2 gives the same pair.
  record.level = std::min(kTopLevel, stepped);
  record.over_level = std::max(0, stepped - kTopLevel);
  if (auto gm = GameState::game_manager; gm && gm->weapon_item_table) {
    const WeaponItemRecord item = gm->weapon_item_table->Get(WeaponId{record.weapon});
    // Over-levels use the stats of the top level, index 4. If the item has no such row, the record
    // keeps the one it had.
    const int row = std::min(kTopLevel - 1, record.level - 1);
    if (row < static_cast<int>(item.levels.size())) record.level_row = item.levels[static_cast<std::size_t>(row)];
  }
  FillFromRecord(record);
}

void ItemDetailPanel::SetPrice(int value) {
  // Stored as well as shown, because Buy compares and charges this number.
  price = value;
  if (price_text) price_text->set_text(Localization::Translate(price_text, kPriceKey, {value}) + kPriceSuffix);
}

void ItemDetailPanel::SetTitle(std::string_view text) {
  if (header_text) header_text->set_text(text);
}

void ItemDetailPanel::Buy() {
  const int character = GameState::selected_character;
  const auto& rows = GameState::stats.arena.character_rows;
  // Without a valid character row there is no balance to test, so nothing is charged and no sound
  // plays.
  if (character < 0 || character >= static_cast<int>(rows.size())) return;
  auto sound = GameState::sound_player;
  // An exact balance is enough: 100 buys at a price of 100. The sound call takes 0 for a refusal
  // and 1 for a purchase.
  if (rows[static_cast<std::size_t>(character)].currency < price) {
    if (sound) sound->PlaySound(kPurchaseSound, 0, 1.0f);
    return;
  }
  // Charged before the menu is updated, so that the currency display drawn below follows the
  // deduction.
  GameState::SpendCharacterCurrency(character, price);
  if (auto menu = GameState::main_menu) {
    if (auto panel = menu->selection_panel) {
      // The purchase is completed before the entries are refreshed, so the refresh comes after the
      // change it has to show.
      panel->CompleteWeaponPurchase(weapon);
      panel->RefreshWeaponEntries(false);
    }
    menu->ShowCharacterCurrency();
  }
  // Filling the panel does not bring these controls back; ShowBuyControls has to be called for the
  // next offer.
  HideBuyControls();
  if (sound) sound->PlaySound(kPurchaseSound, 1, 1.0f);
}

void ItemDetailPanel::ShowBuyControls() {
  if (buy_button) buy_button->game_object()->SetActive(true);
  if (buy_extra) buy_extra->game_object()->SetActive(true);
}

void ItemDetailPanel::HideBuyControls() {
  if (buy_button) buy_button->game_object()->SetActive(false);
  if (buy_extra) buy_extra->game_object()->SetActive(false);
}

}  // namespace game
