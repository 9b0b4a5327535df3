// The end of the run's intro: with nothing to play it out, the player's skip ends it and starts the
// run; an intro animator keeps carrying it.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/testing/input_driver.h"
#include "src/hud/game_hud.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/run_shop.h"
#include "tests/src/player/player_run_fixture.h"

namespace game {
namespace {

using engine::testing::InputDriver;
using testing::PlayerRunTest;

class PlayerIntroTest : public PlayerRunTest {
 protected:
  void Skip() {
    InputDriver::Press("<Keyboard>/escape");
    Step();
    InputDriver::Release("<Keyboard>/escape");
    Step();
  }
};

TEST_F(PlayerIntroTest, ASkipEndsAnIntroThatNothingPlays) {
  MakePlayer();
  Step();
  ASSERT_TRUE(player->cinematic);
  ASSERT_TRUE(player->paused);
  Step(30);
  EXPECT_TRUE(player->cinematic) << "the intro waits for the player";
  Skip();
  EXPECT_FALSE(player->cinematic);
  EXPECT_FALSE(player->paused);
  EXPECT_TRUE(player->intro_level_up_flag) << "the starting weapon's bonus levels follow";
  if (hud->startPanel) {
    EXPECT_FALSE(hud->startPanel->active_self()) << "the intro overlay goes";
  }
}

// What the skip's hand-over starts: the starting weapon's bonus screens beyond the one counted (the
// first opens at once, here the run shop as the player has no level-up screen), the start shops of
// modifiers 74 and 167, the view-model rest poses, and the intro's end remembered.
struct HandOverCase {
  const char* name;
  float bonus_levels;  // stat 1
  int modifier;        // 0 none
  int stages_cleared;
  int queued;
  int level;
  bool screen_open;
};

class IntroHandOverTest : public PlayerIntroTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(IntroHandOverTest, TheSkipsHandOverStartsTheRun) {
  const HandOverCase& c = GetParam();
  GameState::run_stats.stages_cleared = c.stages_cleared;
  MakePlayer();
  for (float x : {-0.3f, 0.3f}) {
    auto mount = MakeObject("mount", player->transform());
    mount->transform()->set_local_position({x, -0.3f, 0.5f});
    player->model_mounts.push_back(mount);
  }
  Step();
  if (c.bonus_levels > 0) RunModifiers::AddModifier(ModifierRecord(1, c.bonus_levels, 0.0f));
  if (c.modifier != 0) RunModifiers::AddModifier(ModifierRecord(c.modifier, 1.0f, 0.0f));
  hud->hitMarkerTime = 1.0f;
  hud->crosshairFade = 1.0f;
  Skip();
  EXPECT_FALSE(player->cinematic);
  EXPECT_EQ(player->queued_level_ups, c.queued);
  EXPECT_EQ(player->weapon_bonus_levels, c.queued);
  if (c.queued > 0) {
    EXPECT_EQ(player->weapon_bonus_source, player->starting_weapon);
  }
  EXPECT_EQ(player->level, c.level);
  EXPECT_EQ(shop->shopPanel->active_self(), c.screen_open);
  EXPECT_EQ(player->paused, c.screen_open);
  ASSERT_EQ(player->model_end_positions.size(), 2u) << "the rest poses of the equip-in";
  EXPECT_FLOAT_EQ(player->model_end_positions[1].x, 0.3f);
  EXPECT_EQ(hud->hitMarkerTime, 0.0f);
  EXPECT_EQ(hud->crosshairFade, 0.0f);
  EXPECT_TRUE(GameState::options.option_flag_31) << "the intro's end is remembered";
  GameState::run_stats.stages_cleared = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntroHandOverTest,
    ::testing::Values(HandOverCase{"Plain", 0, 0, 0, 0, 0, false},
                      HandOverCase{"BonusScreens", 3, 0, 0, 2, 0, true},
                      HandOverCase{"OneBonusIsTheCountedOne", 1, 0, 0, 0, 0, false},
                      HandOverCase{"StartShop74", 0, 74, 0, 0, 1, true},
                      HandOverCase{"StartShop167", 0, 167, 0, 0, 1, true},
                      HandOverCase{"NoStartShop167AfterAStage", 0, 167, 1, 0, 0, false}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerIntroTest, AnIntroAnimatorCarriesTheIntroPastTheSkip) {
  MakePlayer();
  player->intro_animator = MakeWith<engine::Animator>("intro");
  Step();
  ASSERT_TRUE(player->cinematic);
  Skip();
  EXPECT_TRUE(player->cinematic) << "the animation's end finishes the intro";
  player->EndIntro();
  EXPECT_FALSE(player->cinematic);
  EXPECT_FALSE(player->paused);
  EXPECT_FALSE(player->intro_animator->enabled());
}

}  // namespace
}  // namespace game
