/*
 * Lists the page's default object under its name for the field table.
 */
#include "src/hud/last_selected.h"

namespace game {

const engine::FieldTable<LastSelected> LastSelected::fields{{"m_game_object", &LastSelected::m_game_object}};

}  // namespace game
