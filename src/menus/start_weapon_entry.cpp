/*
 * Fills one weapon button from the weapon table, gives it one of three looks and answers its
 * click. SetWeapon stores the id that OnClick later uses, so it has to run before a click can mean
 * anything. The look methods only draw: OnClick asks SelectionPanel for the state again and drives
 * the panel, its detail view and the shared start choice in GameState.
 */
#include "src/menus/start_weapon_entry.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/weapon_tables.h"
#include "src/menus/item_detail_panel.h"
#include "src/menus/main_menu.h"
#include "src/menus/selection_panel.h"

namespace game {

// weapon_id is not listed, since SetWeapon fills it at run time.
const engine::FieldTable<StartWeaponEntry> StartWeaponEntry::fields{
    {"icon", &StartWeaponEntry::icon},
    {"name_text", &StartWeaponEntry::name_text},
    {"button", &StartWeaponEntry::button},
    {"locked_overlay", &StartWeaponEntry::locked_overlay},
    {"content", &StartWeaponEntry::content},
    {"normal_sprite", &StartWeaponEntry::normal_sprite},
    {"highlighted_sprite", &StartWeaponEntry::highlighted_sprite}};
ENGINE_COMPONENT(StartWeaponEntry);

void StartWeaponEntry::SetWeapon(int weapon) {
  if (GameState::weaponary_table) {
    const Weaponary record = GameState::weaponary_table->GetByWeaponId(weapon);
    if (icon) icon->set_sprite(record.sprite);
    Localization::SetText(name_text, record.name);
  }
  // Stored even when the table is absent, so a click still refers to the requested weapon.
  weapon_id = weapon;
}

void StartWeaponEntry::ShowLocked() {
  if (content) content->SetActive(false);
  if (locked_overlay) locked_overlay->SetActive(true);
}

// Sets both objects and both colours, because the entry may have been locked or owned before.
void StartWeaponEntry::ShowPurchasable() {
  if (locked_overlay) locked_overlay->SetActive(false);
  if (content) content->SetActive(true);
  if (icon) icon->set_color(kPurchasableColour);
  if (name_text) name_text->set_color(kPurchasableColour);
}

void StartWeaponEntry::ShowOwned() {
  if (locked_overlay) locked_overlay->SetActive(false);
  if (content) content->SetActive(true);
  if (icon) icon->set_color(kOwnedIconColour);
  if (name_text) name_text->set_color(kOwnedNameColour);
}

void StartWeaponEntry::SetHighlighted(bool on) {
  if (button && button->image()) button->image()->set_sprite(on ? highlighted_sprite : normal_sprite);
}

void StartWeaponEntry::OnClick() {
  auto menu = GameState::main_menu;
  if (!menu || !menu->selection_panel) return;
  SelectionPanel& panel = *menu->selection_panel;
  engine::Ref<ItemDetailPanel> detail = panel.weapon_detail;
  // The state is read at click time, so the result does not depend on which look was drawn last.
  switch (SelectionPanel::WeaponStateOf(GameState::selected_character, weapon_id)) {
    case 0:
      if (detail) detail->game_object()->SetActive(false);
      panel.ShowWeaponModel(static_cast<int>(WeaponId::None), false);
      break;
    case 1:
      panel.ShowWeaponDetails(weapon_id, 1);
      panel.ShowWeaponModel(weapon_id, false);
      if (detail) detail->ShowBuyControls();
      break;
    case 2:
      // A second click on the weapon already detailed closes the view; the weapon still stays
      // highlighted and chosen below.
      if (detail && detail->game_object()->active_self() && detail->weapon == weapon_id) {
        detail->game_object()->SetActive(false);
      } else {
        panel.ShowWeaponDetails(weapon_id, 1);
      }
      panel.HighlightWeapon(weapon_id, false);
      panel.ShowWeaponModel(weapon_id, false);
      // Reached only in state 2, so clicking a locked or purchasable weapon leaves the earlier
      // choice alone.
      GameState::selected_start_index = weapon_id;
      if (detail) detail->HideBuyControls();
      break;
    default:
      break;
  }
}

}  // namespace game
