// The end of the run's intro: with nothing to play it out, the player's skip ends it; an intro
// animator keeps carrying it.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/testing/input_driver.h"
#include "src/hud/game_hud.h"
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
