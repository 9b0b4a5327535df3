#include "src/menus/constellation_select_panel.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<ConstellationSelectPanel> ConstellationSelectPanel::fields{
    {"root", &ConstellationSelectPanel::root},
    {"grid", &ConstellationSelectPanel::grid},
    {"cells", &ConstellationSelectPanel::cells}};
ENGINE_COMPONENT(ConstellationSelectPanel);

// The cells, the details and the choice come with the constellation panel.
void ConstellationSelectPanel::Build() {}
void ConstellationSelectPanel::Refresh() {}
void ConstellationSelectPanel::RefreshShownDetail() {}
void ConstellationSelectPanel::ApplyCurrent() {}
void ConstellationSelectPanel::DeactivateAll() {}
void ConstellationSelectPanel::ClearCurrent(const std::string&) { current_key = 0; }

}  // namespace game
