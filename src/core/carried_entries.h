#pragma once
// The parts of a run's stage-to-stage carry-over that are not plain numbers: the HUD gauges, the
// weapon set, the shop's exclusions, the gold and the item pool.
#include <memory>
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
  // The weapon set, [group][slot]; id 79 = an empty slot.
  std::vector<std::vector<int>> weapon_ids;
  std::vector<std::vector<int>> weapon_levels;
  std::vector<std::vector<int>> weapon_refreshes;
  std::vector<std::vector<int>> weapon_forms;
  std::vector<int> exclusions;  // run-item ids appended to the shop's exclusions
  int gold = 0;                 // added to the player's gold at the next start, then cleared
  std::shared_ptr<ItemPool> item_pool;
};

}  // namespace game
