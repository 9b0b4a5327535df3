// The roll of an inventory item drop: which items may drop and how the rarities share the draw.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/other_tables.h"
#include "src/player/player_controller.h"
#include "src/scene/inventory_screen.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

class InventoryRollTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    Clear();
  }
  void TearDown() override {
    InventoryScreen::ResetStatics();
    GameStateTest::TearDown();
  }
  void Clear() {
    table = engine::detail::NewObject<InventoryItemTable>();
    GameState::inventory_item_table = table;
    GameState::inventory_entries.assign(29, InventoryEntry{});
    GameState::run_inventory_items.assign(29, InventoryItemId::None);
  }
  void Item(int key, int rarity, bool stackable = false, int blocked_by = 0, bool rollable = true) {
    Inventory_item it;
    it.counted = rollable;
    it.value_a = rarity;
    it.value_b = blocked_by;
    it.stackable = stackable;
    table->map.Add(InventoryItemId{key}, it);
  }
  void Hold(int slot, int key, int count = 0) {
    GameState::inventory_entries[static_cast<size_t>(slot)].item_id = InventoryItemId{key};
    GameState::inventory_entries[static_cast<size_t>(slot)].count = count;
  }
  // The draw the next roll will make, leaving the generator where it was.
  static float NextDraw() {
    const engine::Random::State before = engine::Random::state();
    const float r = engine::Random::Range(0.0f, 0.99f);
    engine::Random::set_state(before);
    return r;
  }
  engine::Ref<InventoryItemTable> table;
};

struct EligibilityCase {
  std::string name;
  bool stackable;
  int held_count;  // -1: not held; else the slot's stack count
  bool blocker_held;
  bool listed;
  bool rollable;
  int rarity;
  bool drops;
};

// With one candidate left the draw cannot miss it (its running sum is 1, the draw at most 0.99).
TEST_F(InventoryRollTest, OnlyItemsThatMayStillDropAreRolled) {
  const EligibilityCase cases[] = {
      {"free item", false, -1, false, false, true, 2, true},
      {"not rollable", false, -1, false, false, false, 2, false},
      {"held once", false, 0, false, false, true, 2, false},
      {"stackable held twice", true, 1, false, false, true, 2, true},
      {"stackable at its cap", true, 3, false, false, true, 2, false},
      {"its blocking item is held", false, -1, true, false, true, 2, false},
      {"already out as a pickup", false, -1, false, true, true, 2, false},
      {"rarity past the table", false, -1, false, false, true, 5, false},
  };
  for (const EligibilityCase& c : cases) {
    Clear();
    Item(5, c.rarity, c.stackable, 9, c.rollable);
    Item(9, 0, false, 0, false);  // the blocking item, never rolled itself
    int slot = 0;
    if (c.held_count >= 0) Hold(slot++, 5, c.held_count);
    if (c.blocker_held) Hold(slot++, 9);
    if (c.listed) GameState::run_inventory_items[0] = InventoryItemId{5};
    for (int seed : {1, 2, 3}) {
      engine::Random::InitState(seed);
      EXPECT_EQ(PlayerController::RollInventoryItem(), c.drops ? 5 : 0) << c.name << " seed " << seed;
    }
  }
}

TEST_F(InventoryRollTest, RaritiesShareTheDrawAndItemZeroOnlyWidensIt) {
  // Two common items split 0.55, one legendary item has 0.025; the total is 0.575.
  Item(0, 4);
  Item(2, 0);
  Item(3, 0);
  Item(7, 4);
  const float common_half = 0.55f / 2.0f / 0.575f;
  // Item 0 and item 7 share the legendary weight, so item 7 ends at 1 - (its half): draws past it find nothing.
  const float legendary_end = 2.0f * common_half + 0.025f / 2.0f / 0.575f;
  int seen_2 = 0, seen_3 = 0, seen_7 = 0, seen_none = 0;
  for (int seed = 1; seed <= 400; ++seed) {
    engine::Random::InitState(seed);
    const float r = NextDraw();
    const int expected = r < common_half ? 2 : r < 2.0f * common_half ? 3 : r < legendary_end ? 7 : 0;
    const int got = PlayerController::RollInventoryItem();
    EXPECT_EQ(got, expected) << "draw " << r;
    seen_2 += got == 2;
    seen_3 += got == 3;
    seen_7 += got == 7;
    seen_none += got == 0;
  }
  EXPECT_GT(seen_2, 100);
  EXPECT_GT(seen_3, 100);
  EXPECT_GT(seen_7 + seen_none, 0) << "the seeds should reach the rare end of the draw";
}

TEST_F(InventoryRollTest, NothingRollableGivesZero) {
  engine::Random::InitState(4);
  EXPECT_EQ(PlayerController::RollInventoryItem(), 0);
  GameState::inventory_item_table = {};
  EXPECT_EQ(PlayerController::RollInventoryItem(), 0);
}

}  // namespace
}  // namespace game
