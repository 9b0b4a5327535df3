#include "src/menus/item_detail_panel.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/component_registry.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/sound_player.h"
#include "src/menus/main_menu.h"
#include "src/menus/selection_panel.h"

namespace game {

const engine::FieldTable<ItemDetailPanel> ItemDetailPanel::fields{
    {"icon_image", &ItemDetailPanel::icon_image},   {"title_text", &ItemDetailPanel::title_text},
    {"header_text", &ItemDetailPanel::header_text}, {"price_text", &ItemDetailPanel::price_text},
    {"buy_button", &ItemDetailPanel::buy_button},   {"buy_extra", &ItemDetailPanel::buy_extra},
    {"lower_level_object", &ItemDetailPanel::lower_level_object}};
ENGINE_COMPONENT(ItemDetailPanel);

void ItemDetailPanel::FillFromRecord(const LevelUpBoxData& data) {
  record = data;
  weapon = data.weapon;
  if (lower_level_object) lower_level_object->SetActive(data.level > 1);
  if (!GameState::weaponary_table) return;
  const Weaponary entry = GameState::weaponary_table->GetByWeaponId(data.weapon);
  Localization::SetText(title_text, entry.name);
  if (icon_image) icon_image->set_sprite(entry.sprite);
}

void ItemDetailPanel::ChangeLevel(int delta) {
  if (record.level <= 1 && delta <= 0) return;
  record.level = std::max(1, record.level + delta);
  if (auto gm = GameState::game_manager; gm && gm->weapon_item_table) {
    const WeaponItemRecord item = gm->weapon_item_table->Get(WeaponId{record.weapon});
    const int row = std::min(4, record.level - 1);
    if (row < static_cast<int>(item.levels.size())) record.level_row = item.levels[static_cast<std::size_t>(row)];
  }
  record.over_level = std::max(0, record.level - 5);
  FillFromRecord(record);
}

void ItemDetailPanel::SetPrice(int value) {
  price = value;
  if (price_text) price_text->set_text(Localization::Translate(price_text, kPriceKey, {value}) + kPriceSuffix);
}

void ItemDetailPanel::SetTitle(std::string_view text) {
  if (header_text) header_text->set_text(text);
}

void ItemDetailPanel::Buy() {
  const int character = GameState::selected_character;
  const auto& rows = GameState::stats.arena.character_rows;
  if (character < 0 || character >= static_cast<int>(rows.size())) return;
  auto sound = GameState::sound_player;
  if (rows[static_cast<std::size_t>(character)].currency < price) {
    if (sound) sound->PlaySound(kPurchaseSound, 0, 1.0f);
    return;
  }
  GameState::SpendCharacterCurrency(character, price);
  if (auto menu = GameState::main_menu) {
    if (auto panel = menu->selection_panel) {
      panel->CompleteWeaponPurchase(weapon);
      panel->RefreshWeaponEntries(false);
    }
    menu->ShowCharacterCurrency();
  }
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
