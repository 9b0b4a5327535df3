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
#include "src/scene/debug_switches.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/player/player_fixture.h"

namespace game {
namespace {

class PlayerFrameTest : public testing::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    player = MakeBarePlayer();
    testing::LoggingWeapon::log = &log;
  }
  engine::Ref<WeaponBase> Hold(int group, const std::string& name) {
    auto w = MakeWith<testing::LoggingWeapon>(name);
    player->weapons[static_cast<size_t>(group)].push_back(w);
    return w;
  }
  std::vector<std::string> Ticks() const {
    std::vector<std::string> ticks;
    for (const auto& entry : log)
      if (entry.rfind("tick ", 0) == 0) ticks.push_back(entry);
    return ticks;
  }
  std::vector<std::string> log;
  engine::Ref<PlayerController> player;
};

TEST_F(PlayerFrameTest, AGameplayFrameTicksHeldWeaponsGroupBySlotWithinCapacity) {
  player->group_capacity = {2, 2, 3, 3, 4};
  Hold(0, "a");
  player->weapons[0].push_back({});  // an empty slot
  Hold(0, "beyond capacity");
  Hold(2, "b");
  Hold(4, "c");
  Step();
  EXPECT_TRUE(player->update_reached);
  EXPECT_EQ(Ticks(), (std::vector<std::string>{"tick a", "tick b", "tick c"}));
}

// Which parts of the frame ran: past the early returns, the run clock, the free-movement timers
// (the swap cooldown) and the weapon ticks at the frame's end.
struct EarlyReturn {
  const char* name;
  void (*arrange)(PlayerController&);
  bool reached;
  bool first_group;
  bool ticks;
};

class EarlyReturnTest : public PlayerFrameTest, public ::testing::WithParamInterface<EarlyReturn> {};

TEST_P(EarlyReturnTest, OnlyThePhasesBeforeTheReturnRun) {
  Hold(0, "a");
  player->swap_cooldown = 1.0f;
  GetParam().arrange(*player);
  const double clock = player->run_time;
  Step();
  EXPECT_EQ(player->update_reached, GetParam().reached) << GetParam().name;
  EXPECT_EQ(player->run_time != clock, GetParam().reached) << GetParam().name;
  EXPECT_EQ(player->swap_cooldown < 1.0f, GetParam().first_group) << GetParam().name;
  EXPECT_EQ(!Ticks().empty(), GetParam().ticks) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, EarlyReturnTest,
    ::testing::Values(
        EarlyReturn{"run ending", [](PlayerController& p) { p.run_ending = true; }, false, false, false},
        EarlyReturn{"intro", [](PlayerController& p) { p.cinematic = true; }, false, false, false},
        EarlyReturn{"paused", [](PlayerController&) { engine::Time::set_time_scale(0.0f); }, false, false, false},
        // A scripted mode skips the free-movement timers.
        EarlyReturn{"scripted move",
                    [](PlayerController& p) {
                      p.movement_mode = 2;
                      p.arc_rate = 0.1f;
                    },
                    true, false, true},
        // A death countdown that ran out ends the frame in the second group of timers.
        EarlyReturn{"died in the countdown",
                    [](PlayerController& p) {
                      p.death_countdown_armed = 1.0f;
                      p.death_countdown = -1.0f;
                    },
                    true, true, false}));

TEST_F(PlayerFrameTest, TheRunClockRunsOnTheScaledDeltaAndTheDebugFactor) {
  // Stat key 72 doubles the clock; the other timers keep the raw frame time.
  RunModifiers::AddModifier(ModifierRecord(72, 0.0f, 100.0f));
  player->ability_cooldown = 1.0f;
  Step(6, 0.05f);
  EXPECT_NEAR(player->run_time, 0.6, 1e-5);
  EXPECT_NEAR(player->clock_seconds, 0.6, 1e-5);
  EXPECT_NEAR(player->ability_cooldown, 0.7f, 1e-5f);
  player->extra_clock_on = true;
  DebugSwitches switches;  // the developer panel's run clock factor
  switches.runClockScale = 0.0f;
  GameState::debug_switches = &switches;
  Step(4, 0.05f);
  GameState::debug_switches = nullptr;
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
  player->hud = MakeWith<GameHud>("hud");
  player->hud->damagePerSecondText = MakeWith<engine::TextMeshProUGUI>("dps").As<engine::TMP_Text>();
  auto a = Hold(0, "a");
  auto b = Hold(1, "b");
  const float score = player->run_score;
  Step(59);  // the 59th frame ends just before the first whole second: the step fired in it
  EXPECT_FLOAT_EQ(player->run_score, score + 400.0f);
  Step(91);  // 2.5 s in all
  EXPECT_FLOAT_EQ(player->run_score, score + 800.0f) << "400 points each second";
  // The read-out sums the held weapons' damage per second.
  EXPECT_EQ(player->hud->damagePerSecondText->text(),
            std::to_string(static_cast<int>(a->damage_per_second + b->damage_per_second)));
  // A frame without clock time never fires it.
  DebugSwitches switches;
  switches.runClockScale = 0.0f;
  GameState::debug_switches = &switches;
  player->run_time = 2.999;
  Step();
  GameState::debug_switches = nullptr;
  EXPECT_FLOAT_EQ(player->run_score, score + 800.0f);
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
