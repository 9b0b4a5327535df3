// The per-frame side of the statuses: rates and damage over time becoming health loss, every
// status timer counted down and ended its own way, the flash, the exposure, the field-wide
// pulse, boss kill and kill-all timer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "src/enemies/enemy_hitbox.h"
#include "src/scene/status_icon_holder.h"
#include "tests/src/enemies/simulation_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;
using testing::SimulationTest;

// A Step here is one frame of 1/60 s, about 0.0167 s. The cases below rely on it: 61 steps pass
// one second by a single frame, and a timer of 0.01 s runs out within one step.
class StatusUpkeepTest : public SimulationTest {};

// One row of the loss table. Stacks count in whole numbers: 10 per tick at 3.7 stacks is expected
// to cost 10 * 3 = 30 a second, not 37. The rate's loss stays out of the player's damage total, so
// that row expects 0 dealt.
struct LossCase {
  const char* name;
  float rate;      // continuous damage per second
  float per_tick;  // damage over time per tick
  float stacks;
  float loss_per_second;
  double dealt_after_one_second;  // the damage-over-time tick adds to the player's damage total
};

class ContinuousLossTest : public StatusUpkeepTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(ContinuousLossTest, RatesAndDamageOverTimeTakeHealthEveryFrame) {
  const LossCase& c = GetParam();
  Ref<Enemy> e = StillEnemy();
  e->health = e->max_health = 1000;
  e->continuous_damage_rate = c.rate;
  e->dot_per_tick = c.per_tick;
  e->dot_stacks = c.stacks;
  // Five seconds outlast the 61 frames, so the damage over time cannot end in the middle of the
  // measurement.
  e->dot_remaining = 5;
  Step(61);
  // Health falls each frame, not once per tick: at 50 a second, 61 frames take 50 * 61 / 60 =
  // 50.83 and leave about 949.17.
  EXPECT_NEAR(e->health, 1000 - c.loss_per_second * 61 / 60.0f, 0.05f);
  // The tick takes the whole time since the last one, a frame over the second at most.
  EXPECT_NEAR(PlayerController::damage_dealt_total, c.dealt_after_one_second, 0.6);
  if (c.rate > 0) {
    EXPECT_LT(e->rate_tick, 0.1f) << "the rate ticks a number every 0.1 s";
  }
}

