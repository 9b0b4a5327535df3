/*
 * Builds the field table that names a weapon slot's object list.
 */
#include "src/scene/player_records.h"

namespace game {

const engine::FieldTable<FWeaponVisualSlot> FWeaponVisualSlot::fields{
    {"game_objects", &FWeaponVisualSlot::game_objects}};

}  // namespace game
