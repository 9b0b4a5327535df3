// The loadout slot cell: merging two equal weapons (which copy stays, the levels, the gold paid,
// no refund), the merge limits, and the selection a hovered cell makes in the run shop.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "src/core/game_state.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/loadout_slot_cell.h"
#include "src/run_ui/run_shop.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

class LoadoutSlotCellTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    RunModifiers::CreateForRun();
    RunModifiers::ResetRunCounters();
    player = MakeWith<PlayerController>("player");
    player->set_enabled(false);
    player->group_capacity = {3, 3, 3, 3, 4};
    for (int g = 0; g < PlayerController::kGroupCount; ++g)
      player->weapons[static_cast<std::size_t>(g)].resize(static_cast<std::size_t>(player->group_capacity[static_cast<std::size_t>(g)]));
    shop = MakeWith<RunShop>("shop");
    shop->shopPanel = MakeObject("shop panel");
    player->shop = shop;
    GameState::player = player;
  }
  void TearDown() override {
    RunModifiers::DestroyCurrent();
    RunModifiers::host = nullptr;
    RunModifiers::ResetRunCounters();
    GameStateTest::TearDown();
  }
  engine::Ref<WeaponBase> Put(int id, int level, int group, int slot, int paid) {
    auto w = MakeWith<WeaponBase>("weapon");
    w->type_id = id;
    w->level = level;
    w->spent_gold = paid;
    w->group = group;
    w->slot = slot;
    w->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
    player->weapons[static_cast<std::size_t>(group)][static_cast<std::size_t>(slot)] = w;
    ++player->group_count[static_cast<std::size_t>(group)];
    return w;
  }
  engine::Ref<LoadoutSlotCell> Cell(int group, int slot) {
    auto cell = MakeWith<LoadoutSlotCell>("cell");
    cell->group = group;
    cell->slot = slot;
    return cell;
  }
  int Held(int id) const {
    int n = 0;
    for (const auto& row : player->weapons)
      for (const auto& w : row) n += w && w->type_id == id ? 1 : 0;
    return n;
  }
  engine::Ref<PlayerController> player;
  engine::Ref<RunShop> shop;
};

TEST_F(LoadoutSlotCellTest, MergingKeepsTheFirstCopyUnlessTheCellIsGroupOneSlotZero) {
  // Two copies of weapon 7 at level 2 in group 0, slots 0 and 2: merging from slot 2 keeps slot 0's.
  auto first = Put(7, 2, 0, 0, 40);
  Put(7, 2, 0, 2, 25);
  Put(9, 2, 1, 0, 10);  // keeps the main groups from running empty
  const int gold = player->gold;
  Cell(0, 2)->LevelUp();
  EXPECT_EQ(Held(7), 1);
  EXPECT_EQ(player->weapons[0][0], first);
  EXPECT_EQ(first->level, 3);
  EXPECT_EQ(first->spent_gold, 65) << "both amounts paid in";
  EXPECT_EQ(player->gold, gold) << "the merge refunds nothing";
}

TEST_F(LoadoutSlotCellTest, TheGroupOneSlotZeroWeaponAlwaysStays) {
  for (int from_main_cell = 0; from_main_cell < 2; ++from_main_cell) {
    SCOPED_TRACE(from_main_cell);
    for (auto& row : player->weapons) std::fill(row.begin(), row.end(), engine::Ref<WeaponBase>{});
    player->group_count.fill(0);
    auto main = Put(7, 1, 1, 0, 30);
    Put(7, 1, 0, 1, 20);
    Put(3, 0, 0, 0, 5);
    (from_main_cell ? Cell(1, 0) : Cell(0, 1))->LevelUp();
    EXPECT_EQ(player->weapons[1][0], main);
    EXPECT_EQ(main->level, 2);
    EXPECT_EQ(main->spent_gold, 50);
    EXPECT_EQ(Held(7), 1);
  }
}

TEST_F(LoadoutSlotCellTest, MergeLimits) {
  Put(9, 0, 1, 0, 0);
  // A level-3 pair merges to level 4; a level-4 weapon goes no further.
  auto kept = Put(4, 3, 2, 0, 0);
  Put(4, 3, 2, 1, 0);
  Cell(2, 1)->LevelUp();
  EXPECT_EQ(kept->level, 4);
  Put(4, 4, 2, 1, 0);
  Cell(2, 1)->LevelUp();
  EXPECT_EQ(Held(4), 2);
  EXPECT_EQ(kept->level, 4);
  // Without a partner of the same level: refused, nothing changes.
  Put(5, 1, 3, 0, 0);
  Put(5, 2, 3, 1, 0);
  Cell(3, 0)->LevelUp();
  EXPECT_EQ(Held(5), 2);
  // An empty slot has nothing to merge.
  Cell(3, 2)->LevelUp();
  EXPECT_EQ(Held(5), 2);
}

TEST_F(LoadoutSlotCellTest, HoveringInTheShopSelectsAWeaponOrOffersTheNextSlot) {
  shop->shopPanel->SetActive(true);
  Put(7, 0, 2, 0, 0);
  auto cell = Cell(2, 0);
  cell->selectable = true;
  cell->weapon_id = 7;
  cell->ShowHover();
  EXPECT_EQ(shop->selectedCell, cell);
  // Without a run shop nothing happens.
  shop->selectedCell = {};
  player->shop = {};
  cell->ShowHover();
  EXPECT_FALSE(shop->selectedCell);
}

}  // namespace
}  // namespace game
