// The player's frame: its phases in their fixed order with the early returns, the weapon ticks,
// the scaled run clock with its minute carry, the per-second step and the time records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/profile/achievement_registry.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/player/player_fixture.h"

namespace game {
namespace {

std::vector<std::string>* g_log = nullptr;
void Log(const std::string& entry) {
  if (g_log != nullptr) g_log->push_back(entry);
}

class PlayerFrameTest : public testing::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    g_log = &log;
    auto& h = PlayerController::hooks;
    h.fade_overlay_step = [](PlayerController&) { Log("fade"); };
    h.end_of_run_step = [](PlayerController&) { Log("end"); };
    h.no_hit_timer_step = [](PlayerController&) { Log("no_hit"); };
    h.weapon_charge_timers = [](PlayerController&) { Log("charge"); };
    h.try_use_ability = [](PlayerController&) { Log("ability"); };
    h.status_timers = [](PlayerController&) { Log("status"); };
    h.tracer_timers = [](PlayerController&) { Log("tracers"); };
    h.timed_modifiers = [](PlayerController&) { Log("timed"); };
    h.per_second_effects = [](PlayerController& p) {
      Log("per_second");
      if (p.death_countdown_blocked) p.run_ending = true;  // the test's way to die in that phase
    };
    h.status_timers_second = [](PlayerController&) { Log("status2"); };
    h.hud_cooldown_bars = [](PlayerController&) { Log("bars"); };
    h.level_up_and_shop_checks = [](PlayerController&) { Log("level_up"); };
    h.frame_upkeep = [](PlayerController&) { Log("upkeep"); };
    h.weapon_tick = [](WeaponBase& w, float) { Log("tick " + w.game_object()->name()); };
    player = MakeBarePlayer();
    log.clear();  // the start-up frame's phases
  }
  void TearDown() override {
    g_log = nullptr;
    PlayerTest::TearDown();
  }
  engine::Ref<WeaponBase> Hold(int group, const std::string& name) {
    auto w = MakeWith<WeaponBase>(name);
    player->weapons[static_cast<size_t>(group)].push_back(w);
    return w;
  }
  std::vector<std::string> log;
  engine::Ref<PlayerController> player;
};

TEST_F(PlayerFrameTest, AGameplayFrameRunsEveryPhaseInOrderAndTicksHeldWeaponsGroupBySlot) {
  player->group_capacity = {2, 2, 3, 3, 4};
  Hold(0, "a");
  player->weapons[0].push_back({});  // an empty slot
  Hold(0, "beyond capacity");
  Hold(2, "b");
  Hold(4, "c");
  Step();
  EXPECT_TRUE(player->update_reached);
  EXPECT_EQ(log, (std::vector<std::string>{"fade", "no_hit", "charge", "ability", "status", "tracers", "timed",
                                           "per_second", "status2", "bars", "level_up", "tick a", "tick b", "tick c",
                                           "upkeep"}));
}

struct EarlyReturn {
  const char* name;
  void (*arrange)(PlayerController&);
  std::vector<std::string> expected;
};

class EarlyReturnTest : public PlayerFrameTest, public ::testing::WithParamInterface<EarlyReturn> {};

