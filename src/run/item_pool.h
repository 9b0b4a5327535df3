#pragma once
// The run items a player holds in one run. Only the owned list is kept here so far; the
// eligibility rules and the rolls that read and fill it join this class.
#include <vector>

namespace game {

// One distinct run item obtained this run.
struct OwnedItemEntry {
  int item_id = 0;  // a run-item id
  int count = 0;    // copies obtained, at least 1 while the entry exists
  int state = 0;    // 4 after every acquisition, lowered at every shop opening; above 0 = recent
};

class ItemPool {
 public:
  ItemPool() { owned.reserve(1500); }
  std::vector<OwnedItemEntry> owned;  // in order of first acquisition
};

}  // namespace game
