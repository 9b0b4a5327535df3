#include "src/hud/loadout_item_entry.h"

#include "engine/core/component_registry.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"

namespace game {

const engine::FieldTable<LoadoutItemEntry> LoadoutItemEntry::fields{{"icon", &LoadoutItemEntry::icon},
                                                                    {"highlight", &LoadoutItemEntry::highlight},
                                                                    {"marker", &LoadoutItemEntry::marker}};

void LoadoutItemEntry::SetEntry(int entry_value) {
  entry_id = entry_value;
  if (!icon) return;
  const CharacterItemDataTable* table = GameState::character_item_table.get();
  icon->set_sprite(table != nullptr && entry_value != 0 ? table->Get(static_cast<CharacterItemId>(entry_value)).sprite
                                                        : engine::Ref<engine::Sprite>{});
}

ENGINE_COMPONENT(LoadoutItemEntry);

}  // namespace game
