// The seal objective of the survival arenas with its charge shrines, on stage 1 of the default
// content, driven by the arena spawner's loop clock: the seals' times, their bonuses, three lit seals
// and the final shrine that ends the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "src/arena/charge_shrine.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_points.h"
#include "src/arena/seal_objective.h"
#include "src/arena/triggered_bounce_mover.h"
#include "src/core/ids.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/profile/unlock_registry.h"
#include "src/run/run_modifiers.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Vector3;

class SealObjectiveTest : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    ASSERT_TRUE(LoadArena("stage_01"));
    spawner->spawn_timer = -1e9f;  // the arena's crowd is not what this is about
    player->item_invuln_timer = 1e9f;
    objective = GameState::level_points->mode_effect_object;
    ASSERT_TRUE(objective);
    ASSERT_EQ(objective->seals.size(), 3u);
  }

  // Plays the game's frames from just before the run time t, so the spawner's clock crosses it.
  void PlayAcross(double t) {
    player->run_time = t - 0.05;
    Step(10);
  }
  // The player stands by the shrine for the seconds, in tenth-second frames.
  void HoldAt(const ChargeShrine& shrine, float seconds) {
    player->transform()->set_position(shrine.transform()->position() + Vector3{2, kStandHeight, 0});
    Step(static_cast<int>(seconds * 10) + 1, 0.1f);
  }
  // Stands by the shrine until it lights (at most a minute).
  void HoldUntilLit(const ChargeShrine& shrine) {
    player->transform()->set_position(shrine.transform()->position() + Vector3{2, kStandHeight, 0});
    for (int i = 0; i < 600 && shrine.shrine_state == 0; ++i) Step(1, 0.1f);
  }
  void WalkAway() { player->transform()->set_position({0, kStandHeight, -20}); }
  bool Shown(const ChargeShrine& s) const { return s.game_object()->active_self(); }

  engine::Ref<SealObjective> objective;
};

TEST_F(SealObjectiveTest, SealsAppearAtTheirTimesAndTheFinalShrineAtTheLastOne) {
  for (const auto& seal : objective->seals) EXPECT_FALSE(Shown(*seal)) << "hidden from the scene's start";
  ChargeShrine& final_shrine = *objective->final_object->game_object()->GetComponent<ChargeShrine>();
  EXPECT_FALSE(Shown(final_shrine));
  const double times[] = {300, 600, 900};
  for (int i = 0; i < 3; ++i) {
    player->run_time = times[i] - 1.0;
    Step(5);
    EXPECT_FALSE(Shown(*objective->seals[static_cast<std::size_t>(i)])) << "before " << times[i];
    PlayAcross(times[i]);
    EXPECT_TRUE(Shown(*objective->seals[static_cast<std::size_t>(i)])) << "at " << times[i];
    EXPECT_EQ(objective->revealed_count, i + 1);
  }
  PlayAcross(1800);
  for (const auto& seal : objective->seals) EXPECT_FALSE(Shown(*seal)) << "the final phase takes the seals away";
  EXPECT_TRUE(Shown(final_shrine));
}

TEST_F(SealObjectiveTest, ACrossingNeedsThePreviousTimeBelowTheMark) {
  struct Case {
    float time, previous;
    int revealed;
  };
  const Case cases[] = {{300.0f, 300.0f, 0}, {300.0f, 299.99f, 1}, {299.99f, 299.9f, 0}, {600.5f, 599.0f, 1}};
  for (const Case& c : cases) {
    objective->revealed_count = 0;
    objective->Schedule(c.time, c.previous);
    EXPECT_EQ(objective->revealed_count, c.revealed) << c.time << " after " << c.previous;
  }
}

// Each bonus seal, charged for 30 s, gives its stat for 60 s of play; the stat is back afterwards
// and the seal can be charged again.
TEST_F(SealObjectiveTest, EachSealsBonusLastsSixtySeconds) {
  struct Case {
    int seal;
    int stat;
    float gain;  // what the bonus adds to the stat on a base of 100
  };
  const Case cases[] = {{0, kModDamage, 50.0f}, {1, kModMoveSpeed, 10.0f}, {2, kModSkillCooldown, -0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seal);
    const float without = RunModifiers::GetModifiedStat(100.0f, c.stat, true);
    const float with_bonus = without + c.gain;
    objective->RevealSeal(c.seal);
    ChargeShrine& seal = *objective->seals[static_cast<std::size_t>(c.seal)];
    EXPECT_EQ(seal.reward_kind, c.seal);
    HoldAt(seal, 29.5f);
    EXPECT_EQ(seal.shrine_state, 0) << "not before 30 s";
    EXPECT_EQ(objective->tracked_seal.get(), &seal) << "its charge fills the bar";
    HoldAt(seal, 1.0f);
    ASSERT_EQ(seal.shrine_state, 1);
    EXPECT_NEAR(RunModifiers::GetModifiedStat(100.0f, c.stat, true), with_bonus, 1e-3f);
    EXPECT_EQ(objective->lit_count, 1);
    WalkAway();
    Step(580, 0.1f);
    EXPECT_NEAR(RunModifiers::GetModifiedStat(100.0f, c.stat, true), with_bonus, 1e-3f) << "at 58 s";
    Step(30, 0.1f);
    EXPECT_NEAR(RunModifiers::GetModifiedStat(100.0f, c.stat, true), without, 1e-3f) << "after 60 s";
    EXPECT_EQ(seal.shrine_state, 0);
    EXPECT_EQ(seal.charge, 0.0f);
    EXPECT_EQ(objective->lit_count, 0) << "unlit again";
  }
}

