#pragma once
// The parts of a run's stage-to-stage carry-over that are not plain numbers beside the values of
// RunStats: the HUD gauges, the weapon set (one row per weapon group, one entry per slot), the
// carried pairs, the shop's exclusions, the gold and the run's item pool.
#include <memory>
#include <utility>
#include <vector>

namespace game {

class ItemPool;

struct CarriedGauge {
  int key = 0;
  int icon = 0;
  int mode = 0;
  float value = 0.0f;
  float maximum = 0.0f;
};

struct CarriedEntries {
  std::vector<CarriedGauge> gauges;
  // The weapon set, [group][slot].
  std::vector<std::vector<int>> weapon_ids;        // 79 = empty
  std::vector<std::vector<int>> weapon_levels;     // -1 = empty
  std::vector<std::vector<int>> weapon_refreshes;  // -1 = empty
  std::vector<std::vector<int>> weapon_forms;      // weapon 33's form flag; -1 = empty
  std::vector<std::pair<int, int>> carried_pairs;
  std::vector<int> exclusions;  // run-item ids appended to the shop's exclusions
  int gold = 0;                 // added to the player's gold at the next start, then cleared
  std::shared_ptr<ItemPool> item_pool;
};

}  // namespace game
