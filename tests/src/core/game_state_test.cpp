/*
 * Checks the static game state: which variant is active, the balance and its totals, run resets,
 * level requirements, profile edits and stored options. Most tests write the static fields
 * directly, call one operation and read the fields back, so they rely on the fixture resetting
 * those fields before each test. The variant word in the stats steers much of what is checked, and
 * a live enemy manager overrides it. One parameterized suite walks the requirement curve, and the
 * last test looks at the option defaults without a fixture.
 */
#include <gtest/gtest.h>

#include "src/enemies/enemy_manager.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

using testing::GameStateTest;

TEST_F(GameStateTest, VariantBFollowsTheStoredWordInMenusAndTheLevelInsideOne) {
  GameState::stats.game_variant = 1;
  EXPECT_TRUE(GameState::IsVariantB());

  auto manager = MakeWith<EnemyManager>("level");
  GameState::enemy_manager = manager;
  // The word and the level now disagree on purpose, first as 1 against false and then as 0 against
  // true, so each result can come only from the manager.
  manager->is_variant_b = false;
  EXPECT_FALSE(GameState::IsVariantB()) << "the level decides, whatever the word says";
  manager->is_variant_b = true;
  GameState::stats.game_variant = 0;
  EXPECT_TRUE(GameState::IsVariantB());

  // The static handle is not cleared here. After the step that completes the destruction it must
  // count as empty by itself, and the stored word decides again.
  engine::Object::Destroy(manager->game_object());
  Step();
  EXPECT_FALSE(GameState::IsVariantB()) << "a destroyed manager counts as absent";
  GameState::stats.game_variant = 1;
  EXPECT_TRUE(GameState::IsVariantB());
}

TEST_F(GameStateTest, BalanceNeverGoesBelowZeroAndKeepsTotals) {
  GameState::balance = 3;
  // 3 - 5 would be -2 and is held at 0, yet the spent total grows by the full 5 asked for, not by
  // the 3 that were there.
  GameState::AddBalance(-5);
  EXPECT_EQ(GameState::balance, 0);
  EXPECT_EQ(GameState::total_spent, 5);
  GameState::AddBalance(7);
  EXPECT_EQ(GameState::balance, 7);
  EXPECT_EQ(GameState::total_earned, 7);
}

TEST_F(GameStateTest, ModeTargetAndConstellationsDependOnTheVariant) {
  GameState::stats.game_variant = 0;
  EXPECT_EQ(GameState::GetModeTarget(true), 5000);
  EXPECT_EQ(GameState::GetModeTarget(false), 5000);
  // The flag is set while variant 0 is active: the query for one constellation hides it, but the
  // count still includes it. Switching to variant 1 makes the same flag visible without setting it
  // again.
  GameState::constellations_active[5] = true;
  EXPECT_FALSE(GameState::IsConstellationActive(5));
  EXPECT_EQ(GameState::CountActiveConstellations(), 1);
  GameState::stats.game_variant = 1;
  EXPECT_EQ(GameState::GetModeTarget(true), 11880000);
  EXPECT_EQ(GameState::GetModeTarget(false), 3240000);
  EXPECT_TRUE(GameState::IsConstellationActive(5));
  EXPECT_FALSE(GameState::IsConstellationActive(36));
}

TEST_F(GameStateTest, ResetRunStatsKeepsOnlyTheCarriedEntries) {
  GameState::run_stats.stages_cleared = 3;
  GameState::run_stats.carried_flag = true;
  GameState::run_stats.carried_values[0] = 12;
  // The entry type belongs to the player; any owner shows that the handle survives.
  auto owner = std::make_shared<int>(1);
  // The aliasing constructor shares ownership of the int but stores a pointer of the entry type.
  // That pointer is only compared, never dereferenced, so the type need not be complete here.
  GameState::run_stats.carried_entries =
      std::shared_ptr<CarriedEntries>(owner, reinterpret_cast<CarriedEntries*>(owner.get()));
  // A second handle taken before the reset gives something to compare with afterwards; the
  // comparison is on the stored pointer.
  auto kept = GameState::run_stats.carried_entries;
  GameState::ResetRunStats();
  EXPECT_EQ(GameState::run_stats.stages_cleared, 0);
  EXPECT_FALSE(GameState::run_stats.carried_flag);
  // Of the carried members, the handle alone outlives the reset; the flag and the values go back
  // to false and 0.
  EXPECT_EQ(GameState::run_stats.carried_values[0], 0);
  EXPECT_EQ(GameState::run_stats.carried_entries, kept);
}

struct RequirementCase {
  int variant;
  int level;
  float requirement;
};
class LevelRequirement : public GameStateTest, public ::testing::WithParamInterface<RequirementCase> {};

