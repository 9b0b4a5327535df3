// The player's answers to the run effects: gates, gauges, weapon resets and the loadout cycle.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "src/run/loadout_cycle_effect.h"
#include "src/run/stat_effect.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/player/player_run_fixture.h"

namespace game {
namespace {

using testing::PlayerRunTest;

class PlayerHostTest : public PlayerRunTest {
 protected:
  void SetUp() override {
    PlayerRunTest::SetUp();
    StartedPlayer();
  }
  // A second weapon beside the starting one and a loadout cycle of 1 s registered for the player's
  // frame event, with frames of 0.25 s; the ids held before the first swap.
  std::vector<int> HoldSecondWeaponAndCycle() {
    player->SpawnWeapon(3, 1, false);
    cycle.period = 1;
    cycle.damage_percent = 40;
    cycle.event_id = 12;
    RunModifiers::RegisterOwner(&cycle);
    Step(1, 0.25f);
    return HeldIds();
  }
  LoadoutCycleEffect cycle;
  // The ids held in the two main groups, group 0 first.
  std::vector<int> HeldIds() const {
    std::vector<int> ids;
    for (int group = 0; group < 2; ++group)
      for (const auto& w : player->weapons[static_cast<std::size_t>(group)])
        if (w) ids.push_back(w->type_id);
    return ids;
  }
};

TEST_F(PlayerHostTest, GatesReadThePlayer) {
  player->health = 20;
  EXPECT_TRUE(RunModifiers::CheckGate(2));
  player->health = 30;
  EXPECT_FALSE(RunModifiers::CheckGate(2));
  player->move_state = 2;
  EXPECT_TRUE(RunModifiers::CheckGate(3));
  EXPECT_FALSE(RunModifiers::CheckGate(1));
}

TEST_F(PlayerHostTest, TheFirstKey126RecordShowsItsIconOnce) {
  RunModifiers::AddModifier(ModifierRecord(126, 1, 0));
  ASSERT_TRUE(GaugeShown(7));
  hud->gaugeBar->HideGauge(7);
  RunModifiers::AddModifier(ModifierRecord(126, 1, 0));
  EXPECT_FALSE(GaugeShown(7)) << "a merge does not repeat it";
}

TEST_F(PlayerHostTest, ResetWeaponsSellsEveryWeaponAndRestartsTheLevels) {
  player->SpawnWeapon(3, 0, false);
  player->level = 7;
  player->experience = 12;
  StatEffect reset;
  reset.type = StatEffectType::ResetWeapons;
  reset.Trigger();
  EXPECT_EQ(player->CountWeaponsHeld(), 1) << "the starting weapon (serial 0) stays";
  EXPECT_EQ(player->level, 1);
  EXPECT_EQ(player->experience_needed, 3);
  EXPECT_EQ(player->experience, 0.0f);
}

TEST_F(PlayerHostTest, TheLoadoutCycleSwapsInItsSubstituteAndBringsTheWeaponsBack) {
  const std::vector<int> own = HoldSecondWeaponAndCycle();
  ASSERT_EQ(own.size(), 2u);
  for (int i = 0; i < 4; ++i) RunModifiers::NotifyModifierOwners(RunEvent::PlayerTick);
  EXPECT_EQ(HeldIds(), (std::vector<int>{45, 45})) << "one substitute per weapon removed";
  EXPECT_TRUE(player->shop_queue_blocked);
  for (int i = 0; i < 4; ++i) RunModifiers::NotifyModifierOwners(RunEvent::PlayerTick);
  EXPECT_EQ(HeldIds(), own);
  EXPECT_FALSE(player->shop_queue_blocked);
  EXPECT_EQ(RunModifiers::timed_count, 2) << "the buff of the start and of the return";
}

TEST_F(PlayerHostTest, AWeaponSoldBetweenTwoCyclesDoesNotComeBackWithTheNextReturn) {
  const std::vector<int> own = HoldSecondWeaponAndCycle();
  ASSERT_EQ(own.size(), 2u);
  auto one_cycle = [&] {
    for (int i = 0; i < 8; ++i) RunModifiers::NotifyModifierOwners(RunEvent::PlayerTick);
  };
  one_cycle();
  ASSERT_EQ(HeldIds(), own);
  // The weapon of the second slot is sold; the next cycle saves only the one still held.
  int group = -1;
  int slot = -1;
  for (int g = 0; g < 2 && group < 0; ++g) {
    const auto& row = player->weapons[static_cast<std::size_t>(g)];
    for (std::size_t k = 0; k < row.size() && group < 0; ++k)
      if (row[k] && row[k]->type_id == 3) group = g, slot = static_cast<int>(k);
  }
  ASSERT_GE(group, 0);
  ASSERT_TRUE(player->RemoveWeapon(group, slot, false, true, true));
  const std::vector<int> kept = HeldIds();
  ASSERT_EQ(kept.size(), 1u);
  one_cycle();
  EXPECT_EQ(HeldIds(), kept);
}

}  // namespace
}  // namespace game
