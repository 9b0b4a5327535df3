// The camera shake's channels and their settling, and the view bob's presets, blending and
// suppression; the one-shot impact bob.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/player/camera_shake.h"
#include "src/player/preset_blender.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

// Drives the camera shake, the view bob and the impact bob with hand-picked time steps and
// compares their phases and offsets with values worked out by hand. A phase counts cycles, and an
// offset is its channel's amplitude times a wave of that phase. The shake tests start with Play
// and call Advance until the channels have come to rest; the bob tests call Evaluate with a state
// and a factor. Both groups share this fixture, whose SetUp gives the intensity option and the
// random seed known values, since both are global state that an earlier test may have changed.
class CameraEffectsTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    GameState::options.camera_shake_scale = 1.0f;
    engine::Random::InitState(3);
  }
  // With both speeds at 1 the x phase grows by rate_x per second, so a test can read it off as
  // rate times time. Amplitude 1 makes the x offset the bare sine of that phase.
  static ShakeProfile OneChannel(float rate_x, float duration) {
    ShakeProfile p;
    p.duration = duration;
    p.shake_speed = 1.0f;
    p.settle_speed = 1.0f;
    p.position_amplitude = {1, 0, 0};
    p.position_rate = {rate_x, 0, 0};
    return p;
  }
};

// Mirroring swaps a phase for the one with the same sine on the other side of the wave's peak or
// trough: 0.3 becomes 0.5 - 0.3 = 0.2, and 0.6 becomes 1.5 - 0.6 = 0.9. The offset therefore
// doesn't jump when settling begins.
TEST(CameraShakeQuadrants, QuadrantsAndMirrorsKeepTheWaveValue) {
  struct Case {
    float phase;
    int quadrant;
  };
  // The values sit on both sides of each quarter; a phase exactly on a boundary belongs to the
  // quadrant above it.
  for (Case c : {Case{0.0f, 1}, {0.24f, 1}, {0.25f, 2}, {0.49f, 2}, {0.5f, 3}, {0.74f, 3}, {0.75f, 4}, {0.99f, 4}}) {
    EXPECT_EQ(CameraShake::Quadrant(c.phase), c.quadrant) << c.phase;
    const float mirrored = CameraShake::MirrorThirdQuadrant(CameraShake::MirrorSecondQuadrant(c.phase));
    EXPECT_NEAR(std::sin(CameraShake::kTwoPi * mirrored), std::sin(CameraShake::kTwoPi * c.phase), 1e-5f) << c.phase;
  }
  EXPECT_FLOAT_EQ(CameraShake::MirrorSecondQuadrant(0.3f), 0.2f);
  EXPECT_FLOAT_EQ(CameraShake::MirrorThirdQuadrant(0.6f), 0.9f);
}

struct SettleCase {
  float rate;          // the phase ends the shake at rate x 0.375
  int quadrant;        // recorded when the shake time ran out
  float after_end;     // the phase after that frame's settle step
  float rest;          // where it comes to rest
};

class ShakeSettleTest : public CameraEffectsTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(ShakeSettleTest, ThePhaseMovesSteadilyToItsNearestRestPoint) {
  const SettleCase c = GetParam();
  auto shake = MakeWith<CameraShake>("shake");
  shake->Play(OneChannel(c.rate, 0.375f), false);
  // 0.25, 0.125 and their sum 0.375 are exact in binary, so rounding can't leave a sliver of shake
  // time after the second step.
  shake->Advance(0.25f);
  EXPECT_GT(shake->remaining, 0.0f);
  shake->Advance(0.125f);  // the shake time runs out here
  EXPECT_LE(shake->remaining, 0.0f);
  EXPECT_EQ(shake->position_quadrant[0], c.quadrant);
  EXPECT_NEAR(shake->position_phase[0], c.after_end, 1e-5f);
  // The step limit turns a phase that never settles into a failed check instead of an endless
  // loop.
  for (int i = 0; i < 20 && shake->running; ++i) shake->Advance(0.05f);
  EXPECT_FALSE(shake->running);
  EXPECT_NEAR(shake->position_phase[0], c.rest, 1e-6f);
  EXPECT_NEAR(shake->position_offset.x, 0.0f, 1e-5f);
}

