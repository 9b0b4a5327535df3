#include "src/menus/constellation_select_panel.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<ConstellationSelectPanel> ConstellationSelectPanel::fields{
    {"cells", &ConstellationSelectPanel::cells}};
ENGINE_COMPONENT(ConstellationSelectPanel);

void ConstellationSelectPanel::Build() {}
void ConstellationSelectPanel::Refresh() {}
void ConstellationSelectPanel::RefreshShownDetail() {}
void ConstellationSelectPanel::ClearCurrent(const std::string&) { current_key = 0; }

}  // namespace game
