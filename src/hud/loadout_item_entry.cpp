#include "src/hud/loadout_item_entry.h"

#include "engine/core/component_registry.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"

namespace game {

const engine::FieldTable<LoadoutItemEntry> LoadoutItemEntry::fields{
    {"icon", &LoadoutItemEntry::icon},
    {"count_text", &LoadoutItemEntry::count_text},
    {"all_equipped_overlay", &LoadoutItemEntry::all_equipped_overlay},
    {"highlight", &LoadoutItemEntry::highlight},
    {"marker", &LoadoutItemEntry::marker}};
ENGINE_COMPONENT(LoadoutItemEntry);

void LoadoutItemEntry::SetEntry(int item) {
  item_id = item;
  if (!icon) return;
  const CharacterItemDataTable* table = GameState::character_item_table.get();
  icon->set_sprite(table != nullptr && item != 0 ? table->Get(static_cast<CharacterItemId>(item)).sprite
                                                 : engine::Ref<engine::Sprite>{});
}

}  // namespace game
