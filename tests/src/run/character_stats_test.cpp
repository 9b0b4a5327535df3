// The character block loaded at run start, the passive level selection and the starting weapons.
#include <gtest/gtest.h>

#include "engine/core/content_loader.h"
#include "src/core/character_tables.h"
#include "src/run/character_stats.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

// Gives each test a small passive table built from inline JSON. A character's entry in
// character_values is the counter that selects one of its level blocks, and LoadCharacterStats
// copies the result into the static CharacterStats::active.
class CharacterStatsTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    CharacterStats::active = CharacterStatBlock{};
    // Character 1 has two level blocks, character 2 one; character 3 has no record.
    engine::detail::ContentBuild build = engine::detail::BuildText(R"({"asset": "StartingPassiveTable", "fields": {"map": {"pairs": [
        {"key": 1, "value": {"name": "passive_one", "levels": [{"damage_bonus": 0.1, "luck_bonus": 3},
                                                               {"damage_bonus": 0.2, "tag1_hit_chain": true}],
                             "description": ["first", "second", "third"],
                             "recoil": {"cooldown": 0.1, "linear_falloff": true, "position_amplitude": [0.01, 0.02, -0.05],
                                        "rotation_decay": [3, 2, 1], "shake": {"duration": 0.2, "position_axes": [true, false, true]}}}},
        {"key": 2, "value": {"name": "passive_two", "levels": [{"max_health_multiplier": 0.5}], "description": ["only"]}}]}}})",
                                                                   "tables/passives.json", "asset");
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty error list.
    ASSERT_TRUE(build.ok()) << build.errors.front();
    GameState::starting_passive_table = build.asset.As<StartingPassiveTable>();
    // Thirty counters at zero make 0 to 29 the valid character ids.
    GameState::stats.character_values = std::vector<int>(30, 0);
  }
  // The table and the active block are static and would otherwise reach the next test.
  void TearDown() override {
    GameState::starting_passive_table = {};
    CharacterStats::active = CharacterStatBlock{};
    GameStateTest::TearDown();
  }
};

// The first two fields are the input, a character and its counter; the two floats are the bonuses
// expected after loading.
struct LevelCase {
  int character;
  int counter;
  float damage_bonus;
  float max_health_multiplier;
};

class CharacterLevelTest : public CharacterStatsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(CharacterLevelTest, PassiveLevelSelectsTheBlock) {
  const LevelCase& c = GetParam();
  GameState::stats.character_values[static_cast<std::size_t>(c.character)] = c.counter;
  CharacterStats::active.armor_bonus = 9;  // the load replaces the whole block
  CharacterStats::LoadCharacterStats(c.character);
  EXPECT_FLOAT_EQ(CharacterStats::GetDamageBonus(), c.damage_bonus);
  EXPECT_FLOAT_EQ(CharacterStats::GetMaxHealthMultiplier(), c.max_health_multiplier);
  EXPECT_EQ(CharacterStats::GetArmorBonus(), 0.0f);
}

// A counter past the last block stays on it: character 1 gives 0.1 at 0, 0.2 at 1 and still 0.2 at
// 5. Character 2 has a single block, so counter 1 gives the same 0.5 as counter 0. Character 3 has
// no record and loads zeros.
INSTANTIATE_TEST_SUITE_P(Levels, CharacterLevelTest,
                         ::testing::Values(LevelCase{1, 0, 0.1f, 0}, LevelCase{1, 1, 0.2f, 0}, LevelCase{1, 5, 0.2f, 0},
                                           LevelCase{2, 0, 0, 0.5f}, LevelCase{2, 1, 0, 0.5f}, LevelCase{3, 0, 0, 0}));

TEST_F(CharacterStatsTest, GettersReturnTheLoadedFieldsAndVariantBLoadsZeros) {
  // Counter 1 selects the second block, which names no luck bonus. The getter must return 0, not
  // the 3 of the first block, because levels replace each other and do not add up.
  GameState::stats.character_values[1] = 1;
  CharacterStats::LoadCharacterStats(1);
  EXPECT_TRUE(CharacterStats::GetTag1HitChain());
  EXPECT_EQ(CharacterStats::GetLuckBonus(), 0);
  // Going back must also clear the flag that only the second block sets.
  GameState::stats.character_values[1] = 0;
  CharacterStats::LoadCharacterStats(1);
  EXPECT_EQ(CharacterStats::GetLuckBonus(), 3);
  EXPECT_FALSE(CharacterStats::GetTag1HitChain());

  GameState::stats.game_variant = 1;
  CharacterStats::LoadCharacterStats(1);
  // Compares the whole block, so a single field left over from the load above would be noticed.
  EXPECT_EQ(CharacterStats::active, CharacterStatBlock{});
}

TEST_F(CharacterStatsTest, NameDescriptionAndCounter) {
  EXPECT_EQ(CharacterStats::GetCharacterName(1), "passive_one");
  EXPECT_EQ(CharacterStats::GetCharacterDescription(1), "first");
  CharacterStats::IncrementCharacterCounter(1);
  CharacterStats::IncrementCharacterCounter(1);
  EXPECT_EQ(CharacterStats::GetCharacterCounter(1), 2);
  // The description grows with the counter: one line at 0, two lines joined by the separator at 2.
  // The record's third line stays out.
  EXPECT_EQ(CharacterStats::GetCharacterDescription(1), std::string("first") + StartingPassiveTable::kSeparator + "second");
  // A counter of 4 is far beyond the single line of this record and must not read past it.
  GameState::stats.character_values[2] = 4;
  EXPECT_EQ(CharacterStats::GetCharacterDescription(2), "only");
  EXPECT_EQ(CharacterStats::GetCharacterName(3), StartingPassiveTable::kFallbackName);
  // Ids outside the counters are refused, not read or written past the end.
  CharacterStats::IncrementCharacterCounter(30);
  CharacterStats::IncrementCharacterCounter(-1);
  // Id 30 is the first one past the end. Reading it gives 0 even after the increment above, so the
  // refused call left no trace.
  EXPECT_EQ(CharacterStats::GetCharacterCounter(30), 0);
}

