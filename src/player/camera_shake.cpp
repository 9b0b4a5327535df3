/*
 * Turns a shake profile into a position and a rotation offset by running six phases through sine
 * and cosine waves. Play copies the profile and gives the phases of switched axes a random sign,
 * then Advance does the rest, one step per call. While shake time remains the phases cycle; in the
 * call that uses it up, MirrorAtEnd records each phase's quadrant and Settle starts walking the
 * phases to 0 or 1. Settle keeps running set until a call finds every phase at rest.
 */
#include "src/player/camera_shake.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"

namespace game {

namespace {

float Axis(const engine::Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// A random sign for each switched axis. A phase at rest sits at 0 or 1; a sign flip of 1 gives
// -1, which no later step brings back into [0, 1) and which would freeze the camera off its rest
// once the shake ends, so the flipped phase is brought back by one cycle (same wave value).
void RandomizeSigns(std::array<float, 3>& phase, const std::array<bool, 3>& axes) {
  for (int i = 0; i < 3; ++i) {
    if (!axes[static_cast<size_t>(i)]) continue;
    float& p = phase[static_cast<size_t>(i)];
    p *= engine::Random::Range(0, 2) == 1 ? 1.0f : -1.0f;
    // For example 0.3 becomes -0.3 and then 0.7, where the sine has the same size and the opposite
    // sign.
    if (p < 0.0f) p += 1.0f;
  }
}

void AdvancePhases(std::array<float, 3>& phase, const engine::Vector3& rate, float step) {
  for (int i = 0; i < 3; ++i) {
    float& p = phase[static_cast<size_t>(i)];
    p += Axis(rate, i) * step;
    // A single subtraction wraps the phase as long as rate times step stays below one cycle: 0.95
    // plus 0.1 gives 1.05, then 0.05.
    if (p >= 1.0f) p -= 1.0f;
  }
}

void MirrorAtEnd(std::array<float, 3>& phase, std::array<int, 3>& quadrant) {
  for (size_t i = 0; i < 3; ++i) {
    quadrant[i] = CameraShake::Quadrant(phase[i]);
    // The recorded quadrant stays 2 or 3 after the mirroring, and Settle picks its direction from
    // it. A phase of 0.3 becomes 0.2 and falls to 0; 0.6 becomes 0.9 and rises to 1.
    if (quadrant[i] == 2) phase[i] = CameraShake::MirrorSecondQuadrant(phase[i]);
    if (quadrant[i] == 3) phase[i] = CameraShake::MirrorThirdQuadrant(phase[i]);
  }
}

}  // namespace

int CameraShake::Quadrant(float phase) {
  if (phase >= 0.75f) return 4;
  if (phase >= 0.5f) return 3;
  if (phase >= 0.25f) return 2;
  return 1;
}

float CameraShake::MirrorSecondQuadrant(float phase) { return phase >= 0.25f && phase < 0.5f ? 0.5f - phase : phase; }

float CameraShake::MirrorThirdQuadrant(float phase) { return phase >= 0.5f && phase < 0.75f ? 1.5f - phase : phase; }

void CameraShake::Play(const ShakeProfile& shake_profile, bool restart) {
  if (!running) {
    running = true;
    profile = shake_profile;
    remaining = profile.duration;
    RandomizeSigns(position_phase, profile.position_axes);
    RandomizeSigns(rotation_phase, profile.rotation_axes);
  } else if (restart) {
    // Also reached while the phases settle: the time is above 0 again, so they go back to cycling
    // from where they stand.
    remaining = profile.duration;
  }
}

void CameraShake::Settle(std::array<float, 3>& phase, const std::array<int, 3>& quadrant, const engine::Vector3& rate,
                         float step) {
  for (int i = 0; i < 3; ++i) {
    float& p = phase[static_cast<size_t>(i)];
    // A phase at exactly 0 or 1 is at rest and does not ask for another frame.
    if (!(p > 0.0f && p < 1.0f)) continue;
    running = true;
    const int q = quadrant[static_cast<size_t>(i)];
    if (q == 3 || q == 4) {
      p = std::fmin(p + Axis(rate, i) * step, 1.0f);
    } else {
      p = std::fmax(p - Axis(rate, i) * step, 0.0f);
    }
  }
}

void CameraShake::Advance(float dt) {
  if (!running) return;
  // Chosen before the time is reduced, so the call in which the time runs out still uses the shake
  // speed, its first settling step included.
  const float speed = remaining <= 0.0f ? profile.settle_speed : profile.shake_speed;
  const float step = speed * dt;
  if (remaining > 0.0f) {
    AdvancePhases(position_phase, profile.position_rate, step);
    AdvancePhases(rotation_phase, profile.rotation_rate, step);
    // The time shrinks by the scaled step, not by seconds: a duration of 2 at a shake speed of 4
    // lasts half a second.
    remaining -= step;
    if (remaining <= 0.0f) {
      MirrorAtEnd(position_phase, position_quadrant);
      MirrorAtEnd(rotation_phase, rotation_quadrant);
    }
  }
  if (remaining <= 0.0f) {
    // Cleared first, because Settle sets it again for each phase still on its way.
    running = false;
    Settle(position_phase, position_quadrant, profile.position_rate, step);
    Settle(rotation_phase, rotation_quadrant, profile.rotation_rate, step);
  }
  const float g = GameState::options.camera_shake_scale;  // the shake-intensity option
  const engine::Vector3& pa = profile.position_amplitude;
  const engine::Vector3& ra = profile.rotation_amplitude;
  // The y wave runs twice per cycle and stays on one side of the rest: its factor goes from 0 down
  // to -2 (at phase 0.25) and is 0 again at phases 0 and 1.
  position_offset = {std::sin(kTwoPi * position_phase[0]) * g * pa.x,
                     g * pa.y * (std::cos(2.0f * kTwoPi * position_phase[1]) - 1.0f),
                     std::sin(kTwoPi * position_phase[2]) * g * pa.z};
  rotation_offset = {std::sin(kTwoPi * rotation_phase[0]) * g * ra.x, std::sin(kTwoPi * rotation_phase[1]) * g * ra.y,
                     std::sin(kTwoPi * rotation_phase[2]) * g * ra.z};
}

ENGINE_COMPONENT(CameraShake);

}  // namespace game
