/*
 * Follows an unlock from its definition to its display. Define installs the records, a test raises
 * a counter in GameState::stats, and CheckGroup or CheckUnlocksForEvent compares the progress with
 * the threshold. A grant is reported to the platform, saved, listed as new and taken out of its
 * group, so later checks pass over it. The closing tests leave the small hand-made definitions and
 * check the shipped table against the game's other tables, and the names used for Steam against
 * each other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/resources.h"
#include "src/arena/game_manager.h"
#include "src/profile/steam_integration.h"
#include "src/profile/unlock_entry_widget.h"
#include "tests/src/profile/meta_fixture.h"

namespace game::testing {
namespace {

using UnlockTest = MetaTest;

TEST_F(UnlockTest, FirstRecordOfAnIdDefinesItAndIdThirtySevenStaysOutOfGroupsAndCounts) {
  // The second record of id 5 is ignored as a whole: the threshold stays 3, and group 2 stays
  // empty because that record was its only member.
  Define({Def(5, 1, 3), Def(5, 2, 99), Def(37, 1, 1), Def(6, 1, 4)});
  EXPECT_EQ(UnlockRegistry::GetThreshold(UnlockId{5}), 3);
  EXPECT_EQ(UnlockRegistry::GetGroup(1), (std::vector<UnlockId>{UnlockId{5}, UnlockId{6}}));
  EXPECT_TRUE(UnlockRegistry::GetGroup(2).empty());

  // Being outside the groups does not prevent a direct grant; id 37 becomes unlocked and the count
  // still reads 0.
  EXPECT_TRUE(UnlockRegistry::Unlock(UnlockId{37}));
  EXPECT_TRUE(UnlockRegistry::IsUnlocked(UnlockId{37}));
  EXPECT_EQ(UnlockRegistry::CountUnlocked(), 0);
  EXPECT_EQ(UnlockRegistry::CountUnlockableIds(), 119);
}

// One condition number together with the counter behind it. The argument of raise is the progress
// wanted, not the raw counter, so each case converts it as its condition requires.
struct ConditionCase {
  const char* name;
  int condition;
  int id;
  std::function<void(int)> raise;  // sets the counter the condition reads
  std::function<void()> recheck;   // what the gameplay code calls after raising it
};

// MetaTest is already a fixture, so the parameter is added through WithParamInterface rather than
// TestWithParam, which would bring in a second Test base.
class UnlockConditionTest : public MetaTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(UnlockConditionTest, GrantsAtTheThresholdAndNotBelow) {
  const ConditionCase& c = GetParam();
  Define({Def(c.id, c.condition, 10)});
  // One below the threshold of 10, to catch a check that grants too early; the next round sits
  // exactly on it.
  c.raise(9);
  c.recheck();
  EXPECT_FALSE(UnlockRegistry::IsUnlocked(UnlockId{c.id})) << c.name;
  EXPECT_EQ(UnlockRegistry::GetProgress(UnlockId{c.id}), 9) << c.name;
  c.raise(10);
  c.recheck();
  EXPECT_TRUE(UnlockRegistry::IsUnlocked(UnlockId{c.id})) << c.name;
}

// Captures g by value because the returned function runs long after this call has ended.
auto Check(int g) {
  return [g] { UnlockRegistry::CheckGroup(g); };
}

// Kill conditions are rechecked through the event of the enemy kind, the others through their
// group. For progress 9 the character row is given level 8, since the condition adds one, and the
// score is 9.75, which must be cut to 9 and not rounded up to the threshold. Tests are named by
// index because the case names contain spaces and punctuation that gtest does not accept in test
// names.
INSTANTIATE_TEST_SUITE_P(
    Conditions, UnlockConditionTest,
    ::testing::Values(
        ConditionCase{"pickups", 1, 2, [](int v) { GameState::stats.arena.arena_stat_16 = v; }, Check(1)},
        ConditionCase{"kills of kind 40", 7, 3, [](int v) { GameState::stats.kills_by_kind[40] = v; },
                      [] { UnlockRegistry::CheckUnlocksForEvent(EnemyKind{40}); }},
        ConditionCase{"kills of kind 38", 20, 4, [](int v) { GameState::stats.kills_by_kind[38] = v; },
                      [] { UnlockRegistry::CheckUnlocksForEvent(EnemyKind{38}); }},
        ConditionCase{"character row 2 level plus one", 43, 7,
                      [](int v) { GameState::stats.arena.character_rows[2].level = v - 1; }, Check(43)},
        ConditionCase{"weapons recorded", 76, 12, [](int v) { GameState::stats.recorded_weapon_count = v; }, Check(76)},
        ConditionCase{"collection", 79, 13, [](int v) { GameState::stats.collection_count = v; }, Check(79)},
        ConditionCase{"best score, truncated", 75, 14,
                      [](int v) { GameState::stats.stat_59 = static_cast<float>(v) + 0.75f; }, Check(75)},
        ConditionCase{"per id: stat 70", 38, 17, [](int v) { GameState::stats.stat_70 = v; }, Check(38)}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(UnlockTest, OneCheckGrantsEveryIdOfAGroupThatReachedItsThreshold) {
  // Each grant removes its id from the group being checked, so a careless walk over the shrinking
  // list would skip neighbours. Progress 10 reaches the three thresholds of 1 but not the 50, so
  // id 8 alone remains.
  Define({Def(2, 5, 1), Def(3, 5, 1), Def(4, 5, 1), Def(8, 5, 50)});
  GameState::stats.arena.arena_stat_15 = 10;
  UnlockRegistry::CheckGroup(5);
  for (int id : {2, 3, 4}) EXPECT_TRUE(UnlockRegistry::IsUnlocked(UnlockId{id})) << id;
  EXPECT_EQ(UnlockRegistry::GetGroup(5), std::vector<UnlockId>{UnlockId{8}});
}

TEST_F(UnlockTest, VariantAComputesProgressButGrantsNothing) {
  // Profile variant 0 is variant A, where both the group check and a direct Unlock are refused.
  StartProfile(0);
  Define({Def(2, 1, 1)});
  GameState::stats.arena.arena_stat_16 = 5;
  UnlockRegistry::CheckGroup(1);
  EXPECT_FALSE(UnlockRegistry::IsUnlocked(UnlockId{2}));
  EXPECT_FALSE(UnlockRegistry::Unlock(UnlockId{2}));
  EXPECT_EQ(UnlockRegistry::GetGroup(1), std::vector<UnlockId>{UnlockId{2}});
  // 5 of 1 gives 5.0: the fraction is not limited to 1.
  EXPECT_EQ(UnlockRegistry::GetProgressFraction(UnlockId{2}), 5.0f);
  EXPECT_EQ(analytics.saves, 0);
  EXPECT_TRUE(platform->unlocks.empty());
}

TEST_F(UnlockTest, AGrantSavesOnceReportsAndQueuesItsPopup) {
  // Category 4 marks an unlock that belongs to a character, and character_index says which one.
  UnlockRequirement character;
  character.category = 4;
  character.character_index = 20;
  Define({Def(9, 1, 1, character)});
  GameState::stats.arena.arena_stat_16 = 1;
  UnlockRegistry::CheckGroup(1);
  // The order matters here as well as the number: the platform hears of the grant first, then
  // exactly one save follows.
  EXPECT_EQ(log, (std::vector<std::string>{"platform", "save"}));
  EXPECT_EQ(platform->unlocks, std::vector<UnlockId>{UnlockId{9}});
  EXPECT_EQ(UnlockRegistry::GetNewUnlocks(), std::vector<UnlockId>{UnlockId{9}});
  // State 1 means unlocked but not yet owned; 0 is locked and 2 is owned.
  EXPECT_EQ(GameState::character_states[20], 1);
  EXPECT_TRUE(UnlockRegistry::GetGroup(1).empty());

  // Granted again: nothing happens, nothing is saved.
  EXPECT_FALSE(UnlockRegistry::Unlock(UnlockId{9}));
  EXPECT_FALSE(UnlockRegistry::Unlock(UnlockId::None));
  EXPECT_EQ(analytics.saves, 1);
}

TEST_F(UnlockTest, ACharacterUnlockNeverDemotesAnOwnedCharacter) {
  UnlockRequirement character;
  character.category = 4;
  character.character_index = 9;  // owned in a new variant-B profile
  Define({Def(9, 1, 1, character)});
  // Guards the premise of the test. The grant below still succeeds and returns true, but writing
  // state 1 over this 2 would take the character away.
  ASSERT_EQ(GameState::character_states[9], 2);
  EXPECT_TRUE(UnlockRegistry::Unlock(UnlockId{9}));
  EXPECT_EQ(GameState::character_states[9], 2);
}

TEST_F(UnlockTest, GrantAfterTheGroupsWereDroppedRebuildsThemAndLeavesTheGroup) {
  Define({Def(2, 1, 1), Def(3, 1, 1)});
  UnlockRegistry::ClearGroups();
  UnlockRegistry::CheckGroup(1);  // nothing while dropped
  EXPECT_FALSE(UnlockRegistry::IsUnlocked(UnlockId{2}));
  // A direct grant does not need the groups. When they are built again, id 2 must already be
  // missing, or it would be listed as still locked.
  EXPECT_TRUE(UnlockRegistry::Unlock(UnlockId{2}));
  EXPECT_EQ(UnlockRegistry::GetGroup(1), std::vector<UnlockId>{UnlockId{3}});
}

TEST_F(UnlockTest, ZeroThresholdCountsAsReachedWithoutDividing) {
  // With threshold 0 a plain division would be 0 / 0; the fraction is defined as 1 instead, so the
  // id is granted without any progress.
  Define({Def(2, 24, 0)});
  EXPECT_EQ(UnlockRegistry::GetProgressFraction(UnlockId{2}), 1.0f);
  // Returns 0 although id 2 is granted by this call, so the result cannot be read as the number of
  // grants.
  EXPECT_EQ(UnlockRegistry::UnlockGroup(24), 0);
  EXPECT_TRUE(UnlockRegistry::IsUnlocked(UnlockId{2}));
  EXPECT_EQ(UnlockRegistry::UnlockGroup(70), 0);  // a group without a list
}

TEST_F(UnlockTest, NewUnlocksNewestFirstThenLockedIdsHalfWayInGroupOrder) {
  // Ids 2, 3 and 4 are granted in that order and come back as 4, 3, 2. Ids 6 and 8 stand at 5 /
  // 10, exactly the 0.5 asked for, so the limit is inclusive. Id 5 is further on at 9 / 10 but
  // comes last, because its group 3 follows group 1.
  Define({Def(2, 0, 1), Def(3, 0, 1), Def(4, 0, 1), Def(5, 3, 10), Def(6, 1, 10), Def(8, 1, 10)});
  for (int id : {2, 3, 4}) UnlockRegistry::Unlock(UnlockId{id});
  GameState::stats.arena.arena_stat_16 = 5;  // group 1: half way
  GameState::stats.arena.arena_stat_02 = 9;  // group 3
  EXPECT_EQ(UnlockRegistry::GetNewUnlocksNewestFirst(0.5f),
            (std::vector<UnlockId>{UnlockId{4}, UnlockId{3}, UnlockId{2}, UnlockId{6}, UnlockId{8}, UnlockId{5}}));
  EXPECT_TRUE(UnlockRegistry::MarkUnlockSeen(UnlockId{3}));
  // The first call took id 3 off the new list, so a repeat finds nothing. Id 4 is untouched and
  // remains the newest.
  EXPECT_FALSE(UnlockRegistry::MarkUnlockSeen(UnlockId{3}));
  EXPECT_EQ(UnlockRegistry::GetLastNewUnlock(), UnlockId{4});
  // Empties the new list and also returns the granted ids to their group, in the order of their
  // definition.
  UnlockRegistry::RelockAll();
  EXPECT_EQ(UnlockRegistry::GetLastNewUnlock(), UnlockId::None);
  EXPECT_EQ(UnlockRegistry::GetGroup(0), (std::vector<UnlockId>{UnlockId{2}, UnlockId{3}, UnlockId{4}}));
}

class UnlockEntryTest : public MetaTest {
 protected:
  // Wires the parts by hand, each on a game object of its own. The two colors differ so that the
  // text color tells an unfinished entry from a finished one.
  engine::Ref<UnlockEntryWidget> MakeWidget() {
    auto o = engine::GameObject::Create("entry");
    auto w = o->AddComponent<UnlockEntryWidget>();
    w->progress_text = engine::GameObject::Create("progress")->AddComponent<engine::TextMeshProUGUI>();
    w->progress_bar = engine::GameObject::Create("bar")->AddComponent<engine::Slider>();
    w->bar_fill = engine::GameObject::Create("fill")->AddComponent<engine::Image>();
    w->in_progress_color = engine::Color::yellow();
    w->finished_color = engine::Color::green();
    return w;
  }
};

TEST_F(UnlockEntryTest, ProgressBarAndTextFollowTheProgress) {
  Define({Def(2, 1, 10), Def(3, 0, 1)});
  auto w = MakeWidget();
  // With no progress the slider stands at 0 and the fill image is switched off; 9 of 10 switches
  // it on at 0.9.
  UnlockRegistry::FillUnlockEntry(UnlockId{2}, *w);
  EXPECT_EQ(w->unlock_id, 2);
  EXPECT_EQ(w->progress_bar->value(), 0.0f);
  EXPECT_FALSE(w->bar_fill->enabled());
  EXPECT_EQ(w->progress_text->text(), "0 / 10");

  // A fresh widget, so that nothing left by the previous fill can influence the result.
  auto w2 = MakeWidget();
  GameState::stats.arena.arena_stat_16 = 9;
  UnlockRegistry::FillUnlockEntry(UnlockId{2}, *w2);
  EXPECT_FLOAT_EQ(w2->progress_bar->value(), 0.9f);
  EXPECT_TRUE(w2->bar_fill->enabled());
  EXPECT_EQ(w2->progress_text->color().r, engine::Color::yellow().r);

  UnlockRegistry::Unlock(UnlockId{3});
  auto w3 = MakeWidget();
  UnlockRegistry::FillUnlockEntry(UnlockId{3}, *w3);
  // A granted entry hides the whole bar object, not just its fill, and the text takes the finished
  // color.
  EXPECT_FALSE(w3->progress_bar->game_object()->active_self());
  EXPECT_EQ(w3->progress_text->color().g, engine::Color::green().g);
}

TEST_F(UnlockTest, ShippedUnlockDataCoversEveryIdTheTablesName) {
  auto shipped = engine::Resources::Load<UnlockData>("tables/unlocks");
  ASSERT_TRUE(shipped);
  for (const std::string& e : shipped->Validate()) ADD_FAILURE() << e;
  GameState::unlock_data = shipped;
  // Makes the registry drop what it built from earlier definitions, so that the queries below
  // answer from the shipped table.
  UnlockRegistry::Reset();
  runtime().Boot("boot");
  auto gm = GameState::game_manager;
  ASSERT_TRUE(gm);
  ASSERT_TRUE(GameState::unlock_data);
  // Comes after the boot because the loop at the end reads the character states of a new variant-B
  // profile.
  StartProfile(1);
  auto category = [](int id) { return UnlockRegistry::GetRequirement(UnlockId{id}).category; };
  // Here and in the two loops below, an unlock id of 0 means that the row needs no unlock and is
  // skipped. Weapons must point to category 1, character kinds to 6, and constellations to any
  // category above 0.
  for (const auto& [w, item] : gm->weapon_item_table->map)
    if (item.unlock_id) {
      EXPECT_EQ(category(item.unlock_id), 1) << "weapon " << static_cast<int>(w);
    }
  for (const auto& [k, kind] : gm->character_data_table->map)
    if (kind.unlock_id) {
      EXPECT_EQ(category(kind.unlock_id), 6) << "kind " << static_cast<int>(k);
    }
  for (const auto& [c, con] : gm->constellation_table->map)
    if (con.unlock_id) {
      EXPECT_GT(category(con.unlock_id), 0) << "constellation " << static_cast<int>(c);
    }
  // Each locked character of a new variant-B profile can be unlocked.
  std::vector<bool> reachable(kCharacterIdCount, false);
  for (int id = 1; id < kUnlockCount; ++id) {
    const UnlockRequirement r = UnlockRegistry::GetRequirement(UnlockId{id});
    // at() throws for an index outside the character ids, and a negative one turns into a huge
    // value, so bad data fails the test instead of writing past the vector.
    if (r.category == 4) reachable.at(static_cast<std::size_t>(r.character_index)) = true;
  }
  for (int c = 0; c < kCharacterIdCount; ++c)
    if (GameState::character_states[c] == 0) {
      EXPECT_TRUE(reachable[c]) << "character " << c;
    }
}

TEST(PlatformNames, AchievementAndUnlockNamesNeverCollide) {
  // Shared by both loops, so a name used twice is caught within either family as well as between
  // the two; insert reports false for a repeat.
  std::set<std::string> names;
  AchievementRegistry::BuildIndexMap();
  for (AchievementId id : AchievementRegistry::Members()) {
    if (id == AchievementId::None) continue;
    EXPECT_TRUE(names.insert(SteamIntegration::AchievementName(id)).second) << static_cast<int>(id);
    // The name given to Steam is the member's own name, so renaming a member changes the
    // achievement that is addressed.
    EXPECT_EQ(SteamIntegration::AchievementName(id), AchievementRegistry::MemberName(id));
  }
  for (int id = 1; id < kUnlockCount; ++id)
    EXPECT_TRUE(names.insert(SteamIntegration::UnlockName(UnlockId{id})).second) << "unlock " << id;
}

}  // namespace
}  // namespace game::testing