TEST_P(EarlyReturnTest, OnlyThePhasesBeforeTheReturnRun) {
  Hold(0, "a");
  GetParam().arrange(*player);
  const double clock = player->run_time;
  Step();
  EXPECT_EQ(log, GetParam().expected) << GetParam().name;
  if (GetParam().expected.size() <= 2) {
    EXPECT_EQ(player->run_time, clock);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, EarlyReturnTest,
    ::testing::Values(
        EarlyReturn{"run ending", [](PlayerController& p) { p.run_ending = true; }, {"fade", "end"}},
        EarlyReturn{"intro", [](PlayerController& p) { p.cinematic = true; }, {"fade"}},
        EarlyReturn{"paused", [](PlayerController&) { engine::Time::set_time_scale(0.0f); }, {"fade"}},
        // A scripted mode skips the free-movement timers.
        EarlyReturn{"scripted move",
                    [](PlayerController& p) {
                      p.movement_mode = 2;
                      p.arc_rate = 0.1f;
                    },
                    {"fade", "no_hit", "charge", "ability", "tracers", "timed", "per_second", "status2", "bars",
                     "level_up", "tick a", "upkeep"}},
        // Death in the per-second effects ends the frame there.
        EarlyReturn{"died per second", [](PlayerController& p) { p.death_countdown_blocked = true; },
                    {"fade", "no_hit", "charge", "ability", "status", "tracers", "timed", "per_second"}}));

TEST_F(PlayerFrameTest, TheRunClockRunsOnTheScaledDeltaAndTheDebugFactor) {
  // Stat key 72 doubles the clock; the other timers keep the raw frame time.
  RunModifiers::AddModifier(ModifierRecord(72, 0.0f, 100.0f));
  player->ability_cooldown = 1.0f;
  Step(6, 0.05f);
  EXPECT_NEAR(player->run_time, 0.6, 1e-5);
  EXPECT_NEAR(player->clock_seconds, 0.6, 1e-5);
  EXPECT_NEAR(player->ability_cooldown, 0.7f, 1e-5f);
  player->extra_clock_on = true;
  PlayerController::hooks.debug_time_factor = [] { return 0.0f; };
  Step(4, 0.05f);
  EXPECT_NEAR(player->run_time, 0.6, 1e-5);
  EXPECT_EQ(player->extra_clock, 0.0f);
  EXPECT_NEAR(player->ability_cooldown, 0.5f, 1e-5f);
}

TEST_F(PlayerFrameTest, OneMinuteAtMostIsCarriedPerFrameAndMinute59CarriesAnHour) {
  RunModifiers::AddModifier(ModifierRecord(72, 100.0f, 0.0f));  // about 100 s per frame
  player->clock_minutes = 59;
  Step();
  EXPECT_EQ(player->clock_minutes, 0);
  EXPECT_EQ(player->clock_hours, 1);
  EXPECT_NEAR(player->clock_seconds, 40.0 + 1.0 / 60.0, 1e-3);
  Step();
  EXPECT_EQ(player->clock_minutes, 1);
  EXPECT_NEAR(player->clock_seconds, 80.0 + 2.0 / 60.0, 1e-3);
}

TEST_F(PlayerFrameTest, ThePerSecondStepFiresOnceInTheFrameBeforeEachWholeSecond) {
  static std::vector<double> scores;
  static std::vector<int> seconds;
  scores.clear();
  seconds.clear();
  PlayerController::hooks.add_run_score = [](PlayerController& p, float amount) {
    EXPECT_EQ(amount, 400.0f);
    scores.push_back(p.run_time);
  };
  PlayerController::hooks.weapon_set_history_second = [](WeaponBase&, int second) { seconds.push_back(second); };
  player->hud = MakeWith<GameHud>("hud");
  player->hud->damagePerSecondText = MakeWith<engine::TextMeshProUGUI>("dps").As<engine::TMP_Text>();
  Hold(0, "a")->damage_per_second = 12.7f;
  Hold(1, "b")->damage_per_second = 30.2f;
  Step(150);  // 2.5 s
  ASSERT_EQ(scores.size(), 2u);
  for (size_t i = 0; i < scores.size(); ++i) {
    EXPECT_LT(scores[i], static_cast<double>(i + 1));
    EXPECT_GT(scores[i], static_cast<double>(i + 1) - 2.0 / 60.0);
  }
  EXPECT_EQ(seconds, (std::vector<int>{0, 0, 1, 1}));
  EXPECT_EQ(player->hud->damagePerSecondText->text(), "42");
  // A frame without clock time never fires it.
  PlayerController::hooks.debug_time_factor = [] { return 0.0f; };
  player->run_time = 2.999;
  Step();
  EXPECT_EQ(scores.size(), 2u);
}

TEST_F(PlayerFrameTest, VariantARecordsTheBestMinutesAndGrantsTheRunTimeAchievements) {
  AchievementRegistry::BuildIndexMap();
  GameState::stats.game_variant = 0;
  player->clock_minutes = 3;
  player->run_time = 599.999;
  Step();
  EXPECT_EQ(GameState::stats.stat_19, 3);
  EXPECT_TRUE(AchievementRegistry::IsUnlocked(AchievementId{47}));
  EXPECT_TRUE(AchievementRegistry::IsUnlocked(AchievementId{48}));
  EXPECT_FALSE(AchievementRegistry::IsUnlocked(AchievementId{49}));
  // The play time goes to the selected character's entry.
  GameState::character_times.assign(27, 0.0f);
  GameState::selected_character_id = 4;
  Step();
  EXPECT_NEAR(GameState::character_times[4], 1.0f / 60.0f, 1e-6f);
}

TEST_F(PlayerFrameTest, VariantBRecordsItsMinuteRecordsAndGrantsNoRunTimeAchievement) {
  AchievementRegistry::BuildIndexMap();
  GameState::stats.game_variant = 1;
  auto manager = MakeWith<GameManager>("manager");
  manager->mode = StageId{10};
  GameState::game_manager = manager;
  player->run_time = 900.5;
  player->clock_seconds = 59.999;
  player->clock_minutes = 4;
  Step();
  EXPECT_EQ(player->clock_minutes, 5);
  EXPECT_EQ(GameState::stats.arena.arena_stat_09, 5);  // the best minutes of mode kind 10
  EXPECT_EQ(GameState::stats.arena.arena_stat_03, 5);  // the best minutes of variant B
  EXPECT_EQ(GameState::stats.arena.arena_stat_10, 0);
  EXPECT_FALSE(AchievementRegistry::IsUnlocked(AchievementId{47}));
  GameState::game_manager = {};
}

TEST_F(PlayerFrameTest, TheFlashRisesAndFallsWithTheFrameTime) {
  player->flash_active = true;
  Step(4, 0.5f);  // capped at a third of a second: every frame that starts at or below 1 adds
  EXPECT_GT(player->flash_amount, 1.0f);
  const float top = player->flash_amount;
  Step();
  EXPECT_EQ(player->flash_amount, top);
  player->flash_active = false;
  Step(200);
  EXPECT_LT(player->flash_amount, 0.0f);
  EXPECT_GT(player->flash_amount, -0.1f);
}

}  // namespace
}  // namespace game
