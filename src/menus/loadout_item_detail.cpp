#include "src/menus/loadout_item_detail.h"

#include "engine/core/component_registry.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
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
ENGINE_COMPONENT(LoadoutItemDetail);

namespace {

CharacterItemData ItemRecord(int item) {
  return GameState::character_item_table ? GameState::character_item_table->Get(CharacterItemId{item})
                                         : CharacterItemData{};
}

}  // namespace

void LoadoutItemDetail::Show(engine::Ref<LoadoutItemEntry> shown) {
  if (!shown) return;
  item_id = shown->item_id;
  const CharacterItemData record = ItemRecord(item_id);
  Localization::SetText(name_text, record.name);
  Localization::SetText(description_text, record.text_a);
  if (icon) icon->set_sprite(record.sprite);
  entry = shown;
}

void LoadoutItemDetail::OnUnequip() {
  if (!entry) return;
  if (auto menu = GameState::main_menu; menu && menu->selection_panel) menu->selection_panel->UnequipItem(entry->item_id);
}

}  // namespace game
