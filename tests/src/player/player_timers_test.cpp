// The player's status timers, per-second effects, end-of-run steps, level-ups, gold, score and
// shields.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "src/core/other_tables.h"
#include "src/profile/unlock_registry.h"
#include "src/run/character_stats.h"
#include "tests/src/player/player_run_fixture.h"

namespace game {
namespace {

using testing::PlayerRunTest;

class TimerTest : public PlayerRunTest {
 protected:
  void SetUp() override {
    PlayerRunTest::SetUp();
    // The started player and its screen objects are left in the fixture's members, which the tests
    // use directly.
    StartedPlayer();
  }
  void TearDown() override {
    UnlockRegistry::Reset();  // a test may have built it from the content's unlocks
    PlayerRunTest::TearDown();
  }
};

TEST_F(TimerTest, AHitInvulnerabilityShowsItsGaugeWhileItRuns) {
  player->hit_invuln_timer = 2.0f;
  player->TickSecondStatusGroup(1.0f);
  EXPECT_TRUE(GaugeShown(5));
  // Gauge 23 is put up by hand, so its disappearance below shows that the end of the timer hides
  // it along with gauge 5.
  hud->gaugeBar->SetGauge(23, 23, 5, 1, 1);
  // One second is left and 1.5 pass; the timer stops at 0 instead of going to -0.5.
  player->TickSecondStatusGroup(1.5f);
  EXPECT_EQ(player->hit_invuln_timer, 0.0f);
  EXPECT_FALSE(GaugeShown(5));
  EXPECT_FALSE(GaugeShown(23));
}

TEST_F(TimerTest, TimedModifiersExpireWithTheirGauge) {
  RunModifiers::AddTimedModifier(TimedModifier(ModifierRecord(37, 5, 0), 2.0f));
  const int icon = HudGaugeBar::GetGaugeIconIndex(37, 0);
  // With icon 0 the gauge checks below would not be about this modifier's own gauge.
  ASSERT_NE(icon, 0);
  EXPECT_TRUE(GaugeShown(icon));
  // 1.5 of the 2 seconds pass, so the modifier still adds its 5; the next whole second takes it
  // past its end and removes both value and gauge.
  player->TickTimedModifiers(1.5f);
  EXPECT_EQ(RunModifiers::GetModifiedStat(0, 37, true), 5.0f);
  player->TickTimedModifiers(1.0f);
  EXPECT_EQ(RunModifiers::GetModifiedStat(0, 37, true), 0.0f);
  EXPECT_FALSE(GaugeShown(icon));
}

TEST_F(TimerTest, Stat92GrowsTheDamageEveryPeriod) {
  RunModifiers::AddModifier(ModifierRecord(92, 10, 0));
  for (int i = 0; i < 40; ++i) player->TickSecondStatusGroup(0.5f);  // 20 s of game time
  // Stat 3 is read on a base of 100, so 104 means a gain of 4 percent over the 20 seconds.
  EXPECT_FLOAT_EQ(RunModifiers::GetModifiedStat(100, 3, true), 104.0f);
}

TEST_F(TimerTest, TheStat99DrainWaitsForAMinuteOfRunTime) {
  RunModifiers::AddModifier(ModifierRecord(99, 10, 0));
  // The run time is compared in whole seconds: 60.5 counts as 60 and does not drain, 61.0 does,
  // taking 10 health for the one second passed in.
  player->run_time = 60.5;
  player->RunLastSteps(1.0f);
  EXPECT_EQ(player->health, 100.0f) << "60 whole seconds are not more than 60";
  player->run_time = 61.0;
  player->RunLastSteps(1.0f);
  EXPECT_EQ(player->health, 90.0f);
  player->no_hit_counter = PlayerController::EncodeCounter(20);
  player->RunLastSteps(1.0f);
  EXPECT_EQ(player->health, 90.0f) << "a streak of 20 stops it";
}

TEST_F(TimerTest, AnEmptyChargeHealsBackUnderModifier69AndNeverPastTheMaximum) {
  RunModifiers::AddModifier(ModifierRecord(69, 0, 0));
  RunModifiers::AddModifier(ModifierRecord(68, 50, 0));
  player->ability_charge = 0;
  // One point under the maximum, so a larger heal has to be cut off for exactly 100 to come out.
  player->health = 99.0f;
  player->charge_over_time = true;
  player->RunLastSteps(1.0f);
  EXPECT_EQ(player->health, 100.0f);
}

TEST_F(TimerTest, PerSecondEffectsRegenerateAndTheCharactersDrainIgnoresProtection) {
  player->health = 50;
  RunModifiers::AddModifier(ModifierRecord(80, 4, 0));
  // Four health per second over half a second adds 2.
  player->ApplyPerSecondEffects(0.5f);
  EXPECT_FLOAT_EQ(player->health, 52.0f);
  // The regeneration of 4 still runs, so a drain of 6 nets to -2 per second: 52 becomes 51 after
  // half a second, even with the god flag set.
  CharacterStats::active.health_drain = 6;
  player->god_flag = true;
  player->ApplyPerSecondEffects(0.5f);
  EXPECT_FLOAT_EQ(player->health, 51.0f);
  // The record is static, so the drain is taken out again before the test ends.
  CharacterStats::active = {};
}

TEST_F(TimerTest, ShieldLayersExpireAndTheTimersCountDown) {
  // After 2 seconds the 1 second layer is gone and the 3 second layer remains, and the total must
  // drop by the lost layer's 10.
  player->AddShieldLayer(10, 1.0f);
  player->AddShieldLayer(10, 3.0f);
  player->RunLastSteps(2.0f);
  EXPECT_EQ(player->shield_layer_count, 1);
  EXPECT_EQ(player->shield_total, 10.0f);
  player->swap_marker_timer = 0.5f;
  player->dash_timer = 0.05f;
  // Stands for the effect a dash has added; the dash timer running out in the tick below has to
  // lower the count again.
  player->cam_fx_count = 1;
  player->TickFirstStatusGroup(1.0f);
  EXPECT_EQ(player->swap_marker_timer, 0.0f);
  EXPECT_EQ(player->dash_timer, 0.0f);
  EXPECT_EQ(player->cam_fx_count, 0) << "the dash's camera effect is taken back";
}

TEST_F(TimerTest, AnArmedDeathCountdownEndsTheRun) {
  player->death_countdown_armed = 30;
  // The countdown is already below zero, so a single tick ends the run; it also disarms the
  // countdown, so the ending is not triggered by the same arming again.
  player->death_countdown = -1;
  EXPECT_TRUE(player->TickDeathCountdown());
  EXPECT_TRUE(player->run_ending);
  EXPECT_EQ(player->death_countdown_armed, 0.0f);
  // The time scale is shared by the whole engine, so it is put back to normal for whatever runs
  // next.
  engine::Time::set_time_scale(1.0f);
}

// A run under one of the content's constellations, as the menu's choice puts it in force.
class ConstellationRunTest : public PlayerRunTest {
 protected:
  void StartUnder(int constellation) {
    // The table and the active flag must be in place before the player starts, because the
    // constellation's effects are set up during that start.
    GameState::constellation_table = engine::Resources::Load<ConstellationTable>("tables/constellations");
    GameState::constellations_active[static_cast<std::size_t>(constellation)] = true;
    StartedPlayer();
  }
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
};

// Constellation 11 arms the death countdown at the run's start; the player's frames count it down.
TEST_F(ConstellationRunTest, TheArmedDeathCountdownRunsDownWithThePlayersFrames) {
  StartUnder(11);
  // Were the countdown not armed, it would not move, and the comparison below would fail without
  // showing the cause.
  ASSERT_GT(player->death_countdown_armed, 0.0f);
  const float start = player->death_countdown;
  Play(60);
  // Sixty frames of 1/60 second take one second off; the tolerance of 0.05 allows for three frames
  // more or less.
  EXPECT_NEAR(player->death_countdown, start - 1.0f, 0.05f) << "one second of play";
  EXPECT_FALSE(player->run_ending);
}

// Constellation 10's forced hit waits on the player's tick event: its gauge counts the seconds played.
TEST_F(ConstellationRunTest, ThePlayersTickEventDrivesTheRunsPeriodicEffects) {
  StartUnder(10);
  Play(60);
  const HudGauge* gauge = Gauge(15);
  // The gauge pointer is null until the effect has shown its gauge, so this must stop the test
  // before the value is read.
  ASSERT_NE(gauge, nullptr) << "the forced hit's gauge";
  EXPECT_NEAR(gauge->value, 1.0f, 0.05f);
}

TEST_F(TimerTest, TheCompletionFadeRunsOnRealTimeAndNeedsANextStage) {
  player->fade_object = MakeObject("fade");
  auto image = player->fade_object->AddComponent<engine::Graphic>();
  image->set_color(engine::Color{0, 0, 0, 0});
  player->fade_image = image;
  player->run_completed = true;
  player->next_stage_index = -1;
  // With game time stopped, only real time can raise the alpha. The 70 frames are a little over
  // one second, enough to bring it from 0 to full.
  engine::Time::set_time_scale(0.0f);
  for (int i = 0; i < 70; ++i) {
    Step();
    player->UpdateFadeOverlay();
  }
  EXPECT_GE(image->color().a, 1.0f);
  EXPECT_TRUE(player->fade_object->active_self()) << "no next stage: the overlay stays";
  // The start fade below would not advance at a time scale of 0.
  engine::Time::set_time_scale(1.0f);
  // The start fade runs on game time and hides the overlay once clear.
  player->run_completed = false;
  // Almost clear already, so one frame is enough to finish the fade and switch the overlay off.
  image->set_color(engine::Color{0, 0, 0, 0.01f});
  Step();
  player->UpdateFadeOverlay();
  EXPECT_FALSE(player->fade_object->active_self());
}

TEST_F(TimerTest, TwoQueuedShopsOpenInTwoFramesWithTheShopClosedBetween) {
  player->queued_shops = 2;
  player->RunLevelAndShopChecks();
  EXPECT_EQ(player->queued_shops, 1);
  EXPECT_TRUE(shop->IsOpen());
  player->RunLevelAndShopChecks();
  EXPECT_EQ(player->queued_shops, 1) << "the open shop holds the next one back";
  // Hiding the panel is what counts as closing the shop; the next check then opens the queued one.
  shop->shopPanel->SetActive(false);
  player->RunLevelAndShopChecks();
  EXPECT_EQ(player->queued_shops, 0);
}

// --- Level-ups ---

class LevelUpTest : public TimerTest {
 protected:
  // Requirements after each level-up from a requirement of 5, taking them at once.
  std::vector<int> Requirements(int count) {
    // Each entry is the requirement that applies after that level-up, so the starting requirement
    // is not in the list.
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
      // Exactly the required experience is enough for a level.
      player->experience = static_cast<float>(player->experience_needed);
      // A level-up pauses the game and a paused player does not level, so the flag is cleared to
      // take the next one without a pick.
      player->paused = false;
      player->CheckLevelUp();
      out.push_back(player->experience_needed);
    }
    return out;
  }
};

TEST_F(LevelUpTest, VariantARequirementsGrowByItsCurve) {
  player->experience_needed = 5;
  GameState::stats.stat_21 = 4;  // the profile's best level, which the level achievements read
  // The first seven level-ups add 5 each, up to 40; the last two add 7 and 9.
  EXPECT_EQ(Requirements(9), (std::vector<int>{10, 15, 20, 25, 30, 35, 40, 47, 56}));
  EXPECT_EQ(player->level, 9);
  EXPECT_EQ(GameState::stats.stat_21, 9) << "the best level rises with the level";
  // Above the level of 10 that the next level-up reaches, so writing the level without comparing
  // would show here.
  GameState::stats.stat_21 = 30;
  Requirements(1);
  EXPECT_EQ(GameState::stats.stat_21, 30) << "and never falls";
}

TEST_F(LevelUpTest, VariantBRequirementsGrowByOneAndASixthOfTheLevel) {
  GameState::stats.game_variant = 1;
  player->experience_needed = 5;
  // The added amount is 1 + level / 6 in whole numbers, with the level held before the raise.
  // Levels 0 to 5 add 1; the seventh level-up starts at level 6 and adds 2, from 11 to 13.
  EXPECT_EQ(Requirements(7), (std::vector<int>{6, 7, 8, 9, 10, 11, 13}));
  GameState::stats.game_variant = 0;
}

TEST_F(LevelUpTest, ManualLevelUpsQueueUnlessModifier26) {
  // With this option a due level-up is queued and the prompt shown, while the level itself stays
  // at 0.
  GameState::options.option_flag_6 = true;
  player->experience = 5;
  player->CheckLevelUp();
  EXPECT_EQ(player->queued_level_ups, 1);
  EXPECT_EQ(player->level, 0);
  EXPECT_TRUE(hud->shopPrompt->game_object()->active_self());
  RunModifiers::AddModifier(ModifierRecord(26, 0, 0));
  // Uses the current requirement, so the test does not depend on what the queued level-up did to
  // it. Modifier 26 then has the level taken at once.
  player->experience = static_cast<float>(player->experience_needed);
  player->CheckLevelUp();
  EXPECT_EQ(player->level, 1);
  GameState::options.option_flag_6 = false;
}

TEST_F(LevelUpTest, ABonusLevelNeverRollsAnotherAndBlockersWait) {
  RunModifiers::AddModifier(ModifierRecord(17, 100, 0));  // every ordinary level-up banks one
  // A banked bonus level is taken without any experience being given, and is used up by it.
  player->bonus_levels = 1;
  player->CheckLevelUp();
  EXPECT_EQ(player->level, 1);
  EXPECT_EQ(player->bonus_levels, 0) << "a level-up from a bonus level banks none";
  player->Resume();  // the pick closes what the level-up opened; the next one waits for that
  // A hold above zero keeps the level-up waiting, although 100 experience is more than enough.
  player->level_up_hold = 1;
  player->experience = 100;
  player->CheckLevelUp();
  EXPECT_EQ(player->level, 1);
  player->level_up_hold = 0;
  player->CheckLevelUp();
  EXPECT_EQ(player->level, 2);
  // This level came from experience, so the 100 percent chance banks a new bonus level. One call
  // takes one level, and the surplus experience stays for the next.
  EXPECT_EQ(player->bonus_levels, 1);
  EXPECT_GT(player->experience, static_cast<float>(player->experience_needed)) << "the next frame levels again";
}

TEST_F(LevelUpTest, SoftLimitsRiseWithTheLevelAndNeverFall) {
  player->level = 6;
  player->UpdateLevelScaledLimits();
  EXPECT_EQ(player->group0_limit, 3);
  // Going back to level 1 and updating again must keep the limit of 3 gained at level 6.
  player->level = 1;
  player->UpdateLevelScaledLimits();
  EXPECT_EQ(player->group1_limit, 3);
  // The level is still 1, so the 5 comes from modifier 55 and not from the level.
  RunModifiers::AddModifier(ModifierRecord(55, 0, 0));
  player->UpdateLevelScaledLimits();
  EXPECT_EQ(player->group0_limit, 5);
}

TEST_F(LevelUpTest, WeaponBonusLevelsQueueForTheScreen) {
  RunModifiers::AddModifier(ModifierRecord(1, 2, 0));
  // The first argument is kept as the source and the second as the number of levels; one queued
  // level-up makes the screen come up for them.
  player->GrantWeaponBonusLevels(14, 1);
  EXPECT_EQ(player->weapon_bonus_levels, 1);
  EXPECT_EQ(player->weapon_bonus_source, 14);
  EXPECT_EQ(player->queued_level_ups, 1);
}

// --- Gold, score and shields ---

TEST_F(TimerTest, GoldFractionsPayOutOneGoldACall) {
  player->AddGold(0, 0.6f);
  // The two fractions sum to 1.2: one gold is paid and 0.2 is kept.
  player->AddGold(0, 0.6f);
  EXPECT_EQ(player->gold, 1);
  EXPECT_NEAR(player->gold_fraction, 0.2f, 1e-6);
  player->gold_fraction = 0;
  // One call pays at most one gold out of the fraction, so 2.5 leaves 1.5; the empty call below
  // then pays the next one.
  player->AddGold(0, 2.5f);
  EXPECT_EQ(player->gold, 2);
  EXPECT_FLOAT_EQ(player->gold_fraction, 1.5f);
  player->AddGold(0, 0);
  EXPECT_EQ(player->gold, 3);
  player->gold = 20;
  player->gold_spent = 0;
  // A cost above the balance empties it without going negative, yet the full 30 is counted as
  // spent.
  player->AddGold(-30, 0);
  EXPECT_EQ(player->gold, 0);
  EXPECT_EQ(player->gold_spent, 30);
}

TEST_F(TimerTest, TheScoreNeverEndsAtOrBelowZero) {
  player->AddRunScore(400);
  RunModifiers::AddModifier(ModifierRecord(71, 0, 50));
  // Modifier 71 raises this gain by 50 percent: 400 + 600 = 1000.
  player->AddRunScore(400);
  EXPECT_EQ(player->run_score, 1000.0f);
  // A result below zero is replaced by 100, not by 0.
  player->AddRunScore(-5000);
  EXPECT_EQ(player->run_score, 100.0f);
}

// The best score of any run is the profile's; the unlock for a high run score (in variant B, the one
// with unlocks) reads it.
TEST_F(TimerTest, AScoreAboveTheProfilesBestIsRecordedAndEarnsItsUnlock) {
  GameState::stats.game_variant = 1;
  GameState::unlock_data = engine::Resources::Load<UnlockData>("tables/unlocks");
  // The registry is emptied and rebuilt after the table is loaded, since the definitions take
  // their thresholds from it.
  UnlockRegistry::Reset();
  UnlockRegistry::InitDefinitions();
  const UnlockId high_score{63};  // a score of 100000 in one run
  // The sums below are built around this threshold, so a change in the content stops the test
  // here.
  ASSERT_EQ(UnlockRegistry::GetThreshold(high_score), 100000);
  GameState::stats.stat_59 = 50000;  // an earlier run's
  player->AddRunScore(40000);
  EXPECT_EQ(GameState::stats.stat_59, 50000.0f) << "below the best";
  // The run now stands at 60000, which beats the earlier 50000 and replaces it while still short
  // of the unlock.
  player->AddRunScore(20000);
  EXPECT_EQ(GameState::stats.stat_59, 60000.0f);
  EXPECT_FALSE(UnlockRegistry::IsUnlocked(high_score));
  // Brings the run to exactly 100000; reaching the threshold is enough.
  player->AddRunScore(40000);
  EXPECT_EQ(GameState::stats.stat_59, 100000.0f);
  EXPECT_TRUE(UnlockRegistry::IsUnlocked(high_score));
}

TEST_F(TimerTest, ShieldGainsAndAFullSetOfLayers) {
  RunModifiers::AddModifier(ModifierRecord(114, 0, 50));
  // Modifier 114 adds 50 percent to shield gains, so 10 becomes 15, for the pool here and for the
  // layer below.
  player->AddShieldAmount(10);
  EXPECT_EQ(player->shield_pool, 15.0f);
  EXPECT_EQ(player->shield_total, 15.0f) << "a full shield reads full, not above";
  player->AddShieldLayer(10, 5);
  EXPECT_EQ(player->shield_layers[0].amount, 15.0f);
  EXPECT_EQ(player->shield_total, 30.0f);
  EXPECT_EQ(player->shield_current, 30.0f);
  // One of the 20 slots is taken already, so 19 of these layers fit and the last 6 are dropped.
  for (int i = 0; i < 25; ++i) player->AddShieldLayer(1, 5);
  EXPECT_EQ(player->shield_layer_count, 20) << "with every slot in use a new layer is dropped";
}

}  // namespace
}  // namespace game