TEST_F(CharacterStatsTest, StartingWeaponByCharacterOrTheVariantBChoice) {
  // Characters 0 to 26 each have a weapon of their own; 27 and -1 stand for ids outside that range
  // and get 79.
  const std::pair<int, int> table[] = {{0, 0},   {1, 11},  {2, 1},   {3, 12},  {4, 15},  {5, 2},   {6, 14},
                                       {7, 8},   {8, 13},  {9, 5},   {10, 3},  {11, 4},  {12, 6},  {13, 7},
                                       {14, 10}, {15, 28}, {16, 24}, {17, 27}, {18, 29}, {19, 32}, {20, 43},
                                       {21, 39}, {22, 36}, {23, 38}, {24, 40}, {25, 41}, {26, 42}, {27, 79},
                                       {-1, 79}};
  for (auto [character, weapon] : table) EXPECT_EQ(CharacterStats::GetStartingWeaponId(character), WeaponId{weapon}) << character;
  GameState::stats.game_variant = 1;
  GameState::selected_start_index = 21;
  // In variant B the character plays no part, not even an id such as 40 that has no weapon of its
  // own; the selected index is the weapon id.
  for (int character : {0, 5, 27, 40}) EXPECT_EQ(CharacterStats::GetStartingWeaponId(character), WeaponId{21});
  // The selection is static, so 21 would stay for later tests. The checks above do not leave the
  // test when they fail, so this line is reached either way.
  GameState::selected_start_index = 14;
}

TEST_F(CharacterStatsTest, RecoilProfileEndsThePassiveRecord) {
  // Only the fields present in the JSON are set. The others keep their defaults on both sides, so
  // the comparison also shows that loading leaves unnamed fields alone.
  RecoilProfile expected;
  expected.cooldown = 0.1f;
  expected.linear_falloff = true;
  expected.position_amplitude = {0.01f, 0.02f, -0.05f};
  expected.rotation_decay = {3, 2, 1};
  expected.shake.duration = 0.2f;
  expected.shake.position_axes = {true, false, true};
  EXPECT_EQ(CharacterStats::GetPassiveTailBlock(1), expected);
  EXPECT_EQ(CharacterStats::GetPassiveTailBlock(2), RecoilProfile{});  // a record without one: the default
  // Checked before the failing lookups below: a record without a recoil part is normal and must
  // not be logged as an error.
  EXPECT_TRUE(LoggedOfType(engine::LogType::Error).empty());

  // No record, or no table: the default profile and an error naming the character.
  EXPECT_EQ(CharacterStats::GetPassiveTailBlock(3), RecoilProfile{});
  // Removes the table itself, so that even character 1, which had a record a moment ago, has to
  // fall back.
  GameState::starting_passive_table = {};
  EXPECT_EQ(CharacterStats::GetPassiveTailBlock(1), RecoilProfile{});
  const auto errors = LoggedOfType(engine::LogType::Error);
  // Must stop the test on a mismatch because errors[0] is read next. The first entry belongs to
  // the missing record of character 3, the second to the missing table.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].condition.find("character 3"), std::string::npos) << errors[0].condition;
}

TEST_F(CharacterStatsTest, DefaultContentGivesEveryCharacterAFadingKick) {
  std::string text;
  ASSERT_TRUE(engine::detail::ReadContentFile("tables/starting_passives.json", text));
  engine::detail::ContentBuild build = engine::detail::BuildText(text, "tables/starting_passives.json", "asset");
  ASSERT_TRUE(build.ok()) << build.errors.front();
  // Replaces the small table of SetUp with the real content; TearDown releases it in the same way.
  GameState::starting_passive_table = build.asset.As<StartingPassiveTable>();
  int shaking = 0;
  // Covers ids 0 to 26, the same range that has its own starting weapons.
  for (int character = 0; character < 27; ++character) {
    // A character without a record would get the default profile and log an error, which the last
    // check of this test would report.
    const RecoilProfile p = CharacterStats::GetPassiveTailBlock(character);
    EXPECT_GT(p.cooldown, 0.0f) << character;
    EXPECT_NE(p.position_amplitude.z, 0.0f) << character;
    // Every amplitude that kicks must also decay, or the weapon would shake for ever.
    const auto fades = [](engine::Vector3 amplitude, engine::Vector3 decay) {
      // An axis passes if it does not move at all or if its decay is positive; a zero decay is
      // fine only beside a zero amplitude.
      return (amplitude.x == 0.0f || decay.x > 0.0f) && (amplitude.y == 0.0f || decay.y > 0.0f) &&
             (amplitude.z == 0.0f || decay.z > 0.0f);
    };
    EXPECT_TRUE(fades(p.position_amplitude, p.position_decay)) << character;
    EXPECT_TRUE(fades(p.rotation_amplitude, p.rotation_decay)) << character;
    shaking += p.shake.duration > 0.0f ? 1 : 0;
  }
  // A shake is optional for a single character, but at least one must have it, or the content
  // would never exercise it.
  EXPECT_GT(shaking, 0);
  EXPECT_TRUE(LoggedOfType(engine::LogType::Error).empty());
}

}  // namespace
}  // namespace game
