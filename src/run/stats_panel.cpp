#include "src/run/stats_panel.h"

#include <cstddef>

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"

namespace game {

const engine::FieldTable<StatsPanel> StatsPanel::fields{{"stat_rows", &StatsPanel::stat_rows}};
ENGINE_COMPONENT(StatsPanel);

engine::Ref<engine::Selectable> StatsPanel::GetStatRow(int type) {
  if (type < 0 || type >= static_cast<int>(stat_rows.size())) return {};
  return stat_rows[static_cast<std::size_t>(type)];
}

void StatsPanel::RefreshStatRows(int) {}

void StatsPanel::SetRowNeighbour(engine::Ref<engine::Selectable> row, engine::Ref<engine::Selectable> target,
                                 int direction) {
  if (!GameState::IsVariantB() || !row) return;
  engine::Navigation nav = row->navigation();
  switch (direction) {
    case 0: nav.select_on_up = target; break;
    case 1: nav.select_on_down = target; break;
    case 2: nav.select_on_left = target; break;
    case 3: nav.select_on_right = target; break;
    default: return;
  }
  row->set_navigation(nav);
}

void StatsPanel::SetAllRowsNeighbour(engine::Ref<engine::Selectable> target, int direction) {
  for (const auto& row : stat_rows) SetRowNeighbour(row, target, direction);
}

}  // namespace game
