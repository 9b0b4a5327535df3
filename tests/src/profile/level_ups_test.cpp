/*
 * Runs ApplyLevelUps in both game variants and checks what levels cost and pay, then checks the
 * record of weapons seen. In variant A experience feeds the profile's own level; in variant B it
 * feeds the selected character's row, and the live player and the unlock groups follow. MetaTest
 * starts in variant B, so only the first test switches.
 */
#include <gtest/gtest.h>

#include "src/core/weapon_tables.h"
#include "src/player/player_controller.h"
#include "tests/src/profile/meta_fixture.h"

namespace game::testing {
namespace {

using LevelUpTest = MetaTest;

TEST_F(LevelUpTest, VariantATurnsExperienceIntoProfileLevelsAndPoints) {
  StartProfile(0);
  GameState::stats.profile_level = 2;
  GameState::stats.profile_experience = 400;
  GameState::ApplyLevelUps(true);  // no effect of no_points in variant A
  EXPECT_EQ(GameState::stats.profile_level, 4);
  // Two levels took 325 of the 400 experience, and the remaining 75 carries over.
  EXPECT_FLOAT_EQ(GameState::stats.profile_experience, 75.0f);
  EXPECT_EQ(GameState::stats.level_points, 2);
  EXPECT_EQ(GameState::stats.levels_gained, 2);
}

TEST_F(LevelUpTest, VariantBLevelsTheSelectedCharacterAndRechecksItsGroupPerLevel) {
  GameState::selected_character = 2;
  // Definitions are loaded after the profile starts, because StartProfile clears the unlock
  // groups.
  Define({Def(5, 43, 2), Def(6, 43, 3), Def(7, 43, 9)});  // level + 1 reaches 2, then 3
  CharacterProgress& row = GameState::stats.arena.character_rows[2];
  row.level = 0;
  // Enough for two levels at 18000 each, with 100 left over.
  row.experience = 18000.0f + 18000.0f + 100.0f;
  GameState::stats.upgrade_points = 0;
  auto player = MakeWith<PlayerController>("Player");
  GameState::player = player;
  GameState::ApplyLevelUps(false);
  EXPECT_EQ(player->profile_levels_gained, 2) << "the live player counts every level";
  EXPECT_EQ(player->upgrade_points_gained, 2);
  EXPECT_EQ(row.level, 2);
  EXPECT_FLOAT_EQ(row.experience, 100.0f);
  EXPECT_EQ(row.points, 1 + 2);
  EXPECT_EQ(GameState::stats.upgrade_points, 2);
  // Each level re-checked the group: both reachable unlocks were granted on their own level.
  EXPECT_EQ(UnlockRegistry::GetNewUnlocks(), (std::vector<UnlockId>{UnlockId{5}, UnlockId{6}}));
  EXPECT_EQ(UnlockRegistry::GetGroup(43), std::vector<UnlockId>{UnlockId{7}});

  // From level 2 this amount buys one level only, where it bought two from level 0.
  row.experience = 36000.0f;
  GameState::ApplyLevelUps(true);
  EXPECT_EQ(row.level, 3);
  EXPECT_EQ(GameState::stats.upgrade_points, 2);
  EXPECT_EQ(player->profile_levels_gained, 3);
  EXPECT_EQ(player->upgrade_points_gained, 2) << "a level without a point adds none";
  GameState::player = {};
}

TEST_F(LevelUpTest, WeaponRecordKeepsClassFourWeaponsOnceUpToItsLimit) {
  auto table = engine::detail::NewObject<WeaponClassTable>();
  table->map.Add(WeaponId{3}, WeaponClassRecord{{WeaponClass{4}}, 0, {}});
  table->map.Add(WeaponId{5}, WeaponClassRecord{{WeaponClass{1}}, 0, {}});
  GameState::RecordWeaponSeen(3);  // no table yet
  EXPECT_EQ(GameState::stats.recorded_weapon_count, 0);
  GameState::weapon_class_table = table;
  // These three calls leave one record: the second is a repeat, and weapon 5 is in class 1, not 4.
  GameState::RecordWeaponSeen(3);
  GameState::RecordWeaponSeen(3);
  GameState::RecordWeaponSeen(5);
  EXPECT_EQ(GameState::stats.recorded_weapon_count, 1);
  EXPECT_EQ(GameState::stats.recorded_weapons.at(0), WeaponId{3});

  GameState::stats.recorded_weapon_count = 79;
  // The filler is weapon 0, so weapon 3 is not a repeat and only the full list of 79 can turn it
  // away.
  GameState::stats.recorded_weapons.assign(79, WeaponId{0});
  GameState::RecordWeaponSeen(3);
  EXPECT_EQ(GameState::stats.recorded_weapon_count, 79);
  GameState::weapon_class_table = {};
}

}  // namespace
}  // namespace game::testing
