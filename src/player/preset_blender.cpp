/*
 * Turns movement into bob offsets. Each step advances three cyclic phases, takes a sine or cosine
 * of each and scales the waves by the current amplitudes into position_offset and rotation_offset.
 * PresetBlender draws its amplitudes and rates from the preset of the movement state and runs
 * through Evaluate; ImpactBob is a burst that Play starts and Step carries through a hold and then
 * a decay. The phases persist between calls and are not reset here, so the motion carries on from
 * where it was.
 */
#include "src/player/preset_blender.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"

namespace game {

namespace {

// Keeps the phase a fraction of one cycle, so that it does not grow and lose float precision. One
// subtraction is enough while `by` is at most 1: 0.9 plus 0.3 gives 1.2, which wraps to 0.2.
void AdvancePhase(float& p, float by) {
  p += by;
  if (p >= 1.0f) p -= 1.0f;
}

float Toward(float value, float target, float t) { return value + (target - value) * t; }

engine::Vector3 Toward(const engine::Vector3& value, const engine::Vector3& target, float t) {
  return {Toward(value.x, target.x, t), Toward(value.y, target.y, t), Toward(value.z, target.z, t)};
}

float RandomSign() { return engine::Random::Range(0, 2) == 1 ? 1.0f : -1.0f; }

}  // namespace

float PresetBlender::Evaluate(float step, int state, float factor) {
  // A state outside 0 to 2 has no preset to index; the last rates and amplitudes then stay in
  // force.
  if (state >= 0 && state <= 2) {
    const BobPreset& p = presets[static_cast<size_t>(state)];
    // The rates switch at once, because a new rate only changes how fast a phase moves on. A
    // sudden change of amplitude would make the offset jump, so the amplitudes glide.
    rate = {p.rate_x, p.rate_y, p.rate_z};
    // At the default blend_speed of 5, a step of 0.02 closes 10% of the remaining gap. The clamp
    // keeps steps above 0.2 from overshooting the preset.
    const float t = engine::Mathf::Clamp(step * blend_speed, 0.0f, 1.0f);
    amplitude_x = Toward(amplitude_x, p.amplitude_x, t);
    amplitude_y = Toward(amplitude_y, p.amplitude_y, t);
    rotation_amplitude = Toward(rotation_amplitude, p.rotation_amplitude, t);
  }
  AdvancePhase(phase.x, step * rate.x);
  AdvancePhase(phase.y, step * rate.y);
  AdvancePhase(phase.z, step * rate.z);
  angle = {kTwoPi * phase.x, kTwoPi * phase.y, kTwoPi * phase.z};
  // The doubled angle gives two vertical cycles for each cycle of phase.y.
  wave = {std::sin(angle.x), std::cos(2.0f * angle.y), std::sin(angle.z)};
  if (!suppressed) {
    const float f = state == 1 || state == 2 ? factor : 1.0f;
    // Taking amplitude_y off puts the top of the wave at the rest position: at phase.y 0 the
    // vertical offset is 0, and at 0.25 the cosine is -1 and the offset is -2 * amplitude_y * f.
    position_offset = {wave.x * amplitude_x * f, (wave.y * amplitude_y - amplitude_y) * f, 0.0f};
    rotation_offset = rotation_amplitude * (wave.z * f);
  } else {
    // The glide starts from the offsets last written, so suppressing in mid-swing does not snap
    // the view.
    const float t = engine::Mathf::Clamp(step * blend_speed, 0.0f, 1.0f);
    position_offset = Toward(position_offset, engine::Vector3::zero(), t);
    rotation_offset = Toward(rotation_offset, engine::Vector3::zero(), t);
  }
  return wave.y;
}

void ImpactBob::Play() {
  timer = duration;
  // A replay during the hold only refills the timer. Drawing new signs then could flip the offset
  // in mid-swing.
  if (!running) {
    amplitude_x = start_amplitude_x * (random_sign_x ? RandomSign() : 1.0f);
    amplitude_y = start_amplitude_y * (random_sign_y ? RandomSign() : 1.0f);
    rotation_amplitude = start_rotation_amplitude;
    if (random_sign_rotation) {
      rotation_amplitude.x *= RandomSign();
      rotation_amplitude.y *= RandomSign();
      rotation_amplitude.z *= RandomSign();
    }
  }
  running = true;
}

void ImpactBob::Step(float dt) {
  AdvancePhase(phase.x, dt * rate_x);
  AdvancePhase(phase.y, dt * rate_y);
  AdvancePhase(phase.z, dt * rate_z);
  if (running) {
    timer -= dt;
    // The amplitudes are still full on the step that runs the timer out; the decay starts with the
    // next one.
    if (timer <= 0.0f) running = false;
  } else {
    // At the default relax_speed of 15, a dt of 0.02 removes 30% of what is left.
    const float t = engine::Mathf::Clamp(dt * relax_speed, 0.0f, 1.0f);
    amplitude_x = Toward(amplitude_x, 0.0f, t);
    amplitude_y = Toward(amplitude_y, 0.0f, t);
    rotation_amplitude = Toward(rotation_amplitude, engine::Vector3::zero(), t);
  }
  angle = {PresetBlender::kTwoPi * phase.x, PresetBlender::kTwoPi * phase.y, PresetBlender::kTwoPi * phase.z};
  wave = {std::sin(angle.x), std::cos(2.0f * angle.y), std::sin(angle.z)};
  // A negative amplitude_y turns the dip into a rise, between 0 and twice its size.
  position_offset = {wave.x * amplitude_x, (wave.y - 1.0f) * amplitude_y, 0.0f};
  rotation_offset = rotation_amplitude * wave.z;
  running_shown = running;
}

void ImpactBob::SetParameters(float a, float b, float c) {
  parameter_a = a;
  parameter_b = b;
  parameter_c = c;
}

const engine::FieldTable<BobPreset> BobPreset::fields{{"amplitude_x", &BobPreset::amplitude_x},
                                                      {"rate_x", &BobPreset::rate_x},
                                                      {"amplitude_y", &BobPreset::amplitude_y},
                                                      {"rate_y", &BobPreset::rate_y},
                                                      {"rate_z", &BobPreset::rate_z},
                                                      {"rotation_amplitude", &BobPreset::rotation_amplitude}};

const engine::FieldTable<PresetBlender> PresetBlender::fields{{"suppressed", &PresetBlender::suppressed},
                                                              {"blend_speed", &PresetBlender::blend_speed},
                                                              {"presets", &PresetBlender::presets}};

const engine::FieldTable<ImpactBob> ImpactBob::fields{{"duration", &ImpactBob::duration},
                                                      {"relax_speed", &ImpactBob::relax_speed},
                                                      {"random_sign_x", &ImpactBob::random_sign_x},
                                                      {"start_amplitude_x", &ImpactBob::start_amplitude_x},
                                                      {"rate_x", &ImpactBob::rate_x},
                                                      {"random_sign_y", &ImpactBob::random_sign_y},
                                                      {"start_amplitude_y", &ImpactBob::start_amplitude_y},
                                                      {"rate_y", &ImpactBob::rate_y},
                                                      {"random_sign_rotation", &ImpactBob::random_sign_rotation},
                                                      {"rate_z", &ImpactBob::rate_z},
                                                      {"start_rotation_amplitude", &ImpactBob::start_rotation_amplitude}};

// Scene events start the one-shot bob.
const engine::MessageTable<ImpactBob> ImpactBob::messages{{"Play", &ImpactBob::Play}};

ENGINE_COMPONENT(PresetBlender);
ENGINE_COMPONENT(ImpactBob);

}  // namespace game
