/*
 * Exercises the permanent upgrades: their limits, prices, bonuses, purchase and refund, and the
 * one-time conversion of an old profile. Levels live in one global array that SetLevel writes
 * directly, without spending points or saving, so a test can set up a state before it calls the
 * real operations. The fixture starts in variant A, and tests switch to variant B where the rules
 * differ.
 */
#include <gtest/gtest.h>

#include "src/profile/meta_upgrades.h"
#include "tests/src/profile/meta_fixture.h"

namespace game::testing {
namespace {

class MetaUpgradesTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    StartProfile(0);
  }
  static void SetLevel(int type, int level) { GameState::meta_upgrade_levels[static_cast<std::size_t>(type)] = level; }
  std::vector<int> AllCards() const {
    std::vector<int> cards;
    for (int t = 0; t < kMetaUpgradeCount; ++t) cards.push_back(t);
    return cards;
  }
};

TEST_F(MetaUpgradesTest, MaximumLevelsAndPricesPerVariant) {
  SetLevel(19, 2);
  struct Row {
    int type, max, price;
  };
  // Type 19 is priced from level 2, the others from level 0. Type 28 has no levels in this
  // variant.
  for (Row r : {Row{0, 15, 1}, Row{4, 11, 1}, Row{20, 4, 1}, Row{19, 4, 70}, Row{23, 5, 1}, Row{24, 5, 0},
                Row{28, 0, 0}, Row{16, 3, 1}, Row{9, 6, 1}}) {
    EXPECT_EQ(MetaUpgrades::GetMaxLevel(r.type), r.max) << r.type;
    EXPECT_EQ(MetaUpgrades::GetPrice(r.type), r.price) << r.type;
  }
  EXPECT_EQ(MetaUpgrades::GetMaxLevel(40), 0);

  StartProfile(1);
  SetLevel(3, 4);
  for (int t : {0, 19, 28, 29}) EXPECT_EQ(MetaUpgrades::GetMaxLevel(t), 5) << t;
  // In variant B the next level costs its own number, so going from 4 to 5 costs 5.
  EXPECT_EQ(MetaUpgrades::GetPrice(3), 5);
  SetLevel(3, 5);
  MetaUpgrades::LevelUp(3);
  EXPECT_EQ(MetaUpgrades::GetLevel(3), 5);
}

TEST_F(MetaUpgradesTest, BonusesDependOnTheVariant) {
  EXPECT_FLOAT_EQ(MetaUpgrades::GetUpgrade8Value(), 2.5f);
  EXPECT_FLOAT_EQ(MetaUpgrades::GetUpgrade28Value(), 1.5f);
  EXPECT_FLOAT_EQ(MetaUpgrades::GetUpgrade29Value(), 25.0f);
  SetLevel(22, 3);
  SetLevel(23, 3);
  SetLevel(2, 2);
  SetLevel(10, 2);
  EXPECT_EQ(MetaUpgrades::GetUpgrade22Amount(), 0);
  EXPECT_FLOAT_EQ(MetaUpgrades::GetUpgrade23Bonus(), 0.0f);
  EXPECT_FLOAT_EQ(MetaUpgrades::GetUpgrade2Bonus(), 100.0f);
  EXPECT_EQ(MetaUpgrades::GetDescription(2), "100");
  EXPECT_EQ(MetaUpgrades::GetDescription(29), "25");

  // Only the variant changes; the levels set above stay. Type 22 at level 3 goes from 0 to 3, and
  // type 2 at level 2 from 100 to 20.
  GameState::stats.game_variant = 1;  // every getter follows the variant at once
  EXPECT_FLOAT_EQ(MetaUpgrades::GetUpgrade8Value(), 1.0f);
  EXPECT_EQ(MetaUpgrades::GetUpgrade22Amount(), 3);
  EXPECT_FLOAT_EQ(MetaUpgrades::GetUpgrade23Bonus(), 0.15f);
  EXPECT_FLOAT_EQ(MetaUpgrades::GetUpgrade2Bonus(), 20.0f);
  EXPECT_FLOAT_EQ(MetaUpgrades::GetUpgrade10Bonus(), 0.0f);
}

