// The player's camera: the equip-in, the camera effect stack, look with its limits and the pad's
// boost, the sway table, the look-at, the shake start rule and the placement with bob and shake;
// and the grappling line.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "src/core/game_state.h"
#include "src/player/preset_blender.h"
#include "src/weapons/weapon_ammo_counter.h"
#include "src/weapons/weapon_base.h"
#include "src/weapons/weapon_model.h"
#include "src/weapons/weapon_recoil.h"
#include "tests/src/player/player_fixture.h"
#include "tests/support/expect.h"

namespace game {
namespace {

// Steps a bare player through frames of one sixtieth of a second and checks what the camera code
// leaves in the view angles, field of view, camera offset and weapon springs. SetUp fixes the look
// sensitivity and fills the recoil and swing arrays, and the fixtures further down build on it by
// inheritance. A test writes input, options or player state first, calls Step, then compares with
// values worked out as speed times frames. Effects, pad boost and equip-in progress carry over
// from one Step to the next, so the frame counts within a test build on each other.
class PlayerCameraTest : public testing::PlayerTest {
 protected:
  // The sensitivity of 0.5 is a factor in the expected turns below, so changing it shifts the
  // pitch, yaw and pad results. The four recoils are targets 0 to 3 of the sway table, and the
  // swing targets follow from 4 on.
  void SetUp() override {
    PlayerTest::SetUp();
    GameState::options.look_sensitivity = 0.5f;
    player = MakeBarePlayer();
    for (int i = 0; i < 4; ++i) player->recoils.push_back(MakeWith<WeaponRecoil>("recoil"));
    for (auto& s : player->swing_targets) s = MakeWith<WeaponModel>("model");
  }
  // The models' springs held still, so that the look's kicks show as they were given.
  void HoldSwingSprings() {
    for (auto& s : player->swing_targets) s->set_enabled(false);
  }
  engine::Ref<PlayerController> player;
};

// One progress value drives both blends. At 0.35 the field of view is 60 + 30 x 0.35 = 70.5 and
// the mount lies at (0, -1 + 0.35, 0.35). After 42 counted frames 1.75 x 0.7 gives 1.225, yet the
// mount must rest exactly on its end position and not overshoot it.
TEST_F(PlayerCameraTest, TheEquipInBlendsTheFieldOfViewAndTheModelPosesOnceTheIntroEnds) {
  player->equip_in_progress = 0.0f;
  player->base_fov = player->target_fov = 90.0f;
  auto mount = MakeObject("mount");
  player->model_mounts = {mount};
  player->model_start_positions = {{0, -1, 0}};
  player->model_end_positions = {{0, 0, 1}};
  player->model_start_rotations = {engine::Quaternion::Euler(30, 0, 0)};
  player->model_end_rotations = {engine::Quaternion::identity()};
  // The ten cinematic frames must add nothing at all, or the 12 frames counted after them would
  // not end at 0.35.
  player->cinematic = true;
  Step(10);
  EXPECT_EQ(player->equip_in_progress, 0.0f);
  player->cinematic = false;
  Step(12);  // 1.75 x 0.2 s
  EXPECT_NEAR(player->equip_in_progress, 0.35f, 1e-4f);
  EXPECT_NEAR(player->camera->field_of_view(), 60.0f + 30.0f * 0.35f, 0.01f);
  testing_support::ExpectNear(mount->transform()->local_position(), {0, -0.65f, 0.35f}, 1e-4f);
  Step(30);
  EXPECT_GE(player->equip_in_progress, 1.0f);
  testing_support::ExpectNear(mount->transform()->local_position(), {0, 0, 1});
}

TEST_F(PlayerCameraTest, CameraEffectsAddUpAndTheFlagClearsOnlyWhenNoneIsLeft) {
  const float base = player->base_fov;
  player->PushCameraEffect(20.0f, {0, 0, -1}, 10.0f, true);
  player->PushCameraEffect(10.0f, {0, 0, 0}, 10.0f, false);
  EXPECT_EQ(player->target_fov, base + 30.0f);
  // Six frames cover 20 of the 30 degrees, so the view is still on its way. The offset moves at
  // its own speed of 10 per second and finishes its one unit in the same 0.1 s.
  Step(6);  // 200 degrees per second
  EXPECT_NEAR(player->camera->field_of_view(), base + 20.0f, 0.01f);
  EXPECT_NEAR(player->cam_offset.z, -1.0f, 1e-4f);
  // This pop lowers the target to base + 20, which the view has already reached, so the next 12
  // frames must leave it exactly there.
  player->PopCameraEffect(10.0f, {0, 0, 0}, 1.25f);
  Step(12);
  EXPECT_EQ(player->camera->field_of_view(), base + 20.0f);
  EXPECT_FALSE(player->cam_fx_flag);  // the last push carried false and one effect is left
  // Raised by hand so that the last pop has something to clear. The way back of 20 degrees takes 6
  // frames, and a seventh lets the view land exactly on the base. The offset gives back only about
  // 1.25 x 0.1 = 0.125 in that time and stays near -0.875; the tolerance of 0.03 covers one frame
  // more or less, about 0.021.
  player->cam_fx_flag = true;
  player->PopCameraEffect(20.0f, {0, 0, -1}, 1.25f);
  Step(7);
  EXPECT_EQ(player->camera->field_of_view(), base);
  EXPECT_EQ(player->cam_fx_count, 0);
  EXPECT_FALSE(player->cam_fx_flag);
  // The offset moves only while the field of view does.
  EXPECT_NEAR(player->cam_offset.z, -1.0f + 1.25f * 6.0f / 60.0f, 0.03f);
}

// A dash taken while the weapons still come up ends before the view has anything to ease back to:
// its effect is over all the same, and the level-up it held back comes once the bar is full.
TEST_F(PlayerCameraTest, AnEffectThatEndedDuringTheEquipInHoldsNoLevelUpBack) {
  // Starting the bar from zero puts the end of the dash at progress 0.35, so the effect is pushed
  // and popped while the bar is still filling.
  player->equip_in_progress = 0.0f;
  player->StartDash();
  EXPECT_TRUE(player->cam_fx_flag);
  Step(12);  // the dash is over; the equip-in is not
  ASSERT_EQ(player->cam_fx_count, 0);
  ASSERT_LT(player->equip_in_progress, 1.0f);
  Step(30);
  ASSERT_GE(player->equip_in_progress, 1.0f);
  const int level = player->level;
  // Half a point over the need is enough for one level. If the flag were still set from the dash,
  // the level would stay where it was.
  player->experience = static_cast<float>(player->experience_needed) + 0.5f;
  Step(2);
  EXPECT_FALSE(player->cam_fx_flag);
  EXPECT_EQ(player->level, level + 1);
}

// Degrees in the 0 to 360 form: looking down runs from 0 to 60, while looking up counts back from
// 360 to 300, which stands for -60.
struct PitchCase {
  float start;
  float mouse_y;  // look input; positive looks up
  float expected;
};

class PitchLimitTest : public PlayerCameraTest, public ::testing::WithParamInterface<PitchCase> {};

// A single frame may ask for more than the whole allowed range. From 5, an input of 60 turns up by
// 120 degrees to -115 and must stop at 300; from 350, an input of -60 reaches 110 and must stop at
// 60. The limit hit is the one in the direction of the turn, also when the step crosses zero.
TEST_P(PitchLimitTest, PitchStopsAtItsLimitsEvenForALargeStep) {
  const PitchCase c = GetParam();
  player->look_angles.x = c.start;
  player->input->look = {0, c.mouse_y};
  Step();
  EXPECT_NEAR(player->look_angles.x, c.expected, 1e-3f);
}

// A look unit turns 0.5 x 4 = 2 degrees with the mouse.
INSTANTIATE_TEST_SUITE_P(Pitches, PitchLimitTest,
                         ::testing::Values(PitchCase{10, -5, 20}, PitchCase{55, -5, 60}, PitchCase{10, 5, 0},
                                           PitchCase{305, 5, 300}, PitchCase{5, 60, 300}, PitchCase{350, -60, 60},
                                           PitchCase{0, 0, 0}));

// Yaw goes from 359 by 2 degrees to 361 and is stored as 1. With the inverted option, looking up
// adds to the pitch, so 10 becomes 12 where it would otherwise become 8.
TEST_F(PlayerCameraTest, YawWrapsAndInvertedLookTurnsThePitchTheOtherWay) {
  HoldSwingSprings();
  player->look_angles.y = 359.0f;
  player->input->look = {1, 0};
  Step();
  EXPECT_NEAR(player->look_angles.y, 1.0f, 1e-4f);
  GameState::options.invert_look_vertical = true;
  player->look_angles.x = 10.0f;
  player->input->look = {0, 1};
  Step();
  EXPECT_NEAR(player->look_angles.x, 12.0f, 1e-4f);
  // The input still asks for a turn while the look is locked. The 30 read below is the kick of the
  // frame before, still there because the held springs do not wear it down.
  player->look_locked = true;
  Step();
  EXPECT_NEAR(player->look_angles.x, 12.0f, 1e-4f);
  EXPECT_EQ(player->swing_targets[0]->velocity_x, 30.0f);  // the sway stopped with the look
}

// The boost climbs from 1 to 2 over six frames at full deflection. The next frame then turns 0.5 x
// 500 x 2 / 60, about 8.33 degrees; the yaw is still far from 360, so the plain difference needs
// no wrapping. Half deflection brings the boost back to 1 within three frames.
TEST_F(PlayerCameraTest, AFullyDeflectedStickDoublesTheYawSpeedWithinATenthOfASecond) {
  auto input = MakeDeviceInput();
  player->input = input;
  SwitchToGamepad();
  input->look = {1, 0};
  Step(6);
  EXPECT_NEAR(player->pad_look_boost, 2.0f, 1e-4f);
  const float before = player->look_angles.y;
  Step();
  EXPECT_NEAR(player->look_angles.y - before, 0.5f * 500.0f * 2.0f / 60.0f, 1e-3f);
  input->look = {0.5f, 0};
  Step(3);
  EXPECT_NEAR(player->pad_look_boost, 1.0f, 1e-4f);
}

struct SwayCase {
  engine::Vector2 look;
  int target;  // 0-3 recoils, 4-5 swing accumulators
  float pitch, yaw, stiffness, damping;
};

class SwayTableTest : public PlayerCameraTest, public ::testing::WithParamInterface<SwayCase> {};

// Only the swing targets are held still. The recoils go on running during the frame, so for
// targets 0 to 3 the row is compared by stiffness and damping, and the pitch and yaw columns count
// for targets 4 and 5 alone.
TEST_P(SwayTableTest, TheLookInputKicksTheSpringsAndSwingsByTheTable) {
  const SwayCase c = GetParam();
  HoldSwingSprings();
  player->input->look = c.look;
  player->look_locked = false;
  Step();
  if (c.target < 4) {
    const WeaponRecoil& r = *player->recoils[static_cast<size_t>(c.target)];
    EXPECT_FLOAT_EQ(r.stiffness, c.stiffness);
    EXPECT_FLOAT_EQ(r.damping, c.damping);
  } else {
    const WeaponModel& m = *player->swing_targets[static_cast<size_t>(c.target - 4)];
    EXPECT_FLOAT_EQ(m.velocity_x, c.pitch);
    EXPECT_FLOAT_EQ(m.velocity_y, c.yaw);
    EXPECT_FLOAT_EQ(m.stiffness, c.stiffness);
    EXPECT_FLOAT_EQ(m.damping, c.damping);
  }
}

// Yaw kicks run against the look: right gives negative values, left positive ones. In the last row
// both axes act on target 4, and the expected damping is the 20 of the vertical row, not the 30 of
// the sideways one, so swapping the order of the two would fail here.
INSTANTIATE_TEST_SUITE_P(Rows, SwayTableTest,
                         ::testing::Values(SwayCase{{1, 0}, 0, 0, -5, 250, 15}, SwayCase{{1, 0}, 1, 0, -5, 400, 20},
                                           SwayCase{{1, 0}, 2, 0, -15, 400, 10}, SwayCase{{1, 0}, 5, 0, -20, 100, 30},
                                           SwayCase{{-1, 0}, 0, 0, 5, 400, 20}, SwayCase{{-1, 0}, 4, 0, 20, 100, 30},
                                           SwayCase{{-1, 0}, 5, 0, 20, 75, 17.5f}, SwayCase{{0, 1}, 3, 22.5f, 0, 400, 15},
                                           SwayCase{{0, 1}, 4, 30, 0, 100, 20},
                                           // Up and right at once: the vertical row comes last.
                                           SwayCase{{0.5f, 1}, 4, 31.5f, -10, 100, 20}));

// Each axis is limited on its own to 60 either way, so 225 becomes 60 and -100 becomes -60.
TEST_F(PlayerCameraTest, TheSpringKickIsClampedAndTheAmmoCountersSwayBySlot) {
  player->recoils[2]->AddKick(225.0f, -100.0f, 400.0f, 15.0f);
  EXPECT_EQ(player->recoils[2]->spring_velocity, (engine::Vector2{60, -60}));
  player->input->look = {0, 10};
  auto weapon = MakeWith<WeaponBase>("w");
  weapon->counter = weapon->game_object()->AddComponent<WeaponAmmoCounter>();
  player->weapons[1] = {{}, {}, {}, weapon};  // slot 3: factor 4
  Step();
  // Clamped to 60, then the counter's own frame ran one spring step on it.
  const float h = std::min(engine::Time::delta_time(), 0.03f);
  // With h at 1/60 the damping takes 60 x 7.5 / 60 = 7.5, which leaves 52.5. Stiffness has no part
  // in this first step, as the expected value shows.
  EXPECT_FLOAT_EQ(weapon->counter->sway_velocity.x, 60.0f - 60.0f * 7.5f * h);
  EXPECT_FLOAT_EQ(weapon->counter->sway_stiffness, 1200.0f);
  EXPECT_FLOAT_EQ(weapon->counter->sway_damping, 7.5f);
}

// The target's height of 50 is replaced by the camera's own, so the view turns without tilting
// towards it. The point lies along +x, hence a yaw of 90. Seven frames in all outlast the 0.1 s,
// and the look-at must have ended by itself.
TEST_F(PlayerCameraTest, ALookAtTurnsTheViewForItsTimeAndKeepsTheCameraHeight) {
  player->StartLookAt({10, 50, 0}, 100.0f, 0.1f, true);
  EXPECT_FLOAT_EQ(player->look_at_point.y, player->camera_transform->position().y);
  Step();
  EXPECT_NEAR(player->look_angles.y, 90.0f, 0.5f);
  EXPECT_EQ(player->look_angles.z, 0.0f);
  Step(6);
  EXPECT_FALSE(player->look_at_active);
}

// An empty profile has no duration, so the default must be the one that runs; its 5 seconds keep
// the shake alive through the test.
TEST_F(PlayerCameraTest, AShakeWithoutDurationPlaysTheDefaultAndThePlacementAddsShakeAndBob) {
  auto shake = player->game_object()->AddComponent<CameraShake>();
  player->camera_shake = shake;
  player->default_shake.duration = 5.0f;
  player->default_shake.position_amplitude = {0.5f, 0, 0};
  player->default_shake.position_rate = {0.25f, 0, 0};
  GameState::options.camera_shake_scale = 1.0f;
  player->TriggerCameraShake(ShakeProfile{}, false);
  EXPECT_TRUE(shake->running);
  EXPECT_EQ(shake->profile.duration, 5.0f);
  auto bob = player->camera->game_object()->AddComponent<PresetBlender>();
  player->camera_bob = bob;
  player->camera_base_position = {0, 1.6f, 0};
  Step();
  // The offsets are read after the frame, so the placement has to use the same frame's shake and
  // bob. Using the previous frame's values would put the camera off by one step.
  const engine::Vector3 expected = engine::Vector3{0, 1.6f, 0} + shake->position_offset + bob->position_offset;
  testing_support::ExpectNear(player->camera_transform->local_position(), expected, 1e-4f);
  EXPECT_GT(shake->position_offset.x, 0.0f);
  // The reduce-view-bob option suppresses the camera bob.
  GameState::options.option_flag_7 = true;
  player->ApplyQualityOption();
  EXPECT_TRUE(bob->suppressed);
}

// ---- Grappling line ----

class GrappleTest : public PlayerCameraTest {
 protected:
  // Hook and line start switched off, so the checks after StartAttachMove prove that the move
  // itself turned them on.
  void SetUp() override {
    PlayerCameraTest::SetUp();
    hook = MakeObject("hook");
    line = hook->AddComponent<engine::LineRenderer>();
    line->set_enabled(false);
    hook->SetActive(false);
  }
  engine::Ref<engine::GameObject> hook;
  engine::Ref<engine::LineRenderer> line;
};

// The throw takes 24 frames. Halfway through, the hook is 15 of 30 units out, while the line's far
// end already sits on the target point. The 20 degrees of extra view come with the attachment and
// must be gone again, with the effect count back at zero, when the pull ends.
TEST_F(GrappleTest, TheHookFliesForFourTenthsThenThePullEasesInAndEndsPastThePoint) {
  const float base = player->target_fov;
  player->velocity_y = 2.0f;
  player->StartAttachMove({0, 0, 30}, 30.0f, hook->transform());
  EXPECT_TRUE(hook->active_self());
  EXPECT_TRUE(line->enabled());
  EXPECT_EQ(player->grapple_line, line);
  Step(12);  // 0.2 s of throw
  EXPECT_FALSE(player->grapple_attached);
  EXPECT_NEAR(hook->transform()->position().z, 15.0f, 0.5f);
  testing_support::ExpectNear(line->GetPosition(1), {0, 0, 30});
  EXPECT_GT(player->transform()->position().y, 0.3f);  // it kept its vertical speed, no gravity
  player->input->accept_pressed = true;  // a jump during the throw does not cancel it
  Step(12);
  EXPECT_TRUE(player->grapple_attached);
  EXPECT_EQ(player->target_fov, base + 20.0f);
  // Released before the pull goes on, because a jump that is ignored during the throw would end
  // the pull.
  player->input->accept_pressed = false;
  const float z0 = player->transform()->position().z;
  Step();
  const float first = player->transform()->position().z - z0;
  Step(30);
  const float z1 = player->transform()->position().z;
  Step();
  EXPECT_GT(player->transform()->position().z - z1, 10 * first);  // the pull speeds up
  ASSERT_TRUE(StepUntil(120, [&] { return player->movement_mode == 0; }));
  EXPECT_FALSE(line->enabled());
  EXPECT_FALSE(hook->active_self());
  EXPECT_EQ(player->target_fov, base);
  EXPECT_EQ(player->cam_fx_count, 0);
}

// The point is moved behind the player only after the start, so the throw runs as usual and the
// pull finds its goal already passed. Without that end condition he would be drawn on and on past
// it.
TEST_F(GrappleTest, APointBehindEndsThePullInItsFirstFrameAndAJumpEndsItToo) {
  player->StartAttachMove({0, 0, 10}, 30.0f, hook->transform());
  player->grapple_point = {0, 0, -10};  // passed by the time the pull starts
  ASSERT_TRUE(StepUntil(60, [&] { return player->grapple_attached; }));
  Step();
  EXPECT_EQ(player->movement_mode, 0);
  player->StartAttachMove({0, 0, 50}, 30.0f, hook->transform());
  ASSERT_TRUE(StepUntil(60, [&] { return player->grapple_attached; }));
  player->input->accept_pressed = true;
  Step();
  EXPECT_EQ(player->movement_mode, 0);
  EXPECT_TRUE(player->input->accept_pressed);  // left for the jump
}

}  // namespace
}  // namespace game