// Two shrines of one bonus kind, lit seconds apart, each count down their own gauge: the first
// one's end takes away its gauge and its share of the stat, and leaves the other's.
TEST_F(SealObjectiveTest, TwoShrinesOfOneKindEachShowTheirOwnGauge) {
  const float damage = RunModifiers::GetModifiedStat(100.0f, kModDamage, true);
  ChargeShrine& first = *objective->seals[0];
  ChargeShrine& second = *objective->seals[1];
  second.reward_kind = first.reward_kind;
  objective->RevealSeal(0);
  objective->RevealSeal(1);
  HoldAt(second, 25.0f);
  HoldUntilLit(first);
  HoldUntilLit(second);
  ASSERT_EQ(first.shrine_state + second.shrine_state, 2);
  const int icon = first.gauge_icon;
  ASSERT_EQ(second.gauge_icon, icon);
  const HudGaugeBar& bar = *player->hud->gaugeBar;
  auto shown = [&] {
    std::vector<float> values;
    for (const auto& [key, gauge] : bar.mainGauges)
      if (gauge && gauge->iconId == icon && gauge->game_object()->active_self()) values.push_back(gauge->value);
    std::sort(values.begin(), values.end());
    return values;
  };
  WalkAway();
  Step(10, 0.1f);
  std::vector<float> values = shown();
  ASSERT_EQ(values.size(), 2u) << "a gauge for each shrine";
  EXPECT_NEAR(values[1] - values[0], second.bonus_time_left - first.bonus_time_left, 0.15f);
  EXPECT_GT(second.bonus_time_left - first.bonus_time_left, 4.0f);
  EXPECT_NEAR(RunModifiers::GetModifiedStat(100.0f, kModDamage, true), damage + 100.0f, 1e-3f);
  for (int i = 0; i < 700 && first.shrine_state == 1; ++i) Step(1, 0.1f);
  ASSERT_EQ(first.shrine_state, 0);
  ASSERT_EQ(second.shrine_state, 1);
  Step(2, 0.1f);
  values = shown();
  ASSERT_EQ(values.size(), 1u) << "the first shrine's gauge went with its bonus";
  EXPECT_NEAR(values[0], second.bonus_time_left, 0.15f);
  EXPECT_NEAR(RunModifiers::GetModifiedStat(100.0f, kModDamage, true), damage + 50.0f, 1e-3f);
}

TEST_F(SealObjectiveTest, AwayFromTheShrineItsChargeDrainsSlowly) {
  objective->RevealSeal(0);
  ChargeShrine& seal = *objective->seals[0];
  HoldAt(seal, 29.0f);
  WalkAway();
  Step(100, 0.1f);  // ten seconds away lose one second of charge
  EXPECT_NEAR(seal.charge, 28.0f, 0.15f);
  HoldAt(seal, 2.2f);
  EXPECT_EQ(seal.shrine_state, 1) << "it resumes from where it was";
}

TEST_F(SealObjectiveTest, ThreeLitSealsRaiseTheMonumentHoldTheirBonusesAndGrantTheUnlock) {
  const float damage = RunModifiers::GetModifiedStat(100.0f, kModDamage, true);
  for (double t : SealObjective::kRevealTimes) PlayAcross(t);
  ASSERT_TRUE(objective->mover);
  TriggeredBounceMover& mover = *objective->mover;
  // Each seal charged most of the way first, so that all three are lit within one bonus' minute.
  for (const auto& seal : objective->seals) HoldAt(*seal, 25.0f);
  HoldUntilLit(*objective->seals[0]);
  HoldUntilLit(*objective->seals[1]);
  EXPECT_FALSE(UnlockRegistry::IsUnlocked(kUnlockThreeSealsLit));
  EXPECT_EQ(mover.state, TriggeredBounceMover::kWaiting);
  HoldUntilLit(*objective->seals[2]);
  EXPECT_EQ(objective->lit_count, 3);
  EXPECT_TRUE(UnlockRegistry::IsUnlocked(kUnlockThreeSealsLit));
  // The monument rises out of the floor over the next seconds and stays up.
  Step(60, 0.1f);
  EXPECT_EQ(mover.state, TriggeredBounceMover::kFinished);
  EXPECT_NEAR((mover.moved->position() - mover.to_point->position()).magnitude(), 0.0f, 1e-3f);
  // The running bonuses no longer count down: a minute and more later they are still in force.
  WalkAway();
  Step(900, 0.1f);
  for (const auto& seal : objective->seals) {
    EXPECT_EQ(seal->shrine_state, 1);
    EXPECT_EQ(seal->bonus_time_left, -1.0f);
  }
  EXPECT_NEAR(RunModifiers::GetModifiedStat(100.0f, kModDamage, true), damage + 50.0f, 1e-3f);
  // A fourth lighting (a seal lit again) repeats the three-lit steps; unlighting leaves them.
  objective->OnSealUnlit(0);
  EXPECT_EQ(objective->lit_count, 2);
  objective->seals[1]->bonus_time_left = 5.0f;
  objective->OnSealLit(0);
  EXPECT_EQ(objective->seals[1]->bonus_time_left, -1.0f) << "finished again";
}

TEST_F(SealObjectiveTest, TheFinalShrineEndsTheStage) {
  PlayAcross(1800);
  ChargeShrine& final_shrine = *objective->final_object->game_object()->GetComponent<ChargeShrine>();
  ASSERT_EQ(final_shrine.reward_kind, ChargeShrine::kEventKind);
  GameManager& gm = *GameState::game_manager;
  HoldAt(final_shrine, 29.0f);
  EXPECT_FALSE(gm.objective_done);
  HoldAt(final_shrine, 2.0f);
  EXPECT_TRUE(gm.objective_done);
  EXPECT_GT(gm.victory_countdown, 0.0f);
  EXPECT_EQ(final_shrine.shrine_state, 1) << "an event shrine stays in its active look";
}

}  // namespace
}  // namespace game
