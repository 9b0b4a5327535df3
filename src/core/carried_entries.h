#pragma once
// What a multi-stage run carries into its next stage beside the values of RunStats: the weapon
// set (one row per weapon group, one entry per slot) and the run's item pool.
#include <memory>
#include <utility>
#include <vector>

namespace game {

class ItemPool;

struct CarriedEntries {
  std::vector<std::vector<int>> weapon_ids;        // 79 = empty
  std::vector<std::vector<int>> weapon_levels;     // -1 = empty
  std::vector<std::vector<int>> weapon_refreshes;  // -1 = empty
  std::vector<std::vector<int>> weapon_forms;      // weapon 33's form flag; -1 = empty
  std::vector<std::pair<int, int>> carried_pairs;
  std::shared_ptr<ItemPool> item_pool;
  int gold = 0;
};

}  // namespace game