// The level goes into both the profile and the row of the selected character, so a case holds
// whichever of the two the active variant reads.
TEST_P(LevelRequirement, FollowsTheVariantsCurve) {
  const auto& c = GetParam();
  GameState::stats.game_variant = c.variant;
  GameState::stats.profile_level = c.level;
  GameState::stats.arena.character_rows.assign(kCharacterKindCount, CharacterProgress{});
  GameState::selected_character = 2;
  GameState::stats.arena.character_rows[2].level = c.level;
  EXPECT_FLOAT_EQ(GameState::GetLevelRequirement(), c.requirement);
}

// The variant 0 points fit 100 plus 25 per level with a ceiling of 300: level 1 gives 125, level 8
// gives 300 and level 20 still gives 300. Variant 1 climbs in steps that are multiples of 18000,
// and levels 0 and 1 share the first step.
INSTANTIATE_TEST_SUITE_P(
    Curve, LevelRequirement,
    ::testing::Values(RequirementCase{0, 0, 100}, RequirementCase{0, 1, 125}, RequirementCase{0, 8, 300},
                      RequirementCase{0, 20, 300}, RequirementCase{1, 0, 18000}, RequirementCase{1, 1, 18000},
                      RequirementCase{1, 2, 36000}, RequirementCase{1, 3, 72000}, RequirementCase{1, 4, 108000},
                      RequirementCase{1, 54, 144000}, RequirementCase{1, 130, 216000},
                      RequirementCase{1, 200, 288000}, RequirementCase{1, 300, 432000}));

TEST_F(GameStateTest, ProfileOperationsKeepTheirLimits) {
  GameState::stats.upgrade_points = 3;
  GameState::AddUpgradePoints(-10);
  EXPECT_EQ(GameState::stats.upgrade_points, 0);

  // Only state 0 changes, to 1. States 1 and 2 stay, and id 7 lies past the end of the list, so it
  // must be ignored without growing it.
  GameState::character_states = {0, 1, 2};
  for (int id : {0, 1, 2, 7}) GameState::UnlockCharacter(id);
  EXPECT_EQ(GameState::character_states, (std::vector<int>{1, 1, 2})) << "an owned character stays owned";

  GameState::stats.arena.character_rows.assign(kCharacterKindCount, CharacterProgress{});
  // The weapon states are sized up front so that index 14 exists when it is set below.
  GameState::stats.arena.character_rows[1].weapon_states.assign(kWeaponCount, WeaponStateValue::Locked);
  GameState::AddCharacterCurrency(1, 5);
  GameState::SpendCharacterCurrency(1, 8);
  GameState::AddCharacterPoints(1, 2);
  GameState::SetCharacterWeaponState(1, 14, 2);
  // This is a copy of the row, so it has to be taken after the edits above. The currency in it is
  // 5 - 8 = -3.
  const CharacterProgress row = GameState::GetCharacterProgress(1);
  EXPECT_EQ(row.currency, -3) << "spending has no lower bound";
  EXPECT_EQ(row.points, 2);
  EXPECT_EQ(row.weapon_states[14], WeaponStateValue::Chosen);
}

TEST_F(GameStateTest, OptionsAreCopiedPerVariantOnly) {
  GameState::options.field_of_view = 90;
  // Variant 2 has no option slot of its own, so storing must leave both slots at 0.
  GameState::stats.game_variant = 2;
  GameState::StoreOptionsForMode();
  EXPECT_EQ(GameState::stats.options_variant_a.field_of_view, 0);
  EXPECT_EQ(GameState::stats.options_variant_b.field_of_view, 0);
  GameState::stats.game_variant = 0;
  GameState::StoreOptionsForMode();
  EXPECT_EQ(GameState::stats.options_variant_a.field_of_view, 90);
  GameState::stats.game_variant = 1;
  // The reset writes the variant B defaults into their slot and the restore copies that slot over
  // the live options, which is why the 90 set at the start becomes 70.
  GameState::ResetVariantBOptions();
  GameState::RestoreOptionsForMode();
  EXPECT_EQ(GameState::options.field_of_view, 70);
  EXPECT_TRUE(GameState::options.auto_fire);
  EXPECT_EQ(GameState::options.option_value_35, 3);
}

// Runs without the fixture, so the defaults must not depend on a runtime or on reset game state.
TEST(StoredOptions, VariantDefaultsDiffer) {
  const StoredOptions a = StoredOptions::DefaultsA(false);
  const StoredOptions b = StoredOptions::DefaultsB(true);
  EXPECT_FALSE(a.auto_fire);
  EXPECT_TRUE(b.auto_fire);
  EXPECT_EQ(a.option_value_35, 5);
  EXPECT_EQ(b.option_value_35, 3);
  EXPECT_EQ(a.ui_text_scale, 9);
  EXPECT_EQ(b.ui_text_scale, 12);
  EXPECT_FLOAT_EQ(a.look_sensitivity, 0.4f);
  EXPECT_FLOAT_EQ(b.option_value_37, 1.0f);
  EXPECT_EQ(b.option_value_36, 1);
  EXPECT_EQ(a.corpses_per_kind, 0);
}

}  // namespace
}  // namespace game
