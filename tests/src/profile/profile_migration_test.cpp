// Loading older profiles: the steps that lean on the achievement and unlock registries and on
// the level-up rules.
#include <gtest/gtest.h>

#include "tests/src/profile/meta_fixture.h"
#include "tests/support/achievement_index.h"

namespace game::testing {
namespace {

using ProfileMigrationTest = MetaTest;

// Only the version number is old: the arrays have the lengths and order a new profile has now, so
// a test must itself put in whatever an older record would hold. Building the record also resets
// GameState to a new profile.
std::shared_ptr<SaveData> Recorded(int version, int variant) {
  GameState::NewSaveData(1, variant);
  auto d = GameState::BuildSaveData();
  d->version = version;
  return d;
}

TEST_F(ProfileMigrationTest, OldOrderAchievementsAreConvertedAndTheirRewardsClaimed) {
  auto d = Recorded(27, 0);
  // With this flag false the load takes the two achievement arrays to be in the old order, where
  // index i stands for achievement i + 1.
  d->stats.first_launch_c = false;
  d->achievements_unlocked.assign(AchievementRegistry::kOldOrderCount, false);
  d->achievement_rewards_claimed.assign(AchievementRegistry::kOldOrderCount, false);
  d->achievements_unlocked[1] = true;   // achievement 2: character 12
  d->achievements_unlocked[11] = true;  // achievement 12: character 15, already claimed
  d->achievement_rewards_claimed[11] = true;
  d->achievements_unlocked[40] = true;  // 41 is no achievement: dropped
  // Both start at 0, so a 2 after the load can only come from a reward claimed during it.
  d->character_states[12] = d->character_states[15] = 0;
  analytics.saves = 0;
  GameState::ApplyLoadedSave(d);

  EXPECT_EQ(GameState::achievements_unlocked.size(), static_cast<std::size_t>(AchievementRegistry::kOldOrderCount));
  EXPECT_TRUE(AchievementRegistry::IsUnlocked(AchievementId{2}));
  EXPECT_TRUE(GameState::achievement_rewards_claimed[testing_support::DenseSlot(2)]);
  EXPECT_EQ(GameState::character_states[12], 2);
  EXPECT_TRUE(GameState::achievement_rewards_claimed[testing_support::DenseSlot(12)]);
  EXPECT_EQ(GameState::character_states[15], 0);  // claimed before: not claimed again
  // Three flags went in, at indexes 1, 11 and 40; the last has no achievement to go to, which
  // leaves two.
  EXPECT_EQ(AchievementRegistry::CountUnlocked(), 2);
  EXPECT_EQ(analytics.saves, 0);  // loading claims without saving
}

TEST_F(ProfileMigrationTest, DenseOrderAchievementsAreCopiedAsTheyAre) {
  auto d = Recorded(27, 0);
  d->achievements_unlocked[testing_support::DenseSlot(2)] = true;
  GameState::ApplyLoadedSave(d);
  EXPECT_TRUE(AchievementRegistry::IsUnlocked(AchievementId{2}));
  // Unlike the old-order load, this one claims nothing, so the reward is still waiting for the
  // player.
  EXPECT_FALSE(GameState::achievement_rewards_claimed[testing_support::DenseSlot(2)]);
  EXPECT_TRUE(GameState::HasUnclaimedAchievementReward());
}

TEST_F(ProfileMigrationTest, Version14RebirthLevelsBecomeProfileLevels) {
  auto d = Recorded(14, 0);
  // Entry 19 at 2 is turned into 40 profile levels, with the same number of points to spend.
  d->meta_upgrade_levels[19] = 2;
  GameState::ApplyLoadedSave(d);
  EXPECT_EQ(GameState::stats.profile_level, 40);
  EXPECT_EQ(GameState::stats.level_points, 40);

  // The same entry in a version 16 record is past that step and gives no levels.
  d = Recorded(16, 0);
  d->meta_upgrade_levels[19] = 2;
  GameState::ApplyLoadedSave(d);
  EXPECT_EQ(GameState::stats.profile_level, 0);
}

TEST_F(ProfileMigrationTest, Version15CharactersFollowTheirAchievements) {
  auto d = Recorded(15, 0);
  d->character_states[0] = d->character_states[1] = d->character_states[2] = 2;
  // The one achievement set here decides the outcome: of the three characters stored as 2,
  // character 1 keeps its state and the other two fall back to 0.
  d->achievements_unlocked[testing_support::DenseSlot(43)] = true;
  d->achievement_rewards_claimed[testing_support::DenseSlot(43)] = true;
  GameState::ApplyLoadedSave(d);
  EXPECT_EQ(GameState::character_states[0], 0);
  EXPECT_EQ(GameState::character_states[1], 2);
  EXPECT_EQ(GameState::character_states[2], 0);
  for (int c : {4, 6, 7}) EXPECT_EQ(GameState::character_states[c], 2) << c;
}

TEST_F(ProfileMigrationTest, LoadingASlotDropsTheUnlockGroupsOfThePreviousProfile) {
  // Built by push_back: gcc 12 warns falsely about the optional key when a one-element braced
  // list is inlined here.
  std::vector<UnlockDefinition> defs;
  defs.push_back(Def(2, 1, 1));
  Define(std::move(defs));
  // Without this check the last expectation could pass because the groups had never been built.
  ASSERT_TRUE(UnlockRegistry::GroupsBuilt());
  GameState::LoadGame(3, 1);
  EXPECT_FALSE(UnlockRegistry::GroupsBuilt());
}

}  // namespace
}  // namespace game::testing
