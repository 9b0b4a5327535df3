/*
 * Publishes the debug panel in GameState as it wakes, which lets other code read its two speed
 * switches from there.
 */
#include "src/hud/debug_menu.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"

namespace game {

void DebugMenu::Awake() { GameState::debug_menu = engine::Ref<DebugMenu>(this); }

const engine::FieldTable<DebugMenu> DebugMenu::fields{{"slowTime", &DebugMenu::slowTime},
                                                      {"fastTime", &DebugMenu::fastTime}};

ENGINE_COMPONENT(DebugMenu);

}  // namespace game
