/*
 * Shows one character item of the loadout and moves copies of it in and out of the selected slots.
 * A pick or a submit ends in the equip or unequip handler, which passes the change to the main
 * menu's selection panel and then recomputes the two buttons. The buttons' interactable state
 * doubles as the decision state: Pick and Submit read it instead of the loadout, so it has to be
 * refreshed after a change. The handlers work on the entry stored by Show and do nothing before
 * the first one.
 */
#include "src/menus/loadout_item_detail.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/sound_player.h"
#include "src/hud/character_preview_panel.h"
#include "src/hud/upgrade_card.h"
#include "src/menus/main_menu.h"
#include "src/menus/selection_panel.h"

namespace game {

const engine::FieldTable<LoadoutItemDetail> LoadoutItemDetail::fields{
    {"root", &LoadoutItemDetail::root},
    {"name_text", &LoadoutItemDetail::name_text},
    {"description_text", &LoadoutItemDetail::description_text},
    {"icon", &LoadoutItemDetail::icon},
    {"equip_button", &LoadoutItemDetail::equip_button},
    {"unequip_button", &LoadoutItemDetail::unequip_button}};
const engine::MessageTable<LoadoutItemDetail> LoadoutItemDetail::messages{
    {"OnEquip", &LoadoutItemDetail::OnEquip}, {"OnUnequip", &LoadoutItemDetail::OnUnequip}};
ENGINE_COMPONENT(LoadoutItemDetail);

namespace {

// Without a loaded table a default-constructed record comes back, so Show needs no null test.
CharacterItemData ItemRecord(int item) {
  return GameState::character_item_table ? GameState::character_item_table->Get(CharacterItemId{item})
                                         : CharacterItemData{};
}

SelectionPanel* Panel() {
  MainMenu* menu = GameState::main_menu.get();
  return menu != nullptr ? menu->selection_panel.get() : nullptr;
}

// The card of the shown tree that grants the item, or null.
const UpgradeCard* CardOfItem(int item) {
  // With no preview or no current card panel the item has no card, and Show falls back to the
  // record's own text.
  MainMenu* menu = GameState::main_menu.get();
  if (menu == nullptr || !menu->character_preview || !menu->character_preview->current_card_panel) return nullptr;
  for (const auto& card : menu->character_preview->current_card_panel->cards)
    if (card && card->character_item == item) return card.get();
  return nullptr;
}

bool Interactable(const engine::Ref<engine::Selectable>& button) { return button && button->interactable(); }

// Interactable and active change together, so Interactable() alone tells Pick and Submit which
// actions are on offer.
void SetUsable(const engine::Ref<engine::Selectable>& button, bool on) {
  if (!button) return;
  button->set_interactable(on);
  button->game_object()->SetActive(on);
}

void PlayLoadoutSound(int clip) {
  if (GameState::sound_player) GameState::sound_player->PlaySound(LoadoutItemDetail::kLoadoutSound, clip, 1.0f);
}

}  // namespace

void LoadoutItemDetail::Show(engine::Ref<LoadoutItemEntry> shown) {
  if (!shown) return;
  item_id = shown->item_id;
  const CharacterItemData record = ItemRecord(item_id);
  Localization::SetText(name_text, record.name);
  if (const UpgradeCard* card = CardOfItem(item_id)) {
    Localization::SetText(description_text, card->description_key, UpgradeCard::BuildDescriptionArgs(*card));
  } else {
    Localization::SetText(description_text, record.text_a);
  }
  if (icon) icon->set_sprite(record.sprite);
  // Stored before the refresh, because RefreshButtons takes its counts from entry.
  entry = shown;
  RefreshButtons();
}

bool LoadoutItemDetail::HasEmptySlot() {
  const auto& slots = GameState::selected_items;
  // Slots holding 4, 0, 0 have room; 4, 7, 9 have none.
  return std::find(slots.begin(), slots.end(), CharacterItemId{0}) != slots.end();
}

void LoadoutItemDetail::RefreshButtons() {
  if (!entry) return;
  SetUsable(equip_button, entry->available > 0 && HasEmptySlot());
  // Owned 2 and available 1 means one copy is equipped, so unequip shows; 2 of 2 hides it.
  SetUsable(unequip_button, entry->available != entry->owned);
}

void LoadoutItemDetail::OnEquip() {
  if (!entry) return;
  if (SelectionPanel* panel = Panel()) panel->EquipItem(entry->item_id);
  RefreshButtons();
  PlayLoadoutSound(0);
}

void LoadoutItemDetail::OnUnequip() {
  if (!entry) return;
  if (SelectionPanel* panel = Panel()) panel->UnequipItem(entry->item_id);
  RefreshButtons();
  PlayLoadoutSound(1);
}

void LoadoutItemDetail::Pick(engine::Ref<LoadoutItemEntry> picked) {
  if (!picked) return;
  // Compared before Show overwrites item_id: a pick of another item only shows it.
  const bool same = picked->item_id == item_id;
  if (Interactable(equip_button)) {
    // With one copy equipped, one left and a slot empty, both buttons are usable and the pick
    // takes a copy off.
    if (same && !Interactable(unequip_button)) OnEquip();
    else if (same) OnUnequip();
  } else if (same) {
    OnUnequip();
  }
  // Comes after the action, so that the handlers above still work on the entry stored earlier.
  Show(picked);
  if (root) root->SetActive(true);
}

void LoadoutItemDetail::Submit() {
  if (Interactable(equip_button) && !Interactable(unequip_button)) OnEquip();
  else OnUnequip();
}

}  // namespace game
