#include "src/run_ui/item_card.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<ItemCard> ItemCard::fields{{"stat_rows", &ItemCard::stat_rows}};

ENGINE_COMPONENT(ItemCard);

}  // namespace game