// The last row keeps a tick damage of 10 but no stacks, which shows that stacks multiply the
// damage and zero of them cancel it.
INSTANTIATE_TEST_SUITE_P(Table, ContinuousLossTest,
                         ::testing::Values(LossCase{"Rate", 50, 0, 0, 50, 0},
                                           LossCase{"DamageOverTime", 0, 10, 3.7f, 30, 30},
                                           LossCase{"NoStacksNoDamage", 0, 10, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusUpkeepTest, ImmobilisedEnemiesAreCountedInEveryFrameIncludingTheLast) {
  Ref<Enemy> e = StillEnemy();
  // One and a half frames: the first step leaves half a frame, the second runs the timer out at
  // exactly 0, and the third finds nothing. The count must therefore include an enemy that enters
  // the frame immobilised, even if it is free by the end.
  e->immobilize_remaining = 1.5f / 60.0f;
  Step();
  EXPECT_FLOAT_EQ(enemies->immobilized_count, 1);
  Step();
  EXPECT_FLOAT_EQ(enemies->immobilized_count, 1) << "the frame in which it ends";
  EXPECT_FLOAT_EQ(e->immobilize_remaining, 0);
  Step();
  EXPECT_FLOAT_EQ(enemies->immobilized_count, 0);
}

// The slow is chill_slow_max times chill_time over chill_period, here 0.6 * 2 / 4 = 0.3.
TEST_F(StatusUpkeepTest, ChillSlowsByItsShareOfThePeriodAndAHitFrameKeepsItsTime) {
  Ref<Enemy> e = StillEnemy();
  enemies->chill_period = 4;
  e->chill_slow_max = 0.6f;
  e->chill_time = 2;
  // A set flag means a hit has already handled the chill time in this frame, so the upkeep must
  // leave the time alone and only clear the flag. Without a new hit, the next step counts down.
  e->chill_counted = true;
  Step();
  EXPECT_FLOAT_EQ(e->chill_time, 2) << "advanced by this frame's hit already";
  EXPECT_FLOAT_EQ(e->chill_slow, 0.3f);
  EXPECT_FALSE(e->chill_counted) << "the next frame's hit counts again";
  Step();
  // One frame less of chill gives 0.6 * 1.9833 / 4 = 0.2975, just inside the tolerance of 0.003.
  EXPECT_NEAR(e->chill_slow, 0.3f, 0.003f);
  EXPECT_LT(e->chill_time, 2);
}

// One status timer that is about to end: arm sets up the enemy, a single frame runs, and check
// looks at what the ending left behind.
struct EndCase {
  const char* name;
  std::function<void(Enemy&)> arm;
  std::function<void(Enemy&)> check;
};

class TimerEndTest : public StatusUpkeepTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TimerEndTest, EachTimerEndsInItsOwnWay) {
  Ref<Enemy> e = StillEnemy();
  auto icons = MakeWith<StatusIconHolder>("icons");
  // Seven icons give the indices 0 to 6; the slow case uses the last one, so fewer would put it
  // out of range.
  for (int i = 0; i < 7; ++i) {
    auto icon = MakeObject("icon" + std::to_string(i), icons->transform());
    icons->icons.push_back(icon);
  }
  // The holder has to be attached before arm runs, because some cases show an icon there.
  e->status_icons = icons;
  GetParam().arm(*e);
  Step();
  GetParam().check(*e);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimerEndTest,
    ::testing::Values(
        EndCase{"Vulnerable",
                [](Enemy& e) {
                  e.vulnerable_remaining = 0.01f;
                  e.ShowStatusIcon(2);
                },
                [](Enemy& e) {
                  EXPECT_FLOAT_EQ(e.vulnerable_remaining, 0);
                  EXPECT_FALSE(e.status_icons->icons[2]->active_self());
                }},
        EndCase{"Slow",
                [](Enemy& e) {
                  e.slow_remaining = 0.01f;
                  // The fraction has to be cleared along with the timer, or the enemy would stay
                  // slowed after the status ended.
                  e.slow_fraction = 0.4f;
                  e.ShowStatusIcon(6);
                },
                [](Enemy& e) {
                  EXPECT_FLOAT_EQ(e.slow_fraction, 0);
                  EXPECT_FALSE(e.status_icons->icons[6]->active_self());
                }},
        EndCase{"Resize",
                [](Enemy& e) {
                  e.base_scale = Vector3{1, 1, 1};
                  e.ApplyResize();
                  // Written after ApplyResize so that this short time is the one that counts,
                  // whatever the call does to the timer. The end must bring back base_scale and
                  // the speed that GetMoveSpeed gives.
                  e.resize_remaining = 0.01f;
                },
                [](Enemy& e) {
                  EXPECT_EQ(e.root->local_scale(), (Vector3{1, 1, 1}));
                  EXPECT_FLOAT_EQ(e.move_speed, e.GetMoveSpeed());
                }},
        EndCase{"Stacks",
                [](Enemy& e) {
                  e.stack_timer = 0.01f;
                  e.stack_hits = 4;
                },
                [](Enemy& e) { EXPECT_FLOAT_EQ(e.stack_hits, 0); }},
        EndCase{"SpeedRampRunsWithoutATimer",
                [](Enemy& e) {
                  // No timer is armed; the ramp adds its rate times the frame time, 1 + 6 / 60 =
                  // 1.1, still well below the maximum of 5.
                  e.move_speed = 1;
                  e.speed_ramp_max = 5;
                  e.speed_ramp_rate = 6;
                },
                [](Enemy& e) { EXPECT_FLOAT_EQ(e.move_speed, 1.1f); }},
        EndCase{"HitFlashHoldsThenFlashes",
                [](Enemy& e) { e.flash_timer = 0.01f; },
                [](Enemy& e) {
                  // The end of flash_timer is not the end of the flash: it starts a hold of 0.08 s
                  // at full tint.
                  EXPECT_FLOAT_EQ(e.flash_hold_timer, 0.08f);
                  EXPECT_FLOAT_EQ(e.flash_amount, 1.0f);
                }},
        EndCase{"ExecuteCooldownHasNoFloor", [](Enemy& e) { e.execute_cooldown = 0.01f; },
                [](Enemy& e) { EXPECT_LT(e.execute_cooldown, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusUpkeepTest, TheFlashFadesToNothingAndToHalfWhileTheEnemyBurns) {
  Ref<Enemy> plain = StillEnemy({-2, 0, 10});
  Ref<Enemy> burning = StillEnemy({2, 0, 10});
  plain->flash_amount = 1;
  burning->flash_amount = 1;
  // The burn lasts longer than the half second measured, so the tint's floor of 0.5 applies
  // throughout.
  burning->dot_remaining = 5;
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(plain->flash_amount, 0) << "no burn: the tint goes back to none";
  EXPECT_FLOAT_EQ(burning->flash_amount, 0.5f);
}

TEST_F(StatusUpkeepTest, ALongExposureKillsOrdinaryEnemiesAndNeverEndsForABoss) {
  player->long_exposure = true;
  Ref<Enemy> ordinary = StillEnemy({-2, 0, 10});
  Ref<Enemy> boss = StillEnemy({2, 0, 10}, kKind, Enemy::kBossTier);
  // Both get the same half second, so only the tier can explain the different outcomes.
  ordinary->exposed_remaining = 0.5f;
  boss->exposed_remaining = 0.5f;
  Seconds(1);
  EXPECT_FALSE(ordinary->is_alive);
  EXPECT_TRUE(boss->is_alive);
  // The boss's timer is held rather than restarted: after a full second it still shows the value
  // it was given.
  EXPECT_FLOAT_EQ(boss->exposed_remaining, 0.5f);
  player->long_exposure = false;
  Seconds(1);
  EXPECT_FLOAT_EQ(boss->exposed_remaining, 0);
  EXPECT_TRUE(boss->is_alive) << "without the long exposure it only ends";
}

TEST_F(StatusUpkeepTest, TheKillAllTimerDrawsDeathsWithinTheTimeLeftButSparesKindZero) {
  Ref<Enemy> ordinary = StillEnemy({-2, 0, 10});
  // The 0 replaces the usual kind, and kind zero is what the timer passes over.
  Ref<Enemy> spared = StillEnemy({2, 0, 10}, 0);
  enemies->kill_all_timer = 9.5f;
  Step();
  // One frame only draws a delay between 0 and the time left; the death itself follows when that
  // delay has run out.
  EXPECT_GT(ordinary->death_delay, 0);
  EXPECT_LT(ordinary->death_delay, 9.5f);
  EXPECT_FLOAT_EQ(spared->death_delay, 0);
  // 600 frames are ten seconds, longer than any delay drawn from 9.5, so the wait cannot stop too
  // early.
  ASSERT_TRUE(StepUntil(600, [&] { return !ordinary->is_alive; }));
  EXPECT_TRUE(spared->is_alive);
}

TEST_F(StatusUpkeepTest, ThePulseHitsEveryEnemyTheFrameAfterItIsDueAndTheBossKillTakesOneBoss) {
  Ref<Enemy> a = StillEnemy({-2, 0, 10});
  Ref<Enemy> boss = StillEnemy({2, 0, 10}, kKind, Enemy::kBossTier);
  a->health = a->max_health = 100;
  enemies->pulse_remaining = 1;
  // Starting at the full interval makes the pulse due in the very first frame. That frame only
  // raises pulse_now; the next one deals the 10 damage and lowers it again.
  enemies->pulse_elapsed = enemies->pulse_interval;
  Step();
  EXPECT_TRUE(enemies->pulse_now);
  EXPECT_FLOAT_EQ(a->health, 100) << "it fires in the next frame";
  Step();
  EXPECT_FLOAT_EQ(a->health, 90);
  EXPECT_FALSE(enemies->pulse_now);
  // Two frames are granted, but the kill uses up the request: the counter reads 0 after one step,
  // not 1.
  enemies->boss_kill_frames = 2;
  Step();
  EXPECT_FALSE(boss->is_alive);
  EXPECT_TRUE(a->is_alive);
  EXPECT_EQ(enemies->boss_kill_frames, 0);
}

}  // namespace
}  // namespace game
