// Player movement on the real character controller over an arena floor: the grounded grace, jumps,
// walking speeds by scheme and variant, sprint, drag, gravity, pushes, overrides, the dash and the
// slam, and the scripted modes and lifts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "src/arena/lift.h"
#include "src/core/game_state.h"
#include "tests/src/player/player_fixture.h"
#include "tests/support/expect.h"

namespace game {
namespace {

// Drives the player through its input state and public fields, steps whole frames of 1/60 s, and
// reads back velocity, timers and flags. The fixture lets a player settle on a floor in variant A,
// so a test starts from a grounded body. A test then writes to `in`, sets fields or starts a
// scripted move, and the motion follows in the next Step. Modifiers, options and the variant are
// shared static state, so they are set before the frames being measured.
class PlayerMovementTest : public testing::PlayerTest {
 protected:
  // The floor must exist before the player is spawned 0.01 above its standing height; ten frames
  // then let the body drop onto it. The assert stops a test whose player never landed, since its
  // numbers would mean nothing.
  void SetUp() override {
    PlayerTest::SetUp();
    GameState::stats.game_variant = 0;
    MakeFloor();
    player = SpawnContentPlayer({0, kStandHeight + 0.01f, 0});
    in = player->input.get();
    Step(10);
    ASSERT_TRUE(player->controller->is_grounded());
  }
  // The vector has two components: x is the world's x and y is the world's z, so the vertical
  // speed is left out.
  float HorizontalSpeed() const { return player->horizontal_velocity.magnitude(); }
  // Changes only the height. Velocity and the grounded state keep their old values until the next
  // frame finds the body in the air.
  void Lift(float height) {
    player->transform()->set_position({player->transform()->position().x, height, player->transform()->position().z});
  }
  engine::Ref<PlayerController> player;
  // Points into the player's own input object, so it is valid only as long as `player` is.
  PlayerInputState* in = nullptr;
};

TEST_F(PlayerMovementTest, LeavingTheGroundKeepsTheJumpForALittleWhile) {
  Lift(30.0f);
  Step(12);  // 0.2 s in the air
  EXPECT_TRUE(player->grounded);
  in->accept_pressed = true;
  Step();
  // A jump that is taken uses up the press; a refused one leaves it set, which is how the tests
  // tell the two apart.
  EXPECT_FALSE(in->accept_pressed);
  EXPECT_GT(player->velocity_y, 11.0f);
  EXPECT_FALSE(player->grounded);
  // Past the grace there is no jump without the extra jump.
  Lift(60.0f);
  // Thirty frames are half a second, well past the 0.2 s at which the grace was still running.
  Step(30);
  in->accept_pressed = true;
  Step();
  EXPECT_TRUE(in->accept_pressed);
  EXPECT_LT(player->velocity_y, 0.0f);
}

TEST_F(PlayerMovementTest, WithModifier120ASecondJumpInTheAirIsAllowedOncePerLanding) {
  ActivateModifier(120);
  Step();
  EXPECT_TRUE(player->extra_jump);
  Lift(30.0f);
  // Forty frames outlast the grace, so this jump can only come from the extra one, which it
  // spends. The press five frames later finds neither and stays set.
  Step(40);
  in->accept_pressed = true;
  Step();
  EXPECT_GT(player->velocity_y, 11.0f);
  EXPECT_FALSE(player->extra_jump);
  Step(5);
  in->accept_pressed = true;
  Step();
  EXPECT_TRUE(in->accept_pressed);
}

// The settled speed is where an acceleration of k balances a drag of 15 times the velocity: for k
// = 100, 100 / 15 = 6.67.
struct SpeedCase {
  const char* name;
  bool gamepad;
  bool variant_b;
  engine::Vector2 move;
  float bonus;  // the movement-speed stat
  float speed;  // the settled horizontal speed: k / 15
};

class WalkSpeedTest : public PlayerMovementTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(WalkSpeedTest, TheVelocitySettlesAtTheSchemeAndVariantSpeed) {
  const SpeedCase& c = GetParam();
  GameState::stats.game_variant = c.variant_b ? 1 : 0;
  if (c.gamepad) SwitchToGamepad();
  ASSERT_EQ(player->input->IsGamepadScheme(), c.gamepad);
  // The stat takes whole percents, so a bonus of 0.1 is stored as 10 and lifts k from 100 to 110.
  if (c.bonus != 0.0f) RunModifiers::AddModifier(ModifierRecord(37, c.bonus * 100.0f, 0.0f));  // the move speed stat, in percent
  in->move = c.move;
  Step(120);
  EXPECT_NEAR(HorizontalSpeed(), c.speed, c.speed * 0.01f) << c.name;
  EXPECT_EQ(player->move_state, 1) << c.name;
  EXPECT_TRUE(player->has_moved);
}

// The diagonal input has length 1 and so gives the straight speed, while half a stick gives half.
// A bonus of -5 is -500 %, which would turn the factor negative; it is held at 0.1, hence 10 / 15.
// The names contain spaces, which test names may not, so they appear only in the failure messages.
INSTANTIATE_TEST_SUITE_P(
    Speeds, WalkSpeedTest,
    ::testing::Values(SpeedCase{"keys straight", false, false, {0, 1}, 0.0f, 100.0f / 15},
                      SpeedCase{"keys diagonal", false, false, {0.7071f, 0.7071f}, 0.0f, 100.0f / 15},
                      SpeedCase{"stick half-way", true, false, {0, 0.5f}, 0.0f, 50.0f / 15},
                      SpeedCase{"stick full", true, false, {1, 0}, 0.0f, 100.0f / 15},
                      SpeedCase{"variant B", false, true, {0, 1}, 0.0f, 175.0f / 15},
                      SpeedCase{"a speed bonus", false, false, {0, 1}, 0.1f, 110.0f / 15},
                      SpeedCase{"the floor of the speed factor", false, false, {0, 1}, -5.0f, 10.0f / 15}));

TEST_F(PlayerMovementTest, SprintDoublesTheSpeedInVariantAOnly) {
  in->move = {0, 1};
  in->sprint_held = true;
  Step(120);
  EXPECT_EQ(player->move_state, 2);
  EXPECT_NEAR(HorizontalSpeed(), 200.0f / 15, 0.2f);
  // The button stays down across the switch: variant B clears the player's own sprint flag
  // although the input still reports it held.
  GameState::stats.game_variant = 1;
  Step(120);
  EXPECT_EQ(player->move_state, 1);
  EXPECT_FALSE(player->sprint_held);
  EXPECT_NEAR(HorizontalSpeed(), 175.0f / 15, 0.2f);
}

TEST_F(PlayerMovementTest, WithTheToggleOptionOnePressTurnsSprintOnAndTheNextOff) {
  GameState::options.option_flag_8 = true;  // the sprint toggle
  in->move = {0, 1};
  in->sprint_held = true;
  Step(3);
  // The release gets its own frame so that the next hold counts as a new press. Sprint must
  // outlast this release, which is what sets the toggle apart from plain holding.
  in->sprint_held = false;
  Step();
  EXPECT_TRUE(player->sprint_toggle);
  EXPECT_EQ(player->move_state, 2);
  in->sprint_held = true;
  Step();
  in->sprint_held = false;
  Step();
  EXPECT_FALSE(player->sprint_toggle);
  EXPECT_EQ(player->move_state, 1);
}

TEST_F(PlayerMovementTest, WithoutInputALightDragTakesOverAndTheVelocityFadesSlowly) {
  // Starts from a drag other than 0.1 to show it is replaced before it is used: the frame takes
  // off 15 x 0.1 x 5 / 60 = 0.125, where 0.5 would have taken 0.625.
  player->move_drag = 0.5f;
  player->horizontal_velocity = {5, 0};
  Step();
  EXPECT_FLOAT_EQ(player->move_drag, 0.1f);
  EXPECT_NEAR(player->horizontal_velocity.x, 5.0f - 15 * 0.1f * 5.0f / 60, 1e-4f);
}

TEST_F(PlayerMovementTest, GravityFollowsItsStatAndAnOverrideReplacesTheVelocityOnce) {
  Lift(100.0f);
  Step();
  player->velocity_y = 0.0f;
  RunModifiers::AddModifier(ModifierRecord(165, 0.0f, -50.0f));  // half gravity
  // Half of 29.4 is 14.7 per second squared, so half a second gives -7.35. The height of 100 keeps
  // the floor out of the way.
  Step(30);
  EXPECT_NEAR(player->velocity_y, -14.7f * 0.5f, 0.05f);
  player->SetVelocity({3, 5, 4});
  Step();
  EXPECT_FALSE(player->velocity_override_pending);
  // The vertical speed is exactly 5, so the frame that applies the override adds no gravity; the
  // next one does.
  EXPECT_FLOAT_EQ(player->velocity_y, 5.0f);
  EXPECT_FLOAT_EQ(player->horizontal_velocity.x, 3.0f);
  EXPECT_FLOAT_EQ(player->horizontal_velocity.y, 4.0f);
  Step();
  EXPECT_LT(player->velocity_y, 5.0f);
}

TEST_F(PlayerMovementTest, APushReplacesTheMotionForItsTimeAndLiftsOnlyUpwardsInVariantB) {
  player->SetExternalPush({600, -300, 0}, 0.1f);
  Step();
  // A push is scaled by the frame time: 600 / 60 = 10, with nothing left over from earlier motion.
  EXPECT_NEAR(player->horizontal_velocity.x, 10.0f, 1e-3f);
  Lift(50.0f);
  GameState::stats.game_variant = 1;
  player->velocity_y = 0.0f;
  player->SetExternalPush({0, -300, 0}, 1.0f);
  Step();
  // The downward part is left out in variant B: only gravity acts.
  EXPECT_NEAR(player->velocity_y, -29.4f / 60, 1e-3f);
  // With the frame before, 71 frames outlast the push's one second.
  Step(70);
  EXPECT_LE(player->push_timer, 0.0f);
}

TEST_F(PlayerMovementTest, TheDashSkillStartsOnTheSkillButtonAndRunsAtDashSpeed) {
  GameState::run_modifier_list = std::make_shared<SpecialAbilityTable>();
  GameState::run_modifier_list->entries.resize(1);
  GameState::run_modifier_list->entries[0].charges = 1;
  RunModifiers::AddModifier(ModifierRecord(118, 1.0f, 0.0f));
  in->skill_pressed = true;
  // One frame both starts the dash and applies its first acceleration, so the speed is read before
  // drag has built up.
  Step();
  EXPECT_GT(player->dash_timer, 0.0f) << "the dash started";
  // Straight ahead at 16 x 100 against the drag: 1600 / 60 after one frame.
  EXPECT_NEAR(HorizontalSpeed(), 1600.0f / 60, 0.5f);
  player->in_slow_zone = true;
  player->dash_timer = 0.0f;
  Step();
  EXPECT_LE(player->dash_timer, 0.0f) << "no dash in a slow zone";
}

TEST_F(PlayerMovementTest, TheSlamFallsStraightAndItsLandingHitsAroundTheBody) {
  RunModifiers::AddModifier(ModifierRecord(125, 0.0f, 50.0f));  // slam radius +50 %
  Lift(5.0f);
  Step();
  player->slam_active = true;
  player->horizontal_velocity = {4, 4};
  Step();
  EXPECT_EQ(player->horizontal_velocity.magnitude(), 0.0f);
  // Gravity alone adds only 0.49 a frame, so a fall faster than 7 after one frame comes from the
  // slam.
  EXPECT_LT(player->velocity_y, -7.0f);
  ASSERT_TRUE(StepUntil(60, [&] { return !player->slam_active; })) << "the slam lands";
  EXPECT_FALSE(player->god_flag);
  // StepUntil stops on the landing frame itself, so exactly one tick has come off the 1.5 s.
  EXPECT_NEAR(player->god_timer, 1.5f - 1.0f / 60, 1e-4f) << "set on landing, then ticked in the same frame";
  // The base radius is 10, and +50 % makes it 15.
  EXPECT_FLOAT_EQ(RunModifiers::GetModifiedStat(player->slam_radius, 125, true), 15.0f) << "the blast's radius";
}

TEST_F(PlayerMovementTest, ControlsLockedHoldTheVelocityAtZeroAndStopTheAbility) {
  player->ability_active = true;
  // Movement is held for all ten frames, so the zero speed comes from the lock and not from
  // missing input.
  in->move = {0, 1};
  player->sprint_held = true;
  player->controls_locked = true;
  Step(10);
  EXPECT_EQ(HorizontalSpeed(), 0.0f);
  EXPECT_EQ(player->move_state, 0);
  EXPECT_FALSE(player->sprint_held);
  EXPECT_FALSE(player->ability_active) << "the ability stops";
}

TEST_F(PlayerMovementTest, ALaunchEndsAtItsStopperOrPastItsTarget) {
  // The hook's lambda captures nothing and reads this static, which stays valid for as long as the
  // hook is installed. A static keeps its value between runs in one process, hence the assignment
  // that follows.
  static bool stop = true;
  stop = true;
  PlayerController::hooks.launch_stopper_flag = [](engine::Object&) { return stop; };
  auto stopper = MakeObject("stopper");
  player->StartLaunchMove({0, 0.01f, 10}, 20.0f, stopper);
  EXPECT_EQ(player->movement_mode, 4);
  player->StartLaunchMove({0, 0, -10}, 20.0f, stopper);  // ignored: a mode runs
  EXPECT_EQ(player->launch_target.z, 10.0f);
  Step();
  EXPECT_EQ(player->movement_mode, 0);
  // With the stopper reporting false, only passing the target can end the launch.
  stop = false;
  player->StartLaunchMove({0, 0.01f, 3}, 30.0f, stopper);
  ASSERT_TRUE(StepUntil(30, [&] { return player->movement_mode == 0; }));
  EXPECT_GT(player->transform()->position().z, 2.5f);
}

TEST_F(PlayerMovementTest, TheCurvePathEndsOnItsClockAndLeavesTheBodyWhereItWas) {
  const engine::Vector3 target{0, 4, 20};
  player->StartCurveMove(target, 1.0f, 0.3f, 0.7f, 2.0f, 2.0f);
  // The inner points lie 2 from each end on the straight line between start and target.
  const auto& p = player->curve_points;
  testing_support::ExpectNear(p[1], p[0] + (target - p[0]).normalized() * 2.0f);
  testing_support::ExpectNear(p[2], target - (target - p[0]).normalized() * 2.0f);
  engine::Vector3 last = player->transform()->position();
  int frames = 0;
  for (; frames < 200 && player->movement_mode == 1; ++frames) {
    // Taken before each step, so after the loop it holds the position before the final frame. The
    // equality below then shows that the frame ending the move does not shift the body.
    last = player->transform()->position();
    Step();
  }
  // 0.5 x dt per frame: two seconds of frames reach the end time of 1.
  EXPECT_NEAR(frames, 120, 1);
  EXPECT_EQ(player->velocity_y, 0.0f);
  EXPECT_EQ(player->transform()->position(), last);
  EXPECT_NEAR(last.z, 20.0f, 0.5f);
}

TEST_F(PlayerMovementTest, ARidingLiftCarriesThePlayerAndFlipsAtItsStopHeight) {
  auto lift_object = MakeObject("lift");
  auto lift = lift_object->AddComponent<game::Lift>();
  lift->stop_height = 0.5f;
  // Riding is set up by hand, on the lift and in the player's list, without any trigger contact.
  lift->player_riding = true;
  player->lifts.push_back(lift);
  Step();
  EXPECT_GE(player->velocity_y, 0.0f);
  ASSERT_TRUE(StepUntil(120, [&] { return lift->stopped; }));
  EXPECT_FALSE(lift->going_up);
  EXPECT_EQ(lift->progress, 0.0f);
  // The wait is still the full 3 s on the frame the lift stops; it starts to run down on the next,
  // so 60 frames leave about 2.
  EXPECT_FLOAT_EQ(lift->wait_timer, 3.0f);
  EXPECT_EQ(player->velocity_y, 0.0f);
  Step(60);
  EXPECT_NEAR(lift->wait_timer, 2.0f, 0.02f);
}

}  // namespace
}  // namespace game
