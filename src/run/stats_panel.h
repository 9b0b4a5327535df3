#pragma once
// The rows of a statistics panel (pause menu, run shop, end screen). Only the operations that
// callers use are here so far; the rows and their values join this class.
#include "engine/core/behaviour.h"

namespace game {

class StatsPanel : public engine::Behaviour {
 public:
  // Creates or reuses the row of a stat type (-1 = all).
  void GetStatRow(int /*stat_type*/) {}
  // Refreshes the row of a stat type (-1 = all).
  void RefreshStatRows(int /*stat_type*/) {}
};

}  // namespace game
