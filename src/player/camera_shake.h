#pragma once
// The first-person camera's shake: a position and a rotation offset made from a shake profile.
// Six channels (three position axes, three rotation axes) each run a phase in [0, 1); when the
// shake time is over every channel keeps moving to the nearest rest point of its wave, so the
// camera comes to rest smoothly. The player advances it once per frame and adds the offsets.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"
#include "src/core/shake_profile.h"

namespace game {

class CameraShake : public engine::Behaviour {
 public:
  static constexpr float kTwoPi = 6.2831855f;

  float remaining = 0.0f;  // shake time left; 0 or less while settling
  bool running = false;    // advances only while set
  std::array<int, 3> position_quadrant{};  // quadrant (1-4) of each phase when the shake time ran out
  std::array<int, 3> rotation_quadrant{};
  std::array<float, 3> position_phase{};
  std::array<float, 3> rotation_phase{};
  ShakeProfile profile;  // copy of the profile being played
  engine::Vector3 position_offset{0, 0, 0};  // camera local position offset
  engine::Vector3 rotation_offset{0, 0, 0};  // camera local rotation offset (degrees)

  // Starts a shake from a copy of the profile when none runs; while one runs, restart only renews
  // the time of the one already playing.
  void Play(const ShakeProfile& shake_profile, bool restart);
  // One frame of the shake (the player calls it once per frame).
  void Advance(float dt);

  // 4 from 0.75, 3 from 0.5, 2 from 0.25, else 1.
  static int Quadrant(float phase);
  // Mirrors a phase into the quadrant from which it moves steadily to its rest point; the wave value stays.
  static float MirrorSecondQuadrant(float phase);
  static float MirrorThirdQuadrant(float phase);


 private:
  void Settle(std::array<float, 3>& phase, const std::array<int, 3>& quadrant, const engine::Vector3& rate, float step);
};

}  // namespace game
