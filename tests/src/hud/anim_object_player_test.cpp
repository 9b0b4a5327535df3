// The two-phase UI tween: phase timing, delays, unscaled time, shown-on-reset targets and how
// colour and position treat a curve that overshoots.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "src/hud/anim_object_player.h"
#include "tests/src/hud/hud_fixture.h"

namespace game {
namespace {

using engine::Keyframe;
using engine::Ref;
using Entry = AnimObjectPlayer::AnimObject;

// progress -> value: 0 -> 0, 1 -> `end`, straight.
engine::AnimationCurve Line(float end = 1.0f) { return engine::AnimationCurve{Keyframe{0, 0, end, end}, Keyframe{1, end, end, end}}; }

class AnimPlayerTest : public testing::HudTest {
 protected:
  Ref<AnimObjectPlayer> Player() { return MakeWith<AnimObjectPlayer>("anim"); }
  Entry Move(int phase, float duration, Ref<engine::Image> image) {
    Entry e;
    e.phase = phase;
    e.curve = Line();
    e.duration = duration;
    e.target_kind = AnimTargetKind::ImageTarget;
    e.channels = AnimChannels::Position;
    e.position_to = {100, 0, 0};
    e.image = image;
    return e;
  }
};

TEST_F(AnimPlayerTest, PhaseTwoStartsInTheFrameTheLastPhaseOneEntryEnds) {
  auto anim = Player();
  auto a = ImageOf("a");
  auto b = ImageOf("b");
  auto c = ImageOf("c");
  anim->entries = {Move(1, 0.5f, a), Move(1, 1.0f, b), Move(2, 0.5f, c)};
  anim->Restart();
  int frames = 0;
  while (anim->playing && frames < 200) {
    Step(1, 0.1f);
    ++frames;
    if (frames == 5) {
      EXPECT_FALSE(anim->firstPhaseComplete) << "the 1 s entry still runs";
    }
    if (frames == 10) {
      EXPECT_GT(Rect(c->game_object())->anchored_position().x, 0.0f) << "phase 2 moved in that frame";
    }
  }
  // Phase 2 takes its first step in phase 1's last frame: 1.5 s less one frame.
  EXPECT_EQ(frames, 14);
  EXPECT_FLOAT_EQ(Rect(c->game_object())->anchored_position().x, 100.0f);
  EXPECT_FALSE(anim->cycleStarted);
}

TEST_F(AnimPlayerTest, ADelayOnlyAddsTimeUntilItHasPassed) {
  auto anim = Player();
  auto a = ImageOf("a");
  Entry e = Move(1, 1.0f, a);
  e.delay = 0.3f;
  anim->entries = {e};
  anim->Restart();
  Step(3, 0.1f);
  EXPECT_FLOAT_EQ(anim->entries[0].progress, 0.0f);
  EXPECT_NEAR(anim->entries[0].delay_timer, 0.3f, 1e-5);
  Step(1, 0.1f);
  EXPECT_NEAR(anim->entries[0].progress, 0.1f, 1e-5);
}

TEST_F(AnimPlayerTest, OnlyAnUnscaledPlayerRunsWhileTheGameIsPaused) {
  auto frozen = Player();
  auto running = Player();
  frozen->entries = {Move(1, 1.0f, ImageOf("a"))};
  running->entries = {Move(1, 1.0f, ImageOf("b"))};
  running->useUnscaledTime = true;
  frozen->Restart();
  running->Restart();
  engine::Time::set_time_scale(0.0f);
  Step(3, 0.1f);
  EXPECT_FLOAT_EQ(frozen->entries[0].progress, 0.0f);
  EXPECT_NEAR(running->entries[0].progress, 0.3f, 1e-5);
  engine::Time::set_time_scale(1.0f);
}

TEST_F(AnimPlayerTest, AToggledTargetShowsOnResetAndHidesWhenItsEntryEnds) {
  auto anim = Player();
  auto a = ImageOf("a");
  a->game_object()->SetActive(false);
  Entry e = Move(1, 0.2f, a);
  e.toggle_active = true;
  anim->entries = {e};
  anim->Restart();
  EXPECT_TRUE(a->game_object()->active_self());
  Step(1, 0.1f);
  EXPECT_TRUE(a->game_object()->active_self());
  Step(1, 0.1f);
  EXPECT_FALSE(a->game_object()->active_self());
  anim->Restart();
  EXPECT_TRUE(a->game_object()->active_self()) << "every reset shows it again";
}

TEST_F(AnimPlayerTest, ColourIsClampedWhileATransformFollowsTheCurvesOvershoot) {
  auto anim = Player();
  auto image = ImageOf("a");
  Entry colour = Move(1, 0.1f, image);
  colour.curve = Line(1.5f);
  colour.channels = AnimChannels::Color | AnimChannels::Position;
  colour.color_from = engine::Color{0, 0, 0, 0};
  colour.color_to = engine::Color{1, 0.5f, 0, 1};
  anim->entries = {colour};
  anim->Restart();
  Step(1, 0.1f);
  EXPECT_TRUE(image->color() == (engine::Color{1, 0.5f, 0, 1}));
  EXPECT_FLOAT_EQ(Rect(image->game_object())->anchored_position().x, 150.0f);
}

TEST_F(AnimPlayerTest, ACanvasGroupWithOnlyAlphaChangesOnlyItsAlpha) {
  auto anim = Player();
  auto go = UiObject("group");
  auto group = go->AddComponent<engine::CanvasGroup>();
  auto image = go->AddComponent<engine::Image>();
  image->set_color(engine::Color{0.2f, 0.3f, 0.4f, 0.9f});
  Entry e;
  e.phase = 1;
  e.curve = Line();
  e.duration = 0.1f;
  e.target_kind = AnimTargetKind::CanvasGroupTarget;
  e.channels = AnimChannels::Alpha;
  e.alpha_from = 1.0f;
  e.alpha_to = 0.25f;
  e.canvas_group = group;
  anim->entries = {e};
  anim->Restart();
  Step(1, 0.1f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
  EXPECT_TRUE(image->color() == (engine::Color{0.2f, 0.3f, 0.4f, 0.9f}));
}

TEST_F(AnimPlayerTest, AnEmptyListEndsItsPassInTheFirstFrameAndResetAndStopFreezes) {
  auto empty = Player();
  empty->Restart();
  Step();
  EXPECT_FALSE(empty->playing);
  auto anim = Player();
  anim->entries = {Move(1, 1.0f, ImageOf("a"))};
  anim->Restart();
  Step(2, 0.1f);
  anim->ResetAndStop();
  EXPECT_FALSE(anim->playing);
  EXPECT_FLOAT_EQ(anim->entries[0].progress, 0.0f);
  EXPECT_TRUE(anim->HasChannel(0, AnimChannels::Position | AnimChannels::Scale));
  EXPECT_FALSE(anim->HasChannel(0, AnimChannels::Rotation));
  EXPECT_FALSE(anim->HasChannel(3, AnimChannels::Position));
}

}  // namespace
}  // namespace game
