// The effects with a clock of their own: periodic actions, stacking records and the loadout cycle.
#include <gtest/gtest.h>

#include "src/run/loadout_cycle_effect.h"
#include "src/run/periodic_effect.h"
#include "src/run/stacking_records_effect.h"
#include "tests/src/run/run_fixture.h"
#include "tests/src/run/scene_host.h"

namespace game {
namespace {

using testing::RunModifiersTest;
using testing::SceneHost;

// Runs effects that keep their own clock by delivering PlayerTick events by hand. A test fills in
// an authored effect, registers it, and calls Frames, where n frames stand for n times 0.25 s.
// Results are read from the calls SceneHost collected, or from the records and timed modifiers in
// the registry. An event_id of 12 is what ties an effect to the tick.
constexpr float kDt = 0.25f;

class ClockedEffectTest : public RunModifiersTest {
 protected:
  void SetUp() override {
    RunModifiersTest::SetUp();
    // The host pointer refers to a member of this fixture. The base TearDown sets it back to null
    // before that member is destroyed.
    RunModifiers::host = &scene;
    // Quarter seconds add up exactly in a float, so a clock can meet its period without rounding
    // error.
    Step(1, kDt);  // the frame time every trigger below counts
  }
  // Delivers the per-frame event n times.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) RunModifiers::NotifyModifierOwners(RunEvent::PlayerTick);
  }
  int Count(const std::string& call) const { return static_cast<int>(std::count(scene.calls.begin(), scene.calls.end(), call)); }
  // Gives the percent of the first live record with key 3, or 0 when there is none. The scan stops
  // at record_count because slots beyond it may still hold deleted records.
  static float Percent3() {
    for (int i = 0; i < RunModifiers::record_count; ++i)
      if (Reg().records[static_cast<std::size_t>(i)].stat_key == 3) return Reg().records[static_cast<std::size_t>(i)].percent_value;
    return 0.0f;
  }
  SceneHost scene;
};

TEST_F(ClockedEffectTest, ImmobiliseComesSoonerWithEachTrait12Weapon) {
  PeriodicEffect e;
  e.type = PeriodicEffectType::Immobilise;
  e.period = 10;
  scene.traits = 3;
  // Each trait takes one second off: 10 - 3 = 7.
  EXPECT_EQ(e.GetPeriod(), 7.0f);
  scene.traits = 12;
  // 10 - 12 would be negative, so the period is held at 1.
  EXPECT_EQ(e.GetPeriod(), 1.0f);
  e.type = PeriodicEffectType::Blast;
  EXPECT_EQ(e.GetPeriod(), 10.0f) << "only type 0 counts the traits";
}

TEST_F(ClockedEffectTest, ActsOnceAPeriodFromItsInitialTimeAndShowsItsGauge) {
  PeriodicEffect authored;
  authored.type = PeriodicEffectType::Blast;
  authored.period = 2;
  authored.initial_elapsed = 1;
  authored.event_id = 12;
  RunModifiers::RegisterOwner(&authored);
  Frames(3);
  EXPECT_EQ(Count("periodic action"), 0);
  Frames(1);  // 1 + 4 x 0.25 = 2
  EXPECT_EQ(Count("periodic action"), 1);
  // Eight frames are 2 s, exactly one more period. The clock therefore restarts from 0 after an
  // action; restarting from initial_elapsed would have produced two more actions here.
  Frames(8);
  EXPECT_EQ(Count("periodic action"), 2);
  // The gauge is the first thing the host hears about, and it already shows the initial second: 1
  // of 2.
  EXPECT_EQ(scene.calls.front(), "gauge 26 mode 3 1.000000/2.000000");
  EXPECT_FALSE(authored.started) << "the registry ran a copy";
}

TEST_F(ClockedEffectTest, ForcedHitIsAOneShot) {
  PeriodicEffect e;
  e.type = PeriodicEffectType::ForcedHit;
  e.period = 0.5f;
  e.event_id = 12;
  RunModifiers::RegisterOwner(&e);
  // Ten frames are 2.5 s, or five periods, yet there is one hit, and the effect has left the
  // registry afterwards.
  Frames(10);
  EXPECT_EQ(Count("forced hit"), 1);
  EXPECT_TRUE(Reg().owners.empty());
}

TEST_F(ClockedEffectTest, ExperienceHealWaitsFullForTheNextPickup) {
  PeriodicEffect e;
  e.type = PeriodicEffectType::ExperienceHeal;
  e.period = 1;
  e.event_id = 12;
  e.extra_event_ids = {22};
  RunModifiers::RegisterOwner(&e);
  RunModifiers::NotifyModifierOwners(RunEvent::ExperienceCollected);  // before the gauge is full: +0.1 s
  // The registry runs a copy, so the clock has to be read from the stored owner; e itself does not
  // advance.
  auto* copy = dynamic_cast<PeriodicEffect*>(Reg().owners[0]);
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->elapsed, 0.1f);
  Frames(4);  // full: 0.1 + 1.0 passes the period
  Frames(3);
  EXPECT_EQ(scene.healed, 0.0f);
  RunModifiers::NotifyModifierOwners(RunEvent::ExperienceCollected);
  EXPECT_EQ(scene.healed, 3.0f);
  // The heal used up the full gauge, so a pickup right after it does not heal again.
  RunModifiers::NotifyModifierOwners(RunEvent::ExperienceCollected);
  EXPECT_EQ(scene.healed, 3.0f);
}

