#include "engine/math/random.h"

#include <cmath>

namespace engine {

namespace {

constexpr Random::State Seeded(int seed) {
  // Each word from the previous one (Knuth's multiplier), so no seed gives the all-zero state.
  Random::State s;
  s.s0 = static_cast<std::uint32_t>(seed);
  s.s1 = s.s0 * 1812433253u + 1u;
  s.s2 = s.s1 * 1812433253u + 1u;
  s.s3 = s.s2 * 1812433253u + 1u;
  return s;
}

// Seeded with 0 at start so that a run that never seeds still repeats.
constinit Random::State g_state = Seeded(0);

constexpr float kTwoPi = Mathf::PI * 2.0f;

}  // namespace

void Random::InitState(int seed) { g_state = Seeded(seed); }

Random::State Random::state() { return g_state; }

void Random::set_state(State s) { g_state = s; }

std::uint32_t Random::Next() {
  std::uint32_t t = g_state.s0 ^ (g_state.s0 << 11);
  g_state.s0 = g_state.s1;
  g_state.s1 = g_state.s2;
  g_state.s2 = g_state.s3;
  g_state.s3 = g_state.s3 ^ (g_state.s3 >> 19) ^ t ^ (t >> 8);
  return g_state.s3;
}

float Random::value() {
  // 23 high bits over 2^23 - 1: exact in float and reaching both 0 and 1.
  return static_cast<float>(Next() >> 9) / 8388607.0f;
}

float Random::Range(float min, float max) {
  float t = value();
  // This form hits min at t = 0 and max at t = 1 exactly; the clamp guards the rounding in between.
  float r = min * (1.0f - t) + max * t;
  return min <= max ? Mathf::Clamp(r, min, max) : Mathf::Clamp(r, max, min);
}

int Random::Range(int min, int max) {
  std::uint32_t r = Next();
  if (max <= min) return min;
  // Unsigned span so that wide ranges (e.g. INT_MIN..INT_MAX) do not overflow.
  std::uint32_t span = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min);
  return static_cast<int>(static_cast<std::uint32_t>(min) + r % span);
}

Vector3 Random::onUnitSphere() {
  float z = value() * 2.0f - 1.0f;
  float phi = value() * kTwoPi;
  float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector3 Random::insideUnitSphere() {
  Vector3 d = onUnitSphere();
  // Cube root: equal volume per radius shell.
  return d * std::cbrt(value());
}

Vector2 Random::insideUnitCircle() {
  float phi = value() * kTwoPi;
  float r = std::sqrt(value());
  return {r * std::cos(phi), r * std::sin(phi)};
}

Quaternion Random::rotation() {
  // Shoemake's uniform rotation from three uniforms.
  float u1 = value(), u2 = value() * kTwoPi, u3 = value() * kTwoPi;
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.normalized();
}

}  // namespace engine
