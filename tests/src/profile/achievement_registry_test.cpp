/*
 * Checks how achievements are numbered, granted, claimed and measured, with the results kept in
 * the static GameState. Unlock sets the flag, claims the reward, saves and then reports to the
 * platform service, while ClaimReward can also be called alone for a flag that is already set.
 * Flags are stored by dense index, so tests go through Dense to turn an id into a position. The
 * fixture records saves, analytics and platform calls, which lets tests check their order. Several
 * rules depend on the profile variant, and StartProfile(0) selects variant A.
 */
#include <gtest/gtest.h>

#include "tests/src/profile/meta_fixture.h"
#include "tests/support/achievement_index.h"

namespace game::testing {
namespace {

using AchievementTest = MetaTest;

using testing_support::Dense;

TEST_F(AchievementTest, DenseIndexFollowsDeclarationOrderAndBuildingTwiceChangesNothing) {
  // A repeated build has to replace the map; entries appended to the old ones would push the count
  // past 94.
  AchievementRegistry::BuildIndexMap();
  ASSERT_EQ(AchievementRegistry::count(), 94);
  EXPECT_EQ(GameState::achievements_unlocked.size(), 94u);
  // Strictly rising ids also rule out duplicates, which the round trip below relies on.
  for (int i = 1; i < AchievementRegistry::count(); ++i)
    EXPECT_LT(static_cast<int>(AchievementRegistry::GetAchievementAt(i - 1)),
              static_cast<int>(AchievementRegistry::GetAchievementAt(i)));
  for (int i = 0; i < AchievementRegistry::count(); ++i)
    EXPECT_EQ(AchievementRegistry::IndexOf(AchievementRegistry::GetAchievementAt(i)), i);
  // The first index past the end gives None instead of reading beyond the table.
  EXPECT_EQ(AchievementRegistry::GetAchievementAt(AchievementRegistry::count()), AchievementId::None);
  EXPECT_EQ(Dense(0), -1);
  EXPECT_EQ(Dense(41), -1);  // not a member
  EXPECT_EQ(AchievementRegistry::CountExcluded(), 13);
}

TEST_F(AchievementTest, GrantClaimsThenAddsTheParameterThenSavesThenReports) {
  StartProfile(0);
  GameState::character_states[12] = 0;
  AchievementRegistry::Unlock(AchievementId{2});  // reward: character 12
  // The first save belongs to the claim and the second follows the analytics parameter. The
  // platform comes last, so the grant is already saved when it is reported.
  EXPECT_EQ(log, (std::vector<std::string>{"save", "analytics", "save", "platform"}));
  EXPECT_EQ(analytics.strings, std::vector<std::string>{"ACH_2"});
  EXPECT_EQ(platform->achievements, std::vector<AchievementId>{AchievementId{2}});
  EXPECT_TRUE(AchievementRegistry::IsUnlocked(AchievementId{2}));
  EXPECT_TRUE(GameState::achievement_rewards_claimed[static_cast<std::size_t>(Dense(2))]);
  // Claiming moved the character from state 0 to 2.
  EXPECT_EQ(GameState::character_states[12], 2);

  log.clear();
  // A second unlock of the same id stops before any save or report, and so does an id that is no
  // member.
  AchievementRegistry::Unlock(AchievementId{2});
  AchievementRegistry::Unlock(AchievementId{41});  // not a member
  EXPECT_TRUE(log.empty());
}

TEST_F(AchievementTest, GrantWithoutAPlatformServiceStillStandsAndSaves) {
  GameState::platform_services = {};
  AchievementRegistry::Unlock(AchievementId{12});
  EXPECT_TRUE(AchievementRegistry::IsUnlocked(AchievementId{12}));
  // The same two saves happen as with a platform service; just the report is left out.
  EXPECT_EQ(analytics.saves, 2);
}

TEST_F(AchievementTest, ExcludedIdsAreNeverGrantedNorCountedAsUnclaimed) {
  AchievementRegistry::Unlock(AchievementId{56});
  EXPECT_FALSE(AchievementRegistry::IsUnlocked(AchievementId{56}));
  EXPECT_TRUE(log.empty());
  // A flag set by an older profile on an excluded id is no unclaimed reward.
  GameState::achievements_unlocked[static_cast<std::size_t>(Dense(56))] = true;
  EXPECT_FALSE(GameState::HasUnclaimedAchievementReward());
  GameState::achievements_unlocked[static_cast<std::size_t>(Dense(7))] = true;
  // Achievement 7 has its flag set and no claim, so it counts even while the excluded one beside
  // it does not.
  EXPECT_TRUE(GameState::HasUnclaimedAchievementReward());
}

TEST_F(AchievementTest, ExperienceRewardTurnsIntoProfileLevelsInVariantA) {
  StartProfile(0);
  GameState::stats.profile_level = 0;
  AchievementRegistry::Unlock(AchievementId{86});  // 200 experience: one level for 100; the next needs 125
  EXPECT_EQ(GameState::stats.profile_level, 1);
  // Of the 200, the first level uses 100. The remaining 100 are short of the 125 for the next
  // level and stay as progress.
  EXPECT_FLOAT_EQ(GameState::stats.profile_experience, 100.0f);
  EXPECT_EQ(GameState::stats.level_points, 1);
}

TEST_F(AchievementTest, ClaimOnlyForUnlockedUnclaimedAndWithoutSavingWhenAsked) {
  AchievementRegistry::ClaimReward(AchievementId{4}, false);  // locked: nothing
  EXPECT_FALSE(GameState::achievement_rewards_claimed[static_cast<std::size_t>(Dense(4))]);
  GameState::character_states[0] = 0;
  // The flag is set directly because Unlock would claim the reward itself and leave nothing for
  // ClaimReward to do.
  GameState::achievements_unlocked[static_cast<std::size_t>(Dense(4))] = true;
  AchievementRegistry::ClaimReward(AchievementId{4}, false);
  EXPECT_EQ(GameState::character_states[0], 2);
  EXPECT_EQ(analytics.saves, 0);
  // Relocking clears the claim along with the flag, so a later unlock can claim again.
  AchievementRegistry::Relock(AchievementId{4});
  EXPECT_FALSE(AchievementRegistry::IsUnlocked(AchievementId{4}));
  EXPECT_FALSE(GameState::achievement_rewards_claimed[static_cast<std::size_t>(Dense(4))]);
}

TEST_F(AchievementTest, KillCountAchievementsOnlyInVariantA) {
  GameState::stats.kills_by_kind[1] = 5000;
  GameState::stats.kills_by_kind[14] = 49;
  AchievementRegistry::CheckStatAchievements();
  // The profile the fixture starts with is not variant A, so 5000 kills grant nothing.
  EXPECT_EQ(AchievementRegistry::CountUnlocked(), 0);

  StartProfile(0);
  // The kills are written again after StartProfile, so the test does not depend on what survives a
  // change of profile.
  GameState::stats.kills_by_kind[1] = 5000;
  GameState::stats.kills_by_kind[14] = 49;
  AchievementRegistry::CheckStatAchievements();
  EXPECT_TRUE(AchievementRegistry::IsUnlocked(AchievementId{12}));
  EXPECT_FALSE(AchievementRegistry::IsUnlocked(AchievementId{103}));
  EXPECT_EQ(AchievementRegistry::CountUnlocked(), 1);
}

TEST_F(AchievementTest, RewardsTargetsAndProgressValues) {
  const AchievementReward none = AchievementRegistry::GetReward(AchievementId{114});
  EXPECT_EQ(none.kind, 0);
  EXPECT_EQ(none.amount, 1.0f);
  // A reward of kind 0 still carries the ids 27 and 79, so a non-zero id alone does not mean that
  // something is granted.
  EXPECT_EQ(none.character_id, 27);
  EXPECT_EQ(none.weapon_id, 79);
  EXPECT_EQ(AchievementRegistry::GetReward(AchievementId{100}).weapon_id, 22);
  EXPECT_EQ(AchievementRegistry::GetReward(AchievementId{51}).constellation_id, 18);
  EXPECT_EQ(AchievementRegistry::GetReward(AchievementId{98}).kind, 5);
  EXPECT_EQ(AchievementRegistry::GetReward(AchievementId{33}).amount, 500.0f);

  EXPECT_EQ(AchievementRegistry::GetTarget(AchievementId{30}), 11880000);
  StartProfile(0);
  // The target of the same achievement depends on the variant: 11880000 before the switch and 5000
  // in variant A.
  EXPECT_EQ(AchievementRegistry::GetTarget(AchievementId{30}), 5000);
  EXPECT_EQ(AchievementRegistry::GetTarget(AchievementId{104}), 350);
  EXPECT_EQ(AchievementRegistry::GetTarget(AchievementId{57}), 1);

  // Progress comes from different stores depending on the achievement: character counts, kills by
  // kind or meta upgrade levels.
  GameState::character_counts[12] = 7;
  GameState::stats.kills_by_kind[16] = 3;
  GameState::meta_upgrade_levels[19] = 2;
  EXPECT_EQ(AchievementRegistry::GetProgressValue(AchievementId{31}), 7);
  EXPECT_EQ(AchievementRegistry::GetProgressValue(AchievementId{105}), 3);
  EXPECT_EQ(AchievementRegistry::GetProgressValue(AchievementId{90}), 2);
  EXPECT_EQ(AchievementRegistry::GetRewardText(AchievementId{22}), "10000 XP");
}

TEST_F(AchievementTest, OldOrderEntriesMapToTheIdOneAbove) {
  // The old number plus one must be a member. So 1 gives 2, while 40 gives 41 and -1 gives 0,
  // which are not members and end as None.
  EXPECT_EQ(AchievementRegistry::FromOldOrder(1), AchievementId{2});
  EXPECT_EQ(AchievementRegistry::FromOldOrder(40), AchievementId::None);  // 41 is no member
  EXPECT_EQ(AchievementRegistry::FromOldOrder(112), AchievementId{113});
  EXPECT_EQ(AchievementRegistry::FromOldOrder(114), AchievementId::None);
  EXPECT_EQ(AchievementRegistry::FromOldOrder(-1), AchievementId::None);
}

}  // namespace
}  // namespace game::testing