// 0.3 mirrors to 0.2 and falls by the last step (0.8 x 0.125); 0.6 mirrors to 0.9 and rises to 1.
INSTANTIATE_TEST_SUITE_P(EndPhases, ShakeSettleTest,
                         ::testing::Values(SettleCase{0.8f, 2, 0.1f, 0.0f}, SettleCase{1.6f, 3, 1.0f, 1.0f},
                                           SettleCase{0.4f, 1, 0.1f, 0.0f}, SettleCase{2.4f, 4, 1.0f, 1.0f}));

TEST_F(CameraEffectsTest, AShakeEndingExactlyAtRestStopsAtOnce) {
  auto shake = MakeWith<CameraShake>("shake");
  shake->Play(OneChannel(4.0f, 0.25f), false);  // exactly one cycle
  shake->Advance(0.25f);
  EXPECT_FALSE(shake->running);
  EXPECT_NEAR(shake->position_offset.x, 0.0f, 1e-5f);
}

// After 0.1 s at rate 1 every phase is 0.1. The vertical wave is a cosine at double rate minus 1,
// so it runs between 0 and minus twice its amplitude: here 2 x (0.309 - 1) = -1.38.
TEST_F(CameraEffectsTest, TheIntensityOptionScalesEveryOffsetAndTheVerticalChannelStaysBelowRest) {
  ShakeProfile p = OneChannel(1.0f, 10.0f);
  p.position_amplitude = {1, 2, 3};
  p.position_rate = {1, 1, 1};
  p.rotation_amplitude = {4, 5, 6};
  p.rotation_rate = {1, 1, 1};
  auto shake = MakeWith<CameraShake>("shake");
  shake->Play(p, false);
  shake->Advance(0.1f);
  EXPECT_NEAR(shake->position_offset.x, std::sin(CameraShake::kTwoPi * 0.1f), 1e-5f);
  EXPECT_NEAR(shake->position_offset.y, 2.0f * (std::cos(2 * CameraShake::kTwoPi * 0.1f) - 1.0f), 1e-5f);
  EXPECT_LT(shake->position_offset.y, 0.0f);
  EXPECT_NEAR(shake->rotation_offset.z, 6.0f * std::sin(CameraShake::kTwoPi * 0.1f), 1e-4f);
  // The option changes after Play, so this holds only if Advance reads it afresh on each step.
  GameState::options.camera_shake_scale = 0.0f;
  shake->Advance(0.1f);
  EXPECT_EQ(shake->position_offset, engine::Vector3::zero());
  EXPECT_EQ(shake->rotation_offset, engine::Vector3::zero());
}

TEST_F(CameraEffectsTest, PlayDuringAShakeOnlyRenewsTheTimeOfTheOneAlreadyPlaying) {
  auto shake = MakeWith<CameraShake>("shake");
  shake->Play(OneChannel(1.0f, 0.5f), false);
  shake->Advance(0.3f);
  shake->Play(OneChannel(3.0f, 2.0f), false);  // no restart: ignored
  EXPECT_NEAR(shake->remaining, 0.2f, 1e-6f);
  shake->Play(OneChannel(3.0f, 2.0f), true);  // restart: the playing profile's duration
  EXPECT_FLOAT_EQ(shake->remaining, 0.5f);
  EXPECT_EQ(shake->profile.position_rate.x, 1.0f);
}

