#include "src/menus/quick_settings_panel.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<QuickSettingsPanel> QuickSettingsPanel::fields{};
ENGINE_COMPONENT(QuickSettingsPanel);

// The panel's controls come with the quick settings panel.
void QuickSettingsPanel::Refresh() {}

}  // namespace game
