/*
 * Names the cell's toggle in its field table and registers the component.
 */
#include "src/menus/collection_cell.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<CollectionCell> CollectionCell::fields{{"toggle", &CollectionCell::toggle}};
ENGINE_COMPONENT(CollectionCell);

}  // namespace game