struct StackCase {
  const char* name;
  bool repeating;
  int repeat_count;
  std::vector<float> percent_after_each_second;  // key-3 percent after each second of frames
};

class StackingTest : public ClockedEffectTest, public ::testing::WithParamInterface<StackCase> {};

// max_stacks 2 lets three stacks build; then they run out together, or one every period. The stacks
// merge into the run's own key-3 record, which already holds a stat upgrade's 9 %: that stays.
TEST_P(StackingTest, StacksBuildAndRunOut) {
  const StackCase& c = GetParam();
  RunModifiers::AddBuiltInModifiers();
  RunModifiers::AddModifier(ModifierRecord(3, 0.0f, 9.0f));
  StackingRecordsEffect e;
  e.records = {ModifierRecord(3, 0.0f, 5.0f)};
  e.max_stacks = 2;
  e.period = 2;
  e.repeating = c.repeating;
  e.repeat_count = c.repeat_count;
  e.event_id = 12;
  e.extra_event_ids = {13};
  RunModifiers::RegisterOwner(&e);
  Frames(1);
  for (int i = 0; i < 5; ++i) RunModifiers::NotifyModifierOwners(RunEvent::WeaponHit);
  // The upgrade's 9 plus three stacks of 5 make 24; the fourth and fifth hits add nothing.
  EXPECT_EQ(Percent3(), 24.0f);
  for (float expected : c.percent_after_each_second) {
    Frames(4);
    EXPECT_EQ(Percent3(), expected);
  }
}

// The first sample, one second in, is still 24 because the period is 2. Ending together, all 15
// points are gone by the second sample. Ending singly, 5 points go by samples two, four and six:
// 24 to 19, 14 and 9. Either way the upgrade's 9 is left.
INSTANTIATE_TEST_SUITE_P(Modes, StackingTest,
                         ::testing::Values(StackCase{"all_at_once", false, 0, {24.0f, 9.0f, 9.0f}},
                                           StackCase{"one_per_period", true, 0, {24.0f, 19.0f, 19.0f, 14.0f, 14.0f, 9.0f, 9.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockedEffectTest, LoadoutCycleAlternatesWithADamageBuffOnEachReturn) {
  LoadoutCycleEffect e;
  e.period = 1;
  e.damage_percent = 40;
  e.event_id = 12;
  RunModifiers::RegisterOwner(&e);
  Frames(1);
  EXPECT_EQ(RunModifiers::timed_count, 1) << "the first trigger buffs at once";
  Frames(3);
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"substitute"}));
  // This completes the second period. The first one ended with the substitute, this one ends with
  // the restore, and the return adds the second buff.
  Frames(4);
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"substitute", "restore"}));
  EXPECT_EQ(RunModifiers::timed_count, 2);
  // The first buff still holds slot 0, because Frames delivers events and does not call
  // TickTimedModifiers. The new buff lasts one period.
  const TimedModifier& buff = Reg().timed_modifiers[1];
  EXPECT_EQ(buff.record.stat_key, 3);
  EXPECT_EQ(buff.record.percent_value, 40.0f);
  EXPECT_EQ(buff.duration, 1.0f);
}

}  // namespace
}  // namespace game
