/*
 * Binds the cell's highlight, normal look and button to field names and registers the component.
 */
#include "src/menus/character_cell.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<CharacterCell> CharacterCell::fields{
    {"highlight", &CharacterCell::highlight}, {"normal", &CharacterCell::normal}, {"button", &CharacterCell::button}};
ENGINE_COMPONENT(CharacterCell);

}  // namespace game
