// Stat queries under condition facts: the formula of both modes, conditions, scales and caps, the
// switch query, the key-101 doubling and the out-of-run preview.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/content_loader.h"
#include "src/core/other_tables.h"
#include "tests/src/run/run_fixture.h"

namespace game {
namespace {

using testing::RunModifiersTest;

// One row of the query table: the test stores the records, pushes the facts and then asks for key
// 20 once with this base and mode. A record with another key, such as 21, therefore checks that
// the key filter works. The facts use the same field order as PushCondition: fact id, value, scale
// id, scale value, step cap, where a cap of 0 means no cap.
struct QueryCase {
  const char* name;
  std::vector<ModifierRecord> records;
  std::vector<ConditionFact> facts;
  float base;
  bool mode;
  float expected;
};

// WithParamInterface is mixed in instead of deriving from TestWithParam because RunModifiersTest
// already brings the gtest base class, and a second copy of it would make the fixture ambiguous.
class StatQueryTest : public RunModifiersTest, public ::testing::WithParamInterface<QueryCase> {};

// Records go in before facts and nothing else is queried in between, since any query would empty
// the facts before the one under test reads them.
TEST_P(StatQueryTest, ModifiedStat) {
  const QueryCase& c = GetParam();
  for (const ModifierRecord& r : c.records) RunModifiers::AddModifier(r);
  for (const ConditionFact& f : c.facts) RunModifiers::PushCondition(f.fact_id, f.value, f.scale_id, f.scale_value, f.max_steps);
  // The float comparison allows a few units of rounding, which sums such as 7 x 0.05 need.
  EXPECT_FLOAT_EQ(RunModifiers::GetModifiedStat(c.base, 20, c.mode), c.expected);
  // Every case also checks that its query left no fact behind, whether the condition passed,
  // failed or was never looked at.
  EXPECT_EQ(RunModifiers::fact_count, 0);
}

// The arguments start with key, flat value and percent value. The fifth to seventh are condition
// id, threshold and comparison, and the last two are scale id and step size.
const ModifierRecord kFlat5(20, 5, 0);
const ModifierRecord kPercent50(20, 0, 50);
// The seventh argument selects the comparison: 1 is less, 2 is greater and 3 is greater or equal,
// as the records in this file use them.
const ModifierRecord kGreater3(20, 1, 0, 0, 6, 3.0f, 2);         // condition 6: value > 3
const ModifierRecord kScaled22(20, 0.05f, 0, 0, 0, 0, 0, 22, 1.0f);  // 0.05 per whole step of scale 22
const ModifierRecord kScaled5By10(20, 1, 0, 0, 0, 0, 0, 5, 10.0f);
// A step size of 0 would mean a division by zero; the query has to add nothing instead of infinity
// or NaN.
const ModifierRecord kScaleFactor0(20, 1, 0, 0, 0, 0, 0, 5, 0.0f);
const ModifierRecord kConditionAndScale(20, 1, 0, 0, 6, 0.0f, 3, 7, 2.0f);  // value >= 0, steps of scale 7 / 2
// Comparisons with NaN are false, so a NaN fact cannot pass a condition, and a NaN scale must not
// reach the sum, where it would spoil the other modifiers too.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// With base 10, flat 5 and 50 percent, mode true gives (10 + 5) x 1.5 = 22.5 and mode false gives
// 10 x 1.5 + 5 = 20. Steps are cut to whole numbers: 7.9 gives 7 x 0.05 = 0.35, and -2.5 gives -2
// steps. Two facts of 30 at step size 10 add 3 + 3 steps; a cap of 4 on the second limits the
// total to 4, where a cap on that fact alone would still give 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatQueryTest,
    ::testing::Values(
        QueryCase{"mode_true_flat_before_percent", {kFlat5, kPercent50}, {}, 10, true, 22.5f},
        QueryCase{"mode_false_flat_after_percent", {kFlat5, kPercent50}, {}, 10, false, 20.0f},
        QueryCase{"other_keys_ignored", {ModifierRecord(21, 5, 50)}, {}, 10, true, 10.0f},
        QueryCase{"condition_without_facts", {kGreater3}, {}, 0, true, 0.0f},
        QueryCase{"condition_passes", {kGreater3}, {{6, 4, 0, 0, 0}}, 0, true, 1.0f},
        QueryCase{"condition_fails_at_threshold", {kGreater3}, {{6, 3, 0, 0, 0}}, 0, true, 0.0f},
        QueryCase{"every_fact_of_the_id_must_pass", {kGreater3}, {{6, 4, 0, 0, 0}, {6, 1, 0, 0, 0}}, 0, true, 0.0f},
        QueryCase{"other_fact_ids_are_not_looked_at", {kGreater3}, {{5, 1, 0, 0, 0}, {6, 4, 0, 0, 0}}, 0, true, 1.0f},
        QueryCase{"nan_fact_fails", {kGreater3}, {{6, kNaN, 0, 0, 0}}, 0, true, 0.0f},
        QueryCase{"scale_truncates_steps", {kScaled22}, {{0, 0, 22, 7.9f, 0}}, 0, true, 0.35f},
        QueryCase{"scale_capped_by_fact", {kScaled22}, {{0, 0, 22, 7.9f, 5}}, 0, true, 0.25f},
        QueryCase{"negative_scale_truncates_toward_zero", {kScaled22}, {{0, 0, 22, -2.5f, 0}}, 0, true, -0.1f},
        QueryCase{"scale_facts_add_cap_does_not_bind", {kScaled5By10}, {{0, 0, 5, 30, 0}, {0, 0, 5, 30, 40}}, 0, true, 6.0f},
        QueryCase{"cap_applies_to_running_total", {kScaled5By10}, {{0, 0, 5, 30, 0}, {0, 0, 5, 30, 4}}, 0, true, 4.0f},
        QueryCase{"scale_factor_zero_adds_nothing", {kScaleFactor0}, {{0, 0, 5, 30, 0}}, 0, true, 0.0f},
        QueryCase{"scaled_record_without_its_scale_fact", {kScaled22}, {{0, 0, 21, 5, 0}}, 0, true, 0.0f},
        QueryCase{"nan_scale_value_adds_no_steps", {kScaled22, kFlat5}, {{0, 0, 22, kNaN, 0}}, 0, true, 5.0f},
        QueryCase{"condition_fact_carries_the_scale", {kConditionAndScale}, {{6, 1, 7, 5, 0}}, 0, true, 2.0f},
        QueryCase{"scale_on_a_fact_of_another_id_is_ignored", {kConditionAndScale}, {{6, 1, 0, 0, 0}, {0, 0, 7, 5, 0}}, 0, true, 0.0f},
        // The steps are counted in float, the fields' type: 0.7f / 0.1f is 7 there (6 in double).
        QueryCase{"fractional_scale_steps_in_float", {ModifierRecord(20, 1, 0, 0, 0, 0, 0, 5, 0.1f)}, {{0, 0, 5, 0.7f, 0}}, 0, true, 7.0f},
        QueryCase{"percent_scaled_with_base", {ModifierRecord(20, 0, 10, 0, 0, 0, 0, 3, 1.0f)}, {{0, 0, 3, 2, 0}}, 100, false, 120.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Facts live for one query only, whatever its key and whether or not it finds a record. Each part
// pushes the same passing fact again, because the call before it has used the last one up.
TEST_F(RunModifiersTest, EveryQueryConsumesTheFacts) {
  RunModifiers::AddModifier(ModifierRecord(20, 1, 0, 0, 6, 3.0f, 2));
  RunModifiers::PushCondition(6, 4, 0, 0, 0);
  EXPECT_EQ(RunModifiers::GetModifiedStat(0, 99, true), 0.0f);  // a query of another key still empties them
  // The record of key 20 would give 1 if the fact were still there; 0 shows that the query of key
  // 99 took it.
  EXPECT_EQ(RunModifiers::GetModifiedStat(0, 20, true), 0.0f);
  RunModifiers::PushCondition(6, 4, 0, 0, 0);
  // The switch query answers with a default record when nothing matches, and it empties the facts
  // even then.
  EXPECT_EQ(RunModifiers::FindActiveModifier(99), ModifierRecord{});
  EXPECT_EQ(RunModifiers::fact_count, 0);
  RunModifiers::PushCondition(6, 4, 0, 0, 0);
  (void)RunModifiers::DoubleIfAmplified(ModifierRecord(3, 1, 1));
  // The doubling looks for an active key 101 through a query of its own, so it costs the caller
  // its facts although no such record exists here.
  EXPECT_EQ(RunModifiers::fact_count, 0);
  RunModifiers::PushCondition(6, 4, 0, 0, 0);
  (void)RunModifiers::FindModifierRecord(ModifierRecord(20, 0, 0));  // a look-up, not a query
  // The plain look-up leaves the fact in place, so it may stand between a push and the query the
  // fact is meant for.
  EXPECT_EQ(RunModifiers::fact_count, 1);
}

// A getter that itself queries (the amplified check, a nested stat) empties the facts pushed for an
// outer query. Callers compute the inner value first; these two shapes show both orders.
TEST_F(RunModifiersTest, NestedQueryMustRunBeforeTheOuterPushes) {
  // The three records have keys of their own, so each wrong result below comes from a lost fact
  // and not from another modifier.
  RunModifiers::AddModifier(ModifierRecord(101, 1, 0));                         // amplify in force
  RunModifiers::AddModifier(ModifierRecord(3, 0.05f, 0, 0, 0, 0, 0, 22, 1.0f));  // damage per step
  RunModifiers::AddModifier(ModifierRecord(65, 0.01f, 0, 0, 0, 0, 0, 30, 1.0f));  // no-hit streak per step

  // Damage value of the stats panel: inner doubling between push and query loses the fact.
  RunModifiers::PushCondition(0, 0, 22, 10, 0);
  // The fact for scale 22 has been pushed already; the query inside the doubling consumes it here,
  // before the damage query can read it.
  const ModifierRecord doubled_late = RunModifiers::DoubleIfAmplified(ModifierRecord(3, 0, 10));
  const float damage_wrong = RunModifiers::GetModifiedStat(0, 3, false);
  // The inner value is right in both orders, 10 doubled to 20. Only the outer query suffers, which
  // makes the mistake easy to miss.
  EXPECT_EQ(doubled_late.percent_value, 20.0f);
  EXPECT_FLOAT_EQ(damage_wrong, 0.0f);
  const ModifierRecord doubled = RunModifiers::DoubleIfAmplified(ModifierRecord(3, 0, 10));
  RunModifiers::PushCondition(0, 0, 22, 10, 0);
  // Pushed directly before its query, the fact counts in full: 10 steps x 0.05 = 0.5.
  EXPECT_FLOAT_EQ(RunModifiers::GetModifiedStat(0, 3, false), 0.5f);
  EXPECT_EQ(doubled.percent_value, 20.0f);

  // No-hit streak bonus: the streak scale is pushed after the inner stat it depends on.
  RunModifiers::PushCondition(0, 0, 30, 4, 0);
  // A query of key 12, which has no record here, is enough to drop the streak fact pushed before
  // it.
  const float window_late = RunModifiers::GetModifiedStat(2.5f, 12, true);
  EXPECT_FLOAT_EQ(RunModifiers::GetModifiedStat(0, 65, true), 0.0f);
  const float window = RunModifiers::GetModifiedStat(2.5f, 12, true);
  RunModifiers::PushCondition(0, 0, 30, 4, 0);
  // Now the fact survives: 4 steps x 0.01 = 0.04.
  EXPECT_FLOAT_EQ(RunModifiers::GetModifiedStat(0, 65, true), 0.04f);
  // The inner stat is the same either way, so callers can move it ahead of the push without
  // changing its value.
  EXPECT_EQ(window, window_late);
}

// The switch query returns a whole record rather than a sum; a stat_key of 0 means that none is
// active. It consumes the facts like the other queries, so they are pushed anew before each
// expectation.
TEST_F(RunModifiersTest, SwitchQueryNeedsAnExactFactValueAndIgnoresTheComparison) {
  RunModifiers::AddModifier(ModifierRecord(50, 0, 0, 0, 4, 2.0f, 1));  // condition 4, Less than 2
  EXPECT_EQ(RunModifiers::FindActiveModifier(50).stat_key, 0);
  RunModifiers::PushCondition(4, 1.0f, 0, 0, 0);  // passes Less, but is not the threshold
  EXPECT_EQ(RunModifiers::FindActiveModifier(50).stat_key, 0);
  // A fact of another id that happens to hold the threshold value comes first; it must neither
  // activate the record nor hide the matching fact behind it.
  RunModifiers::PushCondition(3, 2.0f, 0, 0, 0);
  RunModifiers::PushCondition(4, 2.0f, 0, 0, 0);
  EXPECT_EQ(RunModifiers::FindActiveModifier(50), ModifierRecord(50, 0, 0, 0, 4, 2.0f, 1));

  // Without a condition the record is active with no facts at all, and its percent value comes
  // back as stored instead of being multiplied by steps of scale 9.
  RunModifiers::AddModifier(ModifierRecord(51, 3, 7, 0, 0, 0, 0, 9, 1.0f));  // scale fields are ignored
  EXPECT_EQ(RunModifiers::FindActiveModifier(51).percent_value, 7.0f);
}

TEST_F(RunModifiersTest, AmplifyDoublesPositiveValuesOfAmplifiableKeysOnly) {
  // Without a record of key 101 the input comes back unchanged, even for an amplifiable key.
  EXPECT_EQ(RunModifiers::DoubleIfAmplified(ModifierRecord(13, 0.5f, -20)), ModifierRecord(13, 0.5f, -20));
  // The record's own values are 0: its presence turns the doubling on, not an amount.
  RunModifiers::AddModifier(ModifierRecord(101, 0, 0));
  // The sign is judged for each value separately: the flat 0.5 becomes 1, while the penalty of -20
  // stays as it is.
  EXPECT_EQ(RunModifiers::DoubleIfAmplified(ModifierRecord(13, 0.5f, -20)), ModifierRecord(13, 1.0f, -20));
  EXPECT_EQ(RunModifiers::DoubleIfAmplified(ModifierRecord(4, 0.5f, 20)), ModifierRecord(4, 0.5f, 20));
  // Runs through the whole key range so that the doubling and the predicate cannot drift apart for
  // any key.
  for (int key = 0; key < kModifierKeyCount; ++key) {
    const bool amplified = RunModifiers::DoubleIfAmplified(ModifierRecord(key, 1, 0)).flat_value == 2.0f;
    EXPECT_EQ(amplified, RunModifiers::IsAmplifiableKey(key)) << key;
  }
  int count = 0;
  for (int key = 0; key < kModifierKeyCount; ++key) count += RunModifiers::IsAmplifiableKey(key);
  // Pins the size of the key set. The loop above only proves agreement, and would also pass if a
  // key were dropped from both sides at once.
  EXPECT_EQ(count, 18);
}

// Builds one source of each kind from JSON: entry 4 of the stat effect table, weighted by an item
// level, and constellation 2, counted while it is switched on.
class PreviewTest : public RunModifiersTest {
 protected:
  template <class T>
  engine::Ref<T> Load(const std::string& json) {
    engine::detail::ContentBuild build = engine::detail::BuildText(json, "tables/test.json", "asset");
    // A build error is reported with its first message, so a typing mistake in the JSON shows up
    // here and not as a wrong sum later.
    EXPECT_TRUE(build.ok()) << (build.errors.empty() ? "" : build.errors.front());
    return build.asset.As<T>();
  }
  void SetUp() override {
    RunModifiersTest::SetUp();
    // Has to follow the base SetUp, which would otherwise prepare the registry again after it was
    // removed.
    RunModifiers::DestroyCurrent();  // the preview works without a registry
    GameState::stat_effect_table = Load<StatEffectTable>(R"({"asset": "StatEffectTable", "fields": {"map": {"pairs": [
        {"key": 4, "value": {"stat_key": 110, "flat_value": 5}}]}}})");
    // The second modifier shares key 110 but has sub_key 1. If it were counted, the expected 0.05
    // would become 0.06.
    GameState::constellation_table = Load<ConstellationTable>(R"({"asset": "ConstellationTable", "fields": {"map": {"pairs": [
        {"key": 2, "value": {"modifiers": [{"stat_key": 110, "flat_value": 5}, {"stat_key": 110, "flat_value": 1, "sub_key": 1},
                                            {"stat_key": 3, "percent_value": 20}]}}]}}})");
    GameState::constellations_active[2] = true;
    // Levels are indexed by the key of the stat effect table, so the list must reach past index 4.
    GameState::stats.item_levels = std::vector<int>(12, 0);
    GameState::stats.item_levels[4] = 3;
  }
  void TearDown() override {
    // The tables are static state and would leak into later tests; they are dropped before the
    // base class tears down its part.
    GameState::constellation_table = {};
    GameState::stat_effect_table = {};
    RunModifiersTest::TearDown();
  }
};