// A phase resting at 1 with a random sign of -1 would sit at -1, where nothing moves it back, and
// the camera would stay off its rest once the shake ended.
TEST_F(CameraEffectsTest, ARandomSignNeverLeavesAPhaseOutsideItsCycle) {
  ShakeProfile p = OneChannel(0.5f, 0.25f);
  p.position_axes = {true, true, true};
  p.rotation_rate = {0.5f, 0.5f, 0.5f};
  p.rotation_amplitude = {1, 1, 1};
  p.rotation_axes = {true, true, true};
  // The signs are random, so a single seed could pass by luck; several seeds give both signs a
  // chance to come up.
  for (int seed = 1; seed <= 16; ++seed) {
    engine::Random::InitState(seed);
    auto shake = MakeWith<CameraShake>("shake");
    // Phases of 1 are what an earlier shake leaves when it settles upwards, so Play has to cope
    // with them as starting values.
    shake->position_phase = {1.0f, 0.0f, 1.0f};
    shake->rotation_phase = {1.0f, 1.0f, 0.0f};
    shake->Play(p, false);
    for (float phase : shake->position_phase) EXPECT_TRUE(phase >= 0.0f && phase <= 1.0f) << seed;
    for (int i = 0; i < 200 && shake->running; ++i) shake->Advance(0.02f);
    EXPECT_FALSE(shake->running) << seed;
    EXPECT_NEAR(shake->position_offset.x, 0.0f, 1e-4f) << seed;
    EXPECT_NEAR(shake->rotation_offset.x, 0.0f, 1e-4f) << seed;
  }
}

// A new shake carries on from the phases it finds; Play doesn't set them back to zero.
TEST_F(CameraEffectsTest, PlayWithoutAxisSwitchesLeavesThePhasesAsTheyWere) {
  auto shake = MakeWith<CameraShake>("shake");
  shake->position_phase = {0.4f, 0.6f, 0.8f};
  shake->Play(OneChannel(1.0f, 1.0f), false);
  EXPECT_EQ(shake->position_phase, (std::array<float, 3>{0.4f, 0.6f, 0.8f}));
}

// ---- View bob ----

class PresetBlenderTest : public CameraEffectsTest {
 protected:
  // Indices 0, 1 and 2 are standing, moving and sprinting. The standing amplitudes are zero, so a
  // half-way blend from them gives exactly half the target, and each preset uses one rate on all
  // axes.
  engine::Ref<PresetBlender> MakeBob() {
    auto bob = MakeWith<PresetBlender>("bob");
    bob->presets[0] = BobPreset{0.0f, 1.0f, 0.0f, 1.0f, 1.0f, {0, 0, 0}};
    bob->presets[1] = BobPreset{1.0f, 2.0f, 0.5f, 2.0f, 2.0f, {1, 1, 1}};
    bob->presets[2] = BobPreset{2.0f, 3.0f, 1.0f, 3.0f, 3.0f, {4, 2, 2}};
    return bob;
  }
};

TEST_F(PresetBlenderTest, AmplitudesGlideToTheStatePresetWhileRatesChangeAtOnce) {
  auto bob = MakeBob();
  bob->Evaluate(0.1f, 2, 1.0f);  // t = 0.1 x 5 = 0.5: half-way from standing to sprinting
  EXPECT_FLOAT_EQ(bob->amplitude_x, 1.0f);
  EXPECT_FLOAT_EQ(bob->amplitude_y, 0.5f);
  EXPECT_FLOAT_EQ(bob->rotation_amplitude.x, 2.0f);
  EXPECT_EQ(bob->rate, (engine::Vector3{3, 3, 3}));
  // 0.1 s at the sprinting rate of 3: the new rate already counts in the call that changes the
  // state.
  EXPECT_NEAR(bob->phase.x, 0.3f, 1e-6f);
  bob->Evaluate(0.3f, 1, 1.0f);  // t >= 1 snaps
  EXPECT_FLOAT_EQ(bob->amplitude_x, 1.0f);
  EXPECT_FLOAT_EQ(bob->amplitude_y, 0.5f);
  bob->Evaluate(0.1f, 7, 1.0f);  // an unknown state keeps the current values
  EXPECT_FLOAT_EQ(bob->amplitude_x, 1.0f);
  EXPECT_EQ(bob->rate, (engine::Vector3{2, 2, 2}));
}

