#include "src/menus/selection_panel.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<SelectionPanel> SelectionPanel::fields{{"root", &SelectionPanel::root},
                                                                {"weapon_detail", &SelectionPanel::weapon_detail}};
ENGINE_COMPONENT(SelectionPanel);

// The pages and their entries come with the selection panel.
void SelectionPanel::Init() {}
void SelectionPanel::Back() {}
void SelectionPanel::Next() {}
void SelectionPanel::ConfirmWeapon() {}

}  // namespace game
