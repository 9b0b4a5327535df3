// Weapons leaving the player with the run shop in the scene: removal lowers the shop's bought
// counts and refreshes its loadout; a hit under the weapon-loss modifier takes one weapon; a hit
// fails the kill quest with its item swap; the item pool's rarity counts reach the maximum health.
#include <gtest/gtest.h>

#include "src/core/modifier_record.h"
#include "tests/src/run_ui/run_shop_fixture.h"

namespace game {
namespace {

class WeaponLossTest : public testing::RunShopTest {
 protected:
  void SetUp() override {
    RunShopTest::SetUp();
    player->health = 100;
    Define(30, {4}, 3);
    Define(10, {2}, 2);
    Define(1, {0, 1}, 1);
  }
  bool IconShown(int group, int slot) const {
    engine::Ref<engine::Transform> icon = shop->CellAt(group, slot)->transform()->GetChild(1);
    return icon->game_object()->active_self();
  }
  bool Owns(int item) const {
    int index = -1;
    return player->item_pool->FindIdIndex(item, index);
  }
  void Hit(float amount) { player->TakeDamage({.amount = amount, .no_hit_effect = true, .reset_streak = false}); }
};

TEST_F(WeaponLossTest, RemovalLowersTheBoughtCountAndRefreshesTheShopWhenAsked) {
  Give(30, 0);
  Give(30, 0);
  shop->weaponsBoughtPerGroup[4] = 2;
  shop->RefreshLoadoutGrid();
  ASSERT_TRUE(IconShown(4, 1));

  ASSERT_TRUE(player->RemoveWeapon(4, 1, false, false, false));
  EXPECT_EQ(shop->weaponsBoughtPerGroup[4], 1);
  EXPECT_TRUE(IconShown(4, 1)) << "no refresh asked: the grid still shows the old loadout";
  shop->RefreshLoadoutGrid();

  Give(30, 0);
  ASSERT_TRUE(player->RemoveWeapon(4, 1, false, false, true));
  EXPECT_EQ(shop->weaponsBoughtPerGroup[4], 0);
  EXPECT_FALSE(IconShown(4, 1)) << "refreshed with the removal";
  EXPECT_TRUE(IconShown(4, 0));

  // A weapon that never came from the shop leaves the count at 0.
  ASSERT_TRUE(player->RemoveWeapon(4, 0, false, false, true));
  EXPECT_EQ(shop->weaponsBoughtPerGroup[4], 0);

  // The last hand weapon stays whatever the shop counted.
  Give(1, 0);
  shop->weaponsBoughtPerGroup = {};
  EXPECT_FALSE(player->RemoveWeapon(1, 0, false, false, true));
  EXPECT_EQ(player->group_count[1], 1);
}

TEST_F(WeaponLossTest, AHitUnderTheWeaponLossModifierTakesOneRefundedWeapon) {
  struct Case {
    const char* name;
    bool modifier;
    int weapons;  // group-4 and group-2 weapons given
    float amount;
    int held_after;
  };
  const Case cases[] = {
      {"a hit under the modifier", true, 2, 10, 1},
      {"no modifier", false, 2, 10, 2},
      {"the only weapon stays", true, 1, 10, 1},
      {"a drain tick takes none", true, 2, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunModifiers::CreateForRun();
    if (c.modifier) ActivateModifier(186);
    for (int g = 0; g < 5; ++g)
      while (player->group_count[static_cast<size_t>(g)] > 0) player->RemoveWeapon(g, 0, true, true, false);
    Give(30, 0)->spent_gold = 10;
    if (c.weapons > 1) Give(10, 0)->spent_gold = 10;
    player->hit_invuln_timer = 0;
    player->gold = 0;
    Hit(c.amount);
    EXPECT_EQ(player->CountWeaponsHeld(), c.held_after);
    EXPECT_EQ(player->gold, c.weapons - c.held_after == 1 ? 3 : 0) << "30 % of the 10 spent";
    EXPECT_LT(player->health, 100.0f) << "the hit still lands";
    player->health = 100;
  }
}

TEST_F(WeaponLossTest, AHitFailsTheKillQuestAndSwapsItsItemOnce) {
  AddItem(54, 0, 10, 1);
  AddItem(55, 0, 10, 3);
  ASSERT_TRUE(shop->GrantItem(54, -1, true, false));
  player->hit_swap_marker = 5;
  Hit(10);
  EXPECT_EQ(player->hit_swap_marker, -1);
  EXPECT_FALSE(Owns(54));
  EXPECT_TRUE(Owns(55));
  player->hit_invuln_timer = 0;
  Hit(10);
  int index = -1;
  ASSERT_TRUE(player->item_pool->FindIdIndex(55, index));
  EXPECT_EQ(player->item_pool->owned[static_cast<size_t>(index)].count, 1) << "no quest runs: no second swap";
}

TEST_F(WeaponLossTest, TheRarityCountsOfTheItemPoolScaleTheMaximumHealth) {
  player->item_pool->owned_per_rarity = {1, 2, 3, 4, 5, 6};
  const float base = player->GetMaxHealth();
  for (int r = 0; r < 6; ++r) {
    // +10 per owned item of the rarity that scale 24 + r counts.
    const ModifierRecord record(2, 10.0f, 0.0f, 0, 0, 0.0f, 0, 24 + r, 1.0f);
    RunModifiers::AddModifier(record);
    const float expected = r < 5 ? base + 10.0f * static_cast<float>(r + 1) : base;  // only rarities 0 to 4
    EXPECT_FLOAT_EQ(player->GetMaxHealth(), expected) << "scale " << 24 + r;
    RunModifiers::RemoveModifier(record, false);
  }
}

}  // namespace
}  // namespace game
