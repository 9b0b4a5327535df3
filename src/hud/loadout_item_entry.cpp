/*
 * Forwards the UI events of one loadout entry to the live preview menu and to the run's HUD.
 * Click, selection and submit hand the menu a reference to this entry, while hover and selection
 * also drive the HUD tooltip. Both targets are looked up again at each event, and where one is
 * absent its part does nothing.
 */
#include "src/hud/loadout_item_entry.h"

#include "engine/core/component_registry.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_player_link.h"
#include "src/hud/preview_menu_host.h"

namespace game {

const engine::FieldTable<LoadoutItemEntry> LoadoutItemEntry::fields{
    {"icon", &LoadoutItemEntry::icon},
    {"count_text", &LoadoutItemEntry::count_text},
    {"all_equipped_overlay", &LoadoutItemEntry::all_equipped_overlay},
    {"highlight", &LoadoutItemEntry::highlight},
    {"marker", &LoadoutItemEntry::marker}};
const engine::MessageTable<LoadoutItemEntry> LoadoutItemEntry::messages{{"OnClick", &LoadoutItemEntry::OnClick}};
ENGINE_COMPONENT(LoadoutItemEntry);

void LoadoutItemEntry::SetEntry(int item) {
  // Stored before the icon test, so the tooltip and the menu know the item even when no icon is
  // set.
  item_id = item;
  if (!icon) return;
  const CharacterItemDataTable* table = GameState::character_item_table.get();
  // Id 0 or a missing table clears the sprite, so a reused entry does not keep the previous item's
  // picture.
  icon->set_sprite(table != nullptr && item != 0 ? table->Get(static_cast<CharacterItemId>(item)).sprite
                                                 : engine::Ref<engine::Sprite>{});
}

void LoadoutItemEntry::OnClick() {
  if (PreviewMenuHost* menu = PreviewMenuHost::Live()) menu->PickLoadoutEntry(engine::Ref<LoadoutItemEntry>(this));
}

void LoadoutItemEntry::ShowTooltip(bool shown) const {
  GameHud* hud = HudPlayerLink::RunHud();
  // These tests cover hiding as well as showing: an empty slot neither opens a tooltip nor closes
  // one.
  if (hud == nullptr || item_id == 0 || !hud->pauseMainPage || !hud->pauseMainPage->active_in_hierarchy()) return;
  if (shown) hud->ShowUpgradeTooltip(item_id);
  else hud->HideTooltip4();
}

void LoadoutItemEntry::OnSelect(engine::BaseEventData& /*event_data*/) {
  OnClick();
  ShowTooltip(true);
}

void LoadoutItemEntry::OnDeselect(engine::BaseEventData& /*event_data*/) { ShowTooltip(false); }

void LoadoutItemEntry::OnPointerEnter(engine::PointerEventData& /*event_data*/) { ShowTooltip(true); }

void LoadoutItemEntry::OnPointerExit(engine::PointerEventData& /*event_data*/) { ShowTooltip(false); }

void LoadoutItemEntry::OnSubmit(engine::BaseEventData& /*event_data*/) {
  // Submit counts only under the gamepad scheme.
  if (PreviewMenuHost* menu = PreviewMenuHost::Live(); menu != nullptr && menu->IsGamepadScheme())
    menu->SubmitLoadoutEntry(engine::Ref<LoadoutItemEntry>(this));
}

}  // namespace game
