#include "src/menus/menu_panel_navigator.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"

namespace game {

const engine::FieldTable<MenuPanelNavigator> MenuPanelNavigator::fields{};
ENGINE_COMPONENT(MenuPanelNavigator);

void MenuPanelNavigator::Awake() { instance = engine::Ref<MenuPanelNavigator>(this); }

// The panels, their transitions and the header row come with the navigator.
void MenuPanelNavigator::Show(int kind) { currentKind = kind; }
void MenuPanelNavigator::ShowOnStart() { Show(GameState::show_reward_popup ? 0 : 6); }
void MenuPanelNavigator::Continue() {}

}  // namespace game
