#include "src/menus/constellation_select_panel.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<ConstellationSelectPanel> ConstellationSelectPanel::fields{
    {"root", &ConstellationSelectPanel::root}, {"grid", &ConstellationSelectPanel::grid}};
ENGINE_COMPONENT(ConstellationSelectPanel);

// The cells and the choice come with the constellation panel.
void ConstellationSelectPanel::Build() {}
void ConstellationSelectPanel::Refresh() {}
void ConstellationSelectPanel::ApplyCurrent() {}
void ConstellationSelectPanel::DeactivateAll() {}

}  // namespace game
