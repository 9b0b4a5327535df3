#pragma once
// The stat rows of the menu screens, the run shop and the HUD (least members the main menu calls;
// the panel's own Part completes it).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class StatsPanel : public engine::Behaviour {
 public:
  // Creates the rows once; with a type, returns that row (-1 only creates them).
  void GetStatRow(int type);
  // Refreshes the value texts (-1 = every row).
  void RefreshStatRows(int type);

  static const engine::FieldTable<StatsPanel> fields;
};

}  // namespace game
