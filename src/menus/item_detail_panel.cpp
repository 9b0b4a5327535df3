#include "src/menus/item_detail_panel.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<ItemDetailPanel> ItemDetailPanel::fields{};
ENGINE_COMPONENT(ItemDetailPanel);

// The level rows come with the weapon detail panel.
void ItemDetailPanel::ChangeLevel(int) {}

}  // namespace game
