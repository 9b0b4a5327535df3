/*
 * Registers the panel as a component with an empty field table.
 */
#include "src/menus/upgrade_card_panel.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<UpgradeCardPanel> UpgradeCardPanel::fields{};
ENGINE_COMPONENT(UpgradeCardPanel);

void UpgradeCardPanel::Refresh(bool) {}

}  // namespace game
