#pragma once
// Scalar maths with the engine's rules (float throughout).

#include <cmath>
#include <climits>
#include <limits>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
  static constexpr float Rad2Deg = 1.0f / Deg2Rad;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  // Smallest positive float (denormal), as the engine defines it.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Exp(float f) { return std::exp(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  // NaN passes; Log10(0) is -Infinity.
  static float Log10(float f) { return std::log10(f); }
  static float Floor(float f) { return std::floor(f); }
  // Out-of-range and NaN give INT_MIN, as the hardware conversion does.
  static int FloorToInt(float f) { return ToInt(std::floor(f)); }
  // Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
  static float Round(float f) { return std::nearbyint(f); }
  static int RoundToInt(float f) { return ToInt(std::nearbyint(f)); }

  static constexpr float Abs(float f) { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
  static constexpr int Abs(int v) { return v < 0 ? -v : v; }
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }

  // A NaN value is returned unchanged.
  static constexpr float Clamp(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
  }
  static constexpr int Clamp(int v, int lo, int hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
  }
  static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

  // t is clamped to [0,1].
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  // Clamped to [0,1]; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
  }
  // Steps current towards target by at most max_delta without overshooting.
  static constexpr float MoveTowards(float current, float target, float max_delta) {
    float d = target - current;
    if (Abs(d) <= max_delta) return target;
    return current + (d >= 0.0f ? max_delta : -max_delta);
  }
  // Wraps t into [0, length].
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

 private:
  static int ToInt(float f) {
    // 2147483648 is the first float above INT_MAX; anything outside (and NaN) maps to INT_MIN.
    if (f >= -2147483648.0f && f < 2147483648.0f) return static_cast<int>(f);
    return INT_MIN;
  }
};

}  // namespace engine
