// Weapon-tag levels and their bonus tables, the tag-11 modifiers and the variant-B freeze.
#include <gtest/gtest.h>

#include <functional>

#include "src/run/upgrade_levels.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

using Getter = float (UpgradeLevels::*)(int, int) const;

// One getter with the tag it belongs to and its expected value per level. The member pointer lets
// a single test body run over all the bonus tables.
struct LevelCase {
  const char* name;
  Getter getter;
  int tag;
  std::array<float, 7> by_level;  // levels 0..5 and 6 (6+); a negative level reads as the last
};

// Needs no game state fixture, because the test writes the level directly instead of going through
// LevelUp, which depends on the variant.
class TagTableTest : public ::testing::TestWithParam<LevelCase> {};

// The second argument filters by type: 14 matches every tag, the tag itself matches too, and any
// other type must give 0.
TEST_P(TagTableTest, ValuesByLevelAndTypeFilter) {
  const LevelCase& c = GetParam();
  UpgradeLevels u;
  for (int level = 0; level <= 6; ++level) {
    EXPECT_FLOAT_EQ((u.*c.getter)(level, 14), c.by_level[static_cast<std::size_t>(level)]) << "level " << level;
    EXPECT_FLOAT_EQ((u.*c.getter)(level, c.tag), c.by_level[static_cast<std::size_t>(level)]) << "level " << level;
    // Picks a type that is certain to differ from the tag: 1 for tag 0, and 0 for the rest.
    EXPECT_EQ((u.*c.getter)(level, c.tag == 0 ? 1 : 0), 0.0f) << "another tag's type";
  }
  // Levels above 6 stay at the last entry instead of reading past the table.
  EXPECT_FLOAT_EQ((u.*c.getter)(9, 14), c.by_level[6]);
  EXPECT_FLOAT_EQ((u.*c.getter)(-3, 14), c.by_level[6]);
  // Level -1 reads the tag's own level.
  u.levels[static_cast<std::size_t>(c.tag)] = 3;
  // Only -1 means the stored level; -3 above went to the last entry. For slot7 with a stored level
  // of 3 this gives 0.05.
  EXPECT_FLOAT_EQ((u.*c.getter)(-1, 14), c.by_level[3]);
}

