#pragma once
// The process-wide seeded generator (xorshift128). Each scalar draw takes one 32-bit output and each
// vector draw a fixed number, so a seed repeats a run.

#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Random {
 public:
  // The generator's four words; an all-zero state would only ever yield zero.
  struct State {
    std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    friend bool operator==(const State&, const State&) = default;
  };

  static void InitState(int seed);
  static State state();
  static void set_state(State s);

  // Uniform in [0,1], both ends included.
  static float value();
  // Uniform between min and max, both ends included (either order).
  static float Range(float min, float max);
  // Uniform in [min, max): the maximum is excluded; min when max <= min (one output is still taken).
  static int Range(int min, int max);
  static int RandomRangeInt(int min, int max) { return Range(min, max); }

  // Uniform in the unit ball (3 outputs).
  static Vector3 insideUnitSphere();
  // Uniform on the unit sphere (2 outputs).
  static Vector3 onUnitSphere();
  // Uniform in the unit disc (2 outputs).
  static Vector2 insideUnitCircle();
  // Uniform over all rotations (3 outputs).
  static Quaternion rotation();

 private:
  static std::uint32_t Next();
};

}  // namespace engine
