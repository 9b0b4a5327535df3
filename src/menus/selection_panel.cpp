#include "src/menus/selection_panel.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/menus/main_menu.h"

namespace game {

const engine::FieldTable<SelectionPanel> SelectionPanel::fields{{"root", &SelectionPanel::root},
                                                                {"weapon_detail", &SelectionPanel::weapon_detail}};
ENGINE_COMPONENT(SelectionPanel);

// The pages and their entries come with the selection panel; until then its one page is the last,
// so Next starts the run.
void SelectionPanel::Init() {}
void SelectionPanel::Back() {
  if (GameState::main_menu) GameState::main_menu->ShowMainPage();
}
void SelectionPanel::Next() {
  if (GameState::main_menu) GameState::main_menu->StartRun();
}
void SelectionPanel::ConfirmWeapon() {}

}  // namespace game