TEST_F(PreviewTest, SumsMatchingOwnedSourcesByKeyKindAndVariant) {
  const ModifierRecord key110(110, 0, 0);
  GameState::stats.game_variant = 0;
  // Item level 3 is set already, yet the stat effect adds nothing in variant 0. The
  // constellation's flat 5 counts as 5 / 100.
  EXPECT_FLOAT_EQ(RunModifiers::PreviewModifierSum(key110, false), 0.05f);  // constellation only, as a fraction
  EXPECT_FLOAT_EQ(RunModifiers::PreviewModifierSum(ModifierRecord(3, 0, 0), false), 0.2f);
  GameState::stats.game_variant = 1;
  // The two sources use different units: 5 / 100 from the constellation plus 5 x 3 from the stat
  // effect gives 15.05.
  EXPECT_FLOAT_EQ(RunModifiers::PreviewModifierSum(key110, false), 0.05f + 15.0f);  // upgrade: absolute, x level 3
  EXPECT_FLOAT_EQ(RunModifiers::PreviewModifierSum(key110, true), 0.0f);
  GameState::constellations_active[2] = false;
  // With the constellation switched off only 5 x 3 is left, so ownership is read at each call.
  EXPECT_FLOAT_EQ(RunModifiers::PreviewModifierSum(key110, false), 15.0f);
}

}  // namespace
}  // namespace game