// Tag 11 has no row because it has no table of this form; its effect is tested through
// GetSlot4Amount and GetSlot5Amount. Only slot13 pays from level 1, and slot4 is a penalty, so its
// values are negative.
INSTANTIATE_TEST_SUITE_P(
    Tags, TagTableTest,
    ::testing::Values(
        LevelCase{"slot0", &UpgradeLevels::GetSlot0Bonus, 0, {0, 0, 0.02f, 0.05f, 0.1f, 0.15f, 0.2f}},
        LevelCase{"slot1", &UpgradeLevels::GetSlot1Bonus, 1, {0, 0, 0.02f, 0.05f, 0.1f, 0.15f, 0.2f}},
        LevelCase{"slot2", &UpgradeLevels::GetSlot2Bonus, 2, {0, 0, 0.02f, 0.05f, 0.1f, 0.1f, 0.1f}},
        LevelCase{"slot3", &UpgradeLevels::GetSlot3Bonus, 3, {0, 0, 0.02f, 0.05f, 0.1f, 0.1f, 0.1f}},
        LevelCase{"slot4_bonus", &UpgradeLevels::GetSlot4Bonus, 4, {0, 0, -0.02f, -0.05f, -0.07f, -0.1f, -0.1f}},
        LevelCase{"slot5_bonus", &UpgradeLevels::GetSlot5Bonus, 5, {0, 0, 0.02f, 0.05f, 0.07f, 0.1f, 0.1f}},
        LevelCase{"slot6", &UpgradeLevels::GetSlot6Bonus, 6, {0, 0, 0.5f, 1.0f, 1.5f, 2.0f, 2.0f}},
        LevelCase{"slot7", &UpgradeLevels::GetSlot7Bonus, 7, {0, 0, 0.02f, 0.05f, 0.07f, 0.07f, 0.07f}},
        LevelCase{"slot8", &UpgradeLevels::GetSlot8Bonus, 8, {0, 0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f}},
        LevelCase{"slot9", &UpgradeLevels::GetSlot9Bonus, 9, {0, 0, 0.02f, 0.05f, 0.1f, 0.1f, 0.1f}},
        LevelCase{"slot10", &UpgradeLevels::GetSlot10Bonus, 10, {0, 0, 5, 10, 15, 15, 15}},
        LevelCase{"slot12", &UpgradeLevels::GetSlot12Bonus, 12, {0, 0, 0.05f, 0.1f, 0.1f, 0.1f, 0.1f}},
        LevelCase{"slot13", &UpgradeLevels::GetSlot13Bonus, 13, {0, 0.05f, 0.07f, 0.07f, 0.07f, 0.07f, 0.07f}},
        LevelCase{"slot13_secondary", &UpgradeLevels::GetSlot13SecondaryBonus, 13, {0, 0, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the game state fixture because LevelUp and LevelDown behave differently by game variant.
class UpgradeLevelsTest : public testing::GameStateTest {};

// Each LevelUp or LevelDown moves one tag by one: two ups on tag 7 give 0.02, a third gives 0.05,
// and one down returns to 0.02.
TEST_F(UpgradeLevelsTest, LevelsFollowWeaponsAndGoBelowZero) {
  UpgradeLevels u;
  u.LevelUp(7);
  u.LevelUp(7);
  EXPECT_FLOAT_EQ(u.GetSlot7Bonus(-1, 14), 0.02f);
  u.LevelUp(7);
  EXPECT_FLOAT_EQ(u.GetSlot7Bonus(-1, 14), 0.05f);
  u.LevelDown(7);
  EXPECT_FLOAT_EQ(u.GetSlot7Bonus(-1, 14), 0.02f);
  EXPECT_EQ(u.GetSlot7Bonus(-1, 5), 0.0f);
  u.LevelDown(11);  // below 0: the highest step, and tag 11 counts as active
  EXPECT_FLOAT_EQ(u.GetSlot4Amount(-1, 11), -50.0f);
  // 14 is one past the last tag and -1 is before the first. Both calls must be ignored without
  // touching a neighbouring counter.
  u.LevelUp(14);
  u.LevelDown(-1);
  EXPECT_EQ(u.levels[11], -1);
}

// Tag 4 at level 3 is worth 100, tag 5 at level 5 is worth 0.2, and tag 11 at level 2 adds -50 to
// the first and 0.25 to the second. Type 14 gives the sum, while a single type gives just that
// tag's share.
TEST_F(UpgradeLevelsTest, Tag11ModifiesTheHealthAndCriticalDamageValues) {
  UpgradeLevels u;
  u.levels[4] = 3;
  u.levels[5] = 5;
  u.levels[11] = 2;
  EXPECT_FLOAT_EQ(u.GetSlot4Amount(-1, 14), 50.0f);  // 100 - 50
  EXPECT_FLOAT_EQ(u.GetSlot4Amount(-1, 4), 100.0f);
  EXPECT_FLOAT_EQ(u.GetSlot4Amount(-1, 11), -50.0f);
  EXPECT_FLOAT_EQ(u.GetSlot5Amount(-1, 14), 0.45f);  // 0.2 + 0.25
  EXPECT_FLOAT_EQ(u.GetSlot5Amount(-1, 5), 0.2f);
  EXPECT_FLOAT_EQ(u.GetSlot5Amount(-1, 11), 0.25f);
  EXPECT_EQ(u.GetSlot5Amount(-1, 3), 0.0f);
  // An explicit level is used for both the tag's value and the tag-11 test.
  EXPECT_FLOAT_EQ(u.GetSlot4Amount(1, 14), 0.0f);
  // Also 0, but for another reason than the line before: at level 1 neither part exists, at level
  // 2 they cancel out.
  EXPECT_FLOAT_EQ(u.GetSlot4Amount(2, 14), 0.0f);  // 50 - 50
  // Tag 11 needs level 2 to take effect, so at level 1 the full 100 returns and its own share is
  // 0.
  u.levels[11] = 1;
  EXPECT_FLOAT_EQ(u.GetSlot4Amount(-1, 14), 100.0f);
  EXPECT_EQ(u.GetSlot4Amount(-1, 11), 0.0f);
}

// The pair puts both effects of a tag side by side for display. The extra parentheses around each
// pair keep the comma in its template arguments from splitting the macro's.
TEST_F(UpgradeLevelsTest, BonusValuesAndLabelsPerTag) {
  UpgradeLevels u;
  u.levels[4] = 2;
  // Level -1 falls back to the stored level, here 2.
  EXPECT_EQ(u.GetBonusValues(4, -1), (std::pair<float, float>{50.0f, -0.02f}));
  EXPECT_EQ(u.GetBonusValues(5, 4), (std::pair<float, float>{0.07f, 0.1f}));
  EXPECT_EQ(u.GetBonusValues(13, 1), (std::pair<float, float>{0.05f, 0.0f}));
  EXPECT_EQ(u.GetBonusValues(8, 6), (std::pair<float, float>{0.25f, 0.0f}));
  EXPECT_EQ(u.GetBonusValues(11, 0), (std::pair<float, float>{0.0f, 0.0f}));
  // Tag 11 lists the critical damage first and the health second, the reverse of the order in
  // which tags 4 and 5 come.
  EXPECT_EQ(u.GetBonusValues(11, 3), (std::pair<float, float>{0.25f, -50.0f}));
  // Tags outside 0 to 13 give a pair of zeros instead of an index past the levels.
  EXPECT_EQ(u.GetBonusValues(14, 3), (std::pair<float, float>{0.0f, 0.0f}));
  EXPECT_EQ(u.GetBonusValues(-1, 3), (std::pair<float, float>{0.0f, 0.0f}));

  // The labels follow the order of the values, so tag 11 borrows the second label of tag 5 and
  // then the first of tag 4.
  EXPECT_EQ(UpgradeLevels::GetBonusLabels(11).first, UpgradeLevels::GetBonusLabels(5).second);
  EXPECT_EQ(UpgradeLevels::GetBonusLabels(11).second, UpgradeLevels::GetBonusLabels(4).first);
  // An empty second label marks a tag with a single value.
  EXPECT_TRUE(UpgradeLevels::GetBonusLabels(7).second.empty());
  EXPECT_FALSE(UpgradeLevels::GetBonusLabels(13).second.empty());
}

// The freeze sits in the level changes: with the counters held at 0, every getter that reads the
// stored level gives 0.
TEST_F(UpgradeLevelsTest, VariantBFreezesEveryLevelAtZero) {
  GameState::stats.game_variant = 1;
  UpgradeLevels u;
  for (int tag = 0; tag < UpgradeLevels::kTagCount; ++tag) {
    u.LevelUp(tag);
    u.LevelUp(tag);
    u.LevelUp(tag);
  }
  // A decrease has to be frozen as well. At -1 tag 11 would count as active, and the health amount
  // below would be -50 instead of 0.
  u.LevelDown(11);
  EXPECT_EQ(u.levels, (std::array<int, 14>{}));
  EXPECT_EQ(u.GetSlot4Amount(-1, 14), 0.0f);
  // Slot13 pays from level 1, so it would reveal even a single level slipping through.
  EXPECT_EQ(u.GetSlot13Bonus(-1, 14), 0.0f);
  EXPECT_EQ(u.GetSlot8Bonus(-1, 14), 0.0f);
}

}  // namespace
}  // namespace game