TEST_F(MetaUpgradesTest, PurchaseSpendsThePriceAndSaves) {
  EXPECT_FALSE(MetaUpgrades::Purchase(1, AllCards()));  // no points
  GameState::stats.level_points = 2;
  EXPECT_TRUE(MetaUpgrades::Purchase(1, AllCards()));
  EXPECT_EQ(MetaUpgrades::GetLevel(1), 1);
  EXPECT_EQ(GameState::stats.level_points, 1);
  EXPECT_EQ(GameState::stats.stat_34, 1);
  EXPECT_EQ(analytics.strings, std::vector<std::string>{"Damage"});
  EXPECT_EQ(analytics.saves, 1);
  // One point is left, so the refusal below comes from the maximum level and not from the price.
  SetLevel(1, 5);
  EXPECT_FALSE(MetaUpgrades::Purchase(1, AllCards()));  // maxed
}

TEST_F(MetaUpgradesTest, RefundReturnsWhatEachLevelCost) {
  SetLevel(3, 3);
  SetLevel(19, 1);
  GameState::stats.level_points = 0;
  // Three levels at one point each come back; type 19 keeps its level and adds nothing to the sum.
  EXPECT_EQ(MetaUpgrades::Refund(AllCards()), 3);
  EXPECT_EQ(MetaUpgrades::GetLevel(19), 1);

  StartProfile(1);
  SetLevel(3, 3);
  // In this variant the levels cost 1, 2 and 3 points, so 6 come back.
  EXPECT_EQ(MetaUpgrades::Refund(AllCards()), 6);
  EXPECT_EQ(GameState::stats.level_points, 6);
  EXPECT_EQ(MetaUpgrades::GetLevel(3), 0);
  EXPECT_EQ(analytics.saves, 0);
}

TEST_F(MetaUpgradesTest, RebirthInVariantARestartsTheProfileWithItsLevels) {
  GameState::stats.level_points = 35;
  GameState::stats.profile_level = 40;
  SetLevel(1, 4);
  GameState::highest_mode_reached = 7;
  GameState::mode_progress[3] = 50.0f;
  // Buying type 19 clears the other upgrade and the mode progress set above, and cuts the profile
  // level from 40 to 20.
  ASSERT_TRUE(MetaUpgrades::Purchase(19, AllCards()));
  EXPECT_EQ(MetaUpgrades::GetLevel(19), 1);
  EXPECT_EQ(GameState::stats.profile_level, 20);
  EXPECT_EQ(GameState::stats.level_points, 20);
  EXPECT_EQ(MetaUpgrades::GetLevel(1), 0);
  EXPECT_EQ(GameState::highest_mode_reached, 0);
  EXPECT_EQ(GameState::mode_progress[3], 0.0f);
  EXPECT_TRUE(AchievementRegistry::IsUnlocked(AchievementId{88}));
  EXPECT_FLOAT_EQ(GameState::GetUpgrade19Factor(), 1.25f);
  EXPECT_EQ(MetaUpgrades::DiscountedPrice(55), 50);
}

TEST_F(MetaUpgradesTest, RebirthIsNotSoldInVariantB) {
  StartProfile(1);
  GameState::stats.level_points = 50;
  SetLevel(1, 4);
  // Refused despite 50 points, and without any reset: type 1 keeps its level.
  EXPECT_FALSE(MetaUpgrades::Purchase(19, AllCards()));
  EXPECT_EQ(GameState::stats.level_points, 50);
  EXPECT_EQ(MetaUpgrades::GetLevel(1), 4);
}

TEST_F(MetaUpgradesTest, OldProfileIsConvertedOnce) {
  GameState::stats.first_launch_a = GameState::stats.first_launch_b = false;
  // 31 minutes are 1860 seconds; two quarters of an hour make 1800, and the last 60 seconds count
  // for nothing.
  GameState::stats.total_play_time = 31 * 60;  // two full quarters: 1800 experience
  GameState::stats.profile_level = 0;
  SetLevel(23, 3);
  SetLevel(5, 2);
  MetaUpgrades::ConvertOldProfile();
  // The three levels of type 23 move to type 19, while those of type 5 are simply cleared.
  EXPECT_EQ(MetaUpgrades::GetLevel(19), 3);
  EXPECT_EQ(MetaUpgrades::GetLevel(23), 0);
  EXPECT_EQ(MetaUpgrades::GetLevel(5), 0);
  EXPECT_TRUE(GameState::stats.first_launch_a && GameState::stats.first_launch_b);
  const int level = GameState::stats.profile_level;
  EXPECT_GT(level, 0);
  // Both launch flags are set by now, so a second call must leave the levels as they are.
  MetaUpgrades::ConvertOldProfile();
  EXPECT_EQ(GameState::stats.profile_level, level);
  EXPECT_EQ(MetaUpgrades::GetLevel(19), 3);
}

}  // namespace
}  // namespace game::testing
