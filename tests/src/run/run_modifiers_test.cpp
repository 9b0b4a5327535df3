// Records, identity, storage bounds, timed modifiers and the key multipliers of the run registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/src/run/run_fixture.h"

namespace game {
namespace {

using testing::RecordingHost;
using testing::RunModifiersTest;

// Covers the arithmetic and storage of the run's records. AddModifier scales a record by its key's
// multiplier, then merges it into a stored record of the same identity or appends it; queries add
// up the live records of one stat key. Live entries are the first record_count slots of a fixed
// array, and timed modifiers use timed_count in the same way. Removing an entry moves the last one
// into its place, so storage order can change. A timed modifier adds its record at the start and
// withdraws it on expiry.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct MatchCase {
  const char* name;
  ModifierRecord a;
  ModifierRecord b;
  bool match;
};

class RecordsMatchTest : public ::testing::TestWithParam<MatchCase> {};

// Each pair is compared in both directions, because identity must not depend on which record is
// stored and which is passed in.
TEST_P(RecordsMatchTest, IdentityIgnoresValuesOnly) {
  const MatchCase& c = GetParam();
  EXPECT_EQ(RunModifiers::RecordsMatch(c.a, c.b), c.match);
  EXPECT_EQ(RunModifiers::RecordsMatch(c.b, c.a), c.match);
}

// The second and third numbers of a record are its flat and percent values, the only ones the
// first row changes. The NaN rows follow from float comparison: NaN is not equal to itself, so a
// record with one in a compared field matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordsMatchTest,
    ::testing::Values(MatchCase{"values_differ", {5, 1, 2, 3, 4, 1.5f, 2, 6, 2}, {5, -7, 9, 3, 4, 1.5f, 2, 6, 2}, true},
                      MatchCase{"sub_key_differs", {5, 1, 2, 3}, {5, 1, 2, 4}, false},
                      MatchCase{"comparison_differs", {5, 1, 2, 0, 4, 1, 1}, {5, 1, 2, 0, 4, 1, 2}, false},
                      MatchCase{"scale_factor_differs", {5, 1, 2, 0, 0, 0, 0, 6, 1}, {5, 1, 2, 0, 0, 0, 0, 6, 2}, false},
                      MatchCase{"nan_threshold_matches_not_even_itself", {5, 1, 2, 0, 4, kNaN}, {5, 1, 2, 0, 4, kNaN}, false},
                      MatchCase{"nan_scale_factor", {5, 0, 0, 0, 0, 0, 0, 6, kNaN}, {5, 0, 0, 0, 0, 0, 0, 6, kNaN}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Threshold is the sixth argument and comparison the seventh. The numbers all differ, so two
// swapped arguments would show.
TEST(ModifierRecordTest, ConstructorTakesThresholdBeforeComparison) {
  const ModifierRecord r(7, 1, 2, 3, 4, 5.5f, 2, 6, 1.5f);
  EXPECT_EQ(r.condition_id, 4);
  EXPECT_EQ(r.comparison, 2);
  EXPECT_EQ(r.threshold, 5.5f);
  EXPECT_EQ(r.scale_condition_id, 6);
  EXPECT_EQ(r.scale_factor, 1.5f);
  EXPECT_EQ(ModifierRecord{}, ModifierRecord(0, 0, 0));
}

TEST_F(RunModifiersTest, AddMergesMatchingRecordsAndRemoveSubtractsThenDeletes) {
  const ModifierRecord r(13, 0.5f, 10);
  RunModifiers::AddModifier(r);
  RunModifiers::AddModifier(r);
  RunModifiers::AddModifier(ModifierRecord(13, 1, 0, /*sub_key*/ 1));
  ASSERT_EQ(RunModifiers::record_count, 2);
  // The two equal records merged: 0.5 + 0.5 = 1 flat and 10 + 10 = 20 percent. The third has
  // another sub_key and keeps its own slot.
  EXPECT_EQ(Stored()[0], ModifierRecord(13, 1.0f, 20));

  RunModifiers::RemoveModifier(r, false);
  EXPECT_EQ(Stored()[0], r);
  RunModifiers::RemoveModifier(r, false);  // both values reach 0
  ASSERT_EQ(RunModifiers::record_count, 1);
  // The remaining record has moved from slot 1 to slot 0.
  EXPECT_EQ(Stored()[0].sub_key, 1);

  RunModifiers::RemoveModifier(ModifierRecord(13, 0, 0, 9), false);  // not stored: nothing
  // The flag deletes the record outright. Its flat value of 1 would have survived the subtraction
  // of 0.
  RunModifiers::RemoveModifier(ModifierRecord(13, 0, 0, 1), true);   // entirely, values untouched
  EXPECT_EQ(RunModifiers::record_count, 0);
}

TEST_F(RunModifiersTest, DeletionSwapsTheLastRecordIntoTheGap) {
  RunModifiers::AddModifier(ModifierRecord(1, 1, 0));
  RunModifiers::AddModifier(ModifierRecord(2, 1, 0));
  RunModifiers::AddModifier(ModifierRecord(3, 1, 0));
  RunModifiers::RemoveModifier(ModifierRecord(1, 1, 0), false);
  ASSERT_EQ(RunModifiers::record_count, 2);
  EXPECT_EQ(Stored()[0].stat_key, 3);
  EXPECT_EQ(Stored()[1].stat_key, 2);
  // The deleted record's content sits past the end, in the old last slot.
  EXPECT_EQ(Reg().records[2].stat_key, 1);
  // Storage order decides which record a switch query sees first.
  RunModifiers::AddModifier(ModifierRecord(3, 0, 0, 5));
  EXPECT_EQ(RunModifiers::FindActiveModifier(3).sub_key, 0);
}

// Queries go through an index by stat key; the sums must stay those of a scan in storage order,
// bit for bit, through merges, swap removals and outside resets of the count.
TEST_F(RunModifiersTest, QueriesSumInStorageOrderThroughRemovalsAndResets) {
  // Works out the expected sum by a plain scan, adding in storage order as the query has to.
  auto reference = [](int key) {
    float flat = 0.0f;
    for (const ModifierRecord& r : Stored())
      if (r.stat_key == key) flat += r.flat_value;
    return flat;
  };
  // Values whose float sum depends on the order of addition.
  const float values[] = {1e8f, 1.0f, -1e8f, 3.5f, 1e-3f, 7e7f, -7e7f, 0.25f};
  // The sub-keys 0-7, 10-17 and 20-27 are all different, so nothing merges and 24 records are
  // spread over keys 4 to 6.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 8; ++i) {
      RunModifiers::AddModifier(ModifierRecord(4 + i % 3, values[i], 0, round * 10 + i));
    }
  }
  for (int sub : {1, 12, 5, 20, 0, 27}) RunModifiers::RemoveModifier(ModifierRecord(4 + sub % 8 % 3, 0, 0, sub), true);
  RunModifiers::AddModifier(ModifierRecord(5, 2.0f, 0, 12));
  for (int key = 4; key <= 6; ++key) {
    // Exact comparison is intended. Near 1e8 a float cannot hold a step of 1, so 1e8 + 1 - 1e8
    // gives 0 while 1e8 - 1e8 + 1 gives 1, and a changed order of addition shows up.
    EXPECT_EQ(RunModifiers::GetModifiedStat(0, key, true), reference(key)) << "key " << key;
    const std::vector<ModifierRecord> stored = Stored();
    const auto first = std::find_if(stored.begin(), stored.end(), [&](const ModifierRecord& r) { return r.stat_key == key; });
    ASSERT_NE(first, stored.end());
    EXPECT_EQ(RunModifiers::FindActiveModifier(key), *first);
  }
  // A count set from outside (a run reset) is seen by the next query.
  RunModifiers::record_count = 0;
  EXPECT_EQ(RunModifiers::GetModifiedStat(0, 4, true), 0.0f);
  // Slot 0 still holds an old record at this point. The sum of 9 shows that the new one replaces
  // it rather than being added to it.
  RunModifiers::AddModifier(ModifierRecord(4, 9, 0));
  EXPECT_EQ(RunModifiers::GetModifiedStat(0, 4, true), 9.0f);
  EXPECT_EQ(RunModifiers::record_count, 1);
}

TEST_F(RunModifiersTest, KeyMultiplierScalesAddsAndRemovesAsTheyHappen) {
  RunModifiers::SetKeyMultiplier(2, 0.5f);
  RunModifiers::AddModifier(ModifierRecord(2, 10, 4));
  // 10 x 0.5 = 5 flat and 4 x 0.5 = 2 percent; the factor applies to both values.
  EXPECT_EQ(Stored()[0], ModifierRecord(2, 5, 2));
  RunModifiers::SetKeyMultiplier(2, 1.0f);
  RunModifiers::RemoveModifier(ModifierRecord(2, 10, 4), false);
  // Removal uses the factor of the moment: 5 - 10 = -5 and 2 - 4 = -2. A factor changed between
  // adding and removing leaves a remainder, and the record stays stored.
  EXPECT_EQ(Stored()[0], ModifierRecord(2, -5, -2));

  // A negated factor (the character's health inversion) flips a later record's sign.
  RunModifiers::SetKeyMultiplier(2, -0.5f);
  RunModifiers::AddModifier(ModifierRecord(2, 10, 0, 1));
  EXPECT_EQ(Stored()[1].flat_value, -5.0f);
  // Key 7 was given no multiplier, so its record comes back unchanged.
  EXPECT_EQ(RunModifiers::NormalizeRecord(ModifierRecord(7, 3, 3)), ModifierRecord(7, 3, 3));
}

TEST_F(RunModifiersTest, ValueOverwritesAndAdjustmentsBypassTheMultiplier) {
  RunModifiers::SetKeyMultiplier(4, 3.0f);
  RunModifiers::AddModifier(ModifierRecord(4, 1, 1));
  RunModifiers::AddModifier(ModifierRecord(4, 1, 1, 2));
  // The record passed in serves as identity. The values are stored as given, 7.5 and 12, without
  // the factor of 3.
  RunModifiers::ApplyRecordScale(7.5f, 12, ModifierRecord(4, 0, 0, 2));
  EXPECT_EQ(Stored()[1], ModifierRecord(4, 7.5f, 12, 2));
  // 7.5 + 0.5 = 8 and 12 - 2 = 10; the 99s in the record play no part.
  RunModifiers::AdjustModifier(0.5f, -2, ModifierRecord(4, 99, 99, 2));
  EXPECT_EQ(Stored()[1], ModifierRecord(4, 8.0f, 10, 2));
  // Goes to the first record of key 4 whatever its sub_key, and adds 2 unscaled: 3 + 2 = 5.
  RunModifiers::AddFlatToFirst(2, 4);
  EXPECT_EQ(Stored()[0], ModifierRecord(4, 5, 3));
  // No match: nothing changes.
  RunModifiers::ApplyRecordScale(1, 1, ModifierRecord(4, 0, 0, 3));
  RunModifiers::AddFlatToFirst(2, 5);
  EXPECT_EQ(RunModifiers::record_count, 2);
  EXPECT_EQ(RunModifiers::FindModifierRecord(ModifierRecord(4, 0, 0, 2)), ModifierRecord(4, 8.0f, 10, 2));
  // A search without a match returns a default record.
  EXPECT_EQ(RunModifiers::FindModifierRecord(ModifierRecord(0, 0, 0)), ModifierRecord{});
}

TEST_F(RunModifiersTest, StorageBoundsAreRefusedWithALoggedError) {
  // A different sub_key for each record prevents merging, so the array really fills up.
  for (int i = 0; i < RunModifiers::kMaxRecords; ++i) RunModifiers::AddModifier(ModifierRecord(5, 1, 0, i));
  ASSERT_EQ(RunModifiers::record_count, RunModifiers::kMaxRecords);
  RunModifiers::AddModifier(ModifierRecord(5, 1, 0, -1));
  EXPECT_EQ(RunModifiers::record_count, RunModifiers::kMaxRecords);
  RunModifiers::AddModifier(ModifierRecord(5, 1, 0, 0));  // merging still works when full
  EXPECT_EQ(Stored()[0].flat_value, 2.0f);

  RunModifiers::record_count = 0;
  for (int i = 0; i < RunModifiers::kMaxTimedModifiers; ++i)
    RunModifiers::AddTimedModifier(TimedModifier(ModifierRecord(6, 1, 0, i), 10));
  RunModifiers::AddTimedModifier(TimedModifier(ModifierRecord(6, 1, 0, -1), 10));
  EXPECT_EQ(RunModifiers::timed_count, RunModifiers::kMaxTimedModifiers);
  // Had the refused timer still added its record, no timed entry would exist to withdraw it later.
  EXPECT_EQ(RunModifiers::record_count, RunModifiers::kMaxTimedModifiers);  // the refused record was not added

  for (int i = 0; i < RunModifiers::kMaxFacts + 1; ++i) RunModifiers::PushCondition(0, 0, 22, 1, 0);
  EXPECT_EQ(RunModifiers::fact_count, RunModifiers::kMaxFacts);

  // Keys 203 and -1 lie outside the accepted range, both for records and for multipliers.
  RunModifiers::AddModifier(ModifierRecord(203, 1, 0));
  RunModifiers::AddModifier(ModifierRecord(-1, 1, 0));
  RunModifiers::SetKeyMultiplier(203, 2);

  int errors = 0;
  for (const auto& m : logged()) errors += m.type == engine::LogType::Error;
  // One error each for the full records, timed modifiers and facts, plus three for the bad keys.
  EXPECT_EQ(errors, 6);
  EXPECT_EQ(RunModifiers::record_count, RunModifiers::kMaxTimedModifiers);
}

TEST_F(RunModifiersTest, OperationsWithoutARegistryDoNothing) {
  RunModifiers::DestroyCurrent();
  ASSERT_EQ(GameState::run_modifier_records, nullptr);
  RunModifiers::AddModifier(ModifierRecord(3, 1, 1));
  RunModifiers::AddTimedModifier(TimedModifier(ModifierRecord(3, 1, 1), 1));
  RunModifiers::TickTimedModifiers(1);
  RunModifiers::NotifyModifierOwners(1);
  RunModifiers::PushCondition(1, 1, 0, 0, 0);
  // Without a registry the query hands back the base value it was given, 4.
  EXPECT_EQ(RunModifiers::GetModifiedStat(4, 3, true), 4.0f);
  EXPECT_EQ(RunModifiers::fact_count, 0);
  EXPECT_EQ(RunModifiers::FindActiveModifier(3), ModifierRecord{});
}

TEST_F(RunModifiersTest, TimedModifiersExpireAfterTheirDurationInSlotOrder) {
  RecordingHost host;
  host.icon_for_timed = 9;
  RunModifiers::host = &host;
  RunModifiers::AddModifier(ModifierRecord(10, 1, 0));  // the stat's own record stays
  RunModifiers::AddTimedModifier(TimedModifier(ModifierRecord(10, 2, 0), 2.0f));
  // The modifiers added from here on get no icon, so the host hears nothing about a gauge for
  // them.
  host.icon_for_timed = 0;
  RunModifiers::AddTimedModifier(TimedModifier(ModifierRecord(11, 1, 0), 5.0f));
  RunModifiers::AddTimedModifier(TimedModifier(ModifierRecord(12, 1, 0), 5.0f));
  EXPECT_EQ(Reg().timed_modifiers[0].hud_icon, 9);
  // The timed record merged into the stat's own: 1 + 2 = 3. Expiry subtracts the 2 again and
  // leaves 1, so the permanent part survives.
  EXPECT_EQ(Stored()[0].flat_value, 3.0f);

  RunModifiers::TickTimedModifiers(1.0f);
  RunModifiers::TickTimedModifiers(1.0f);  // elapsed 2 is not past 2
  EXPECT_EQ(RunModifiers::timed_count, 3);
  // Elapsed time becomes 2.5, now past the duration of 2.
  RunModifiers::TickTimedModifiers(0.5f);
  ASSERT_EQ(RunModifiers::timed_count, 2);
  EXPECT_EQ(RunModifiers::GetModifiedStat(0, 10, true), 1.0f);
  // The last entry moved into the freed slot and waits for the next frame.
  EXPECT_EQ(Reg().timed_modifiers[0].record.stat_key, 12);
  EXPECT_EQ(Reg().timed_modifiers[0].elapsed, 2.0f);
  EXPECT_EQ(Reg().timed_modifiers[1].elapsed, 2.5f);

  // The gauge is updated with the new time before it is hidden, even in the frame of expiry.
  const std::vector<std::string> expected = {"set 9 9 6 2.000000 2.000000", "timed 9 1.000000", "timed 9 2.000000",
                                             "timed 9 2.500000", "hide 9"};
  EXPECT_EQ(host.calls, expected);
}

TEST_F(RunModifiersTest, PlayerVisualRecordShowsOnlyWhenFirstStored) {
  RecordingHost host;
  RunModifiers::host = &host;
  RunModifiers::AddModifier(ModifierRecord(126, 1, 0));
  // This record merges into the stored one, so the visual is not asked for again.
  RunModifiers::AddModifier(ModifierRecord(126, 1, 0));
  EXPECT_EQ(host.calls, std::vector<std::string>{"visual126"});
  RunModifiers::host = nullptr;
  RunModifiers::AddModifier(ModifierRecord(126, 1, 0, 1));  // no player: nothing to show, still stored
  EXPECT_EQ(RunModifiers::record_count, 2);
}

}  // namespace
}  // namespace game
