#include "src/run/stats_panel.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<StatsPanel> StatsPanel::fields{};
ENGINE_COMPONENT(StatsPanel);

// The rows come with the stats panel.
void StatsPanel::GetStatRow(int) {}
void StatsPanel::RefreshStatRows(int) {}

}  // namespace game