TEST_F(PresetBlenderTest, TheFactorScalesTheMovingAndSprintingOffsetsOnly) {
  auto moving = MakeBob();
  auto standing = MakeBob();
  // Both bobs now run the same numbers and differ only in their state, so any difference in the
  // offsets comes from the factor.
  standing->presets[0] = moving->presets[1];
  moving->Evaluate(0.3f, 1, 0.5f);
  standing->Evaluate(0.3f, 0, 0.5f);
  EXPECT_NEAR(moving->position_offset.x, 0.5f * standing->position_offset.x, 1e-6f);
  EXPECT_NEAR(moving->rotation_offset.z, 0.5f * standing->rotation_offset.z, 1e-6f);
  EXPECT_EQ(moving->position_offset.z, 0.0f);
  EXPECT_LE(standing->position_offset.y, 0.0f);
}

TEST_F(PresetBlenderTest, SuppressedTheOffsetsDecayWhileThePhasesGoOn) {
  auto bob = MakeBob();
  bob->Evaluate(0.3f, 2, 1.0f);
  // The phase has run 0.9 + 0.21 = 1.11 cycles, where the sine is about 0.64, so there is a clear
  // offset to decay.
  bob->Evaluate(0.07f, 2, 1.0f);
  const engine::Vector3 before = bob->position_offset;
  ASSERT_NE(before.x, 0.0f);
  bob->Suppress();
  const float phase = bob->phase.x;
  bob->Evaluate(0.1f, 2, 1.0f);  // half-way to zero
  EXPECT_NEAR(bob->position_offset.x, before.x * 0.5f, 1e-6f);
  // The step adds 0.3 to a phase 0.11 into its cycle, so it crosses no cycle end and the plain
  // comparison holds.
  EXPECT_GT(bob->phase.x, phase);
  // Each step halves what is left, so thirty of them shrink it about a billionfold.
  for (int i = 0; i < 30; ++i) bob->Evaluate(0.1f, 2, 1.0f);
  EXPECT_NEAR(bob->position_offset.magnitude(), 0.0f, 1e-6f);
  bob->Resume();
  bob->Evaluate(0.05f, 2, 1.0f);
  // After Resume the full sprinting amplitude of 2 is back in one step, at the phase that kept
  // running meanwhile.
  EXPECT_NEAR(bob->position_offset.x, std::sin(PresetBlender::kTwoPi * bob->phase.x) * 2.0f, 1e-5f);
}

TEST_F(PresetBlenderTest, TheImpactBobStartsFullAndDiesAwayAfterItsDuration) {
  auto bob = MakeWith<ImpactBob>("impact");
  bob->duration = 0.2f;
  bob->start_amplitude_x = 2.0f;
  bob->start_amplitude_y = 1.0f;
  bob->random_sign_x = true;
  bob->Play();
  EXPECT_TRUE(bob->running);
  EXPECT_FLOAT_EQ(std::fabs(bob->amplitude_x), 2.0f);
  bob->Step(0.1f);
  EXPECT_TRUE(bob->running_shown);
  bob->Step(0.15f);
  EXPECT_FALSE(bob->running);
  const float kept = std::fabs(bob->amplitude_x);
  EXPECT_FLOAT_EQ(kept, 2.0f);  // the relax starts on the next step
  bob->Step(0.05f);             // t = 0.05 x 15 = 0.75
  EXPECT_NEAR(std::fabs(bob->amplitude_x), 0.5f, 1e-5f);
  bob->Step(0.1f);
  EXPECT_FLOAT_EQ(bob->amplitude_x, 0.0f);
  EXPECT_FLOAT_EQ(bob->position_offset.x, 0.0f);
}

}  // namespace
}  // namespace game
