#pragma once
// The stat panel of the menu screens, the run shop and the HUD: one row per stat type, each with
// a selectable. So far it holds only the rows and the navigation calls the run-choice screens make;
// creating the rows from the stat types, and their value texts, are not built yet.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace game {

class StatsPanel : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Selectable>> stat_rows;  // by stat type

  // The row of a stat type (a navigation target); -1 only makes sure the rows exist.
  engine::Ref<engine::Selectable> GetStatRow(int type);
  // Refreshes the value texts of one row (-1: all rows).
  void RefreshStatRows(int type);
  // Variant B only: the row's neighbour in a direction (0 up, 1 down, 2 left, 3 right).
  void SetRowNeighbour(engine::Ref<engine::Selectable> row, engine::Ref<engine::Selectable> target, int direction);
  void SetAllRowsNeighbour(engine::Ref<engine::Selectable> target, int direction);

  static const engine::FieldTable<StatsPanel> fields;
};

}  // namespace game
