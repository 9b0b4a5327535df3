#pragma once
// A held weapon model's sway: a damped spring pushed by the player's look movement. Declared with
// the members the player's frame uses; the spring's own step joins with the weapon kinds.
#include "engine/core/behaviour.h"

namespace game {

class WeaponModel : public engine::Behaviour {
 public:
  float angle_x = 0.0f;  // sway angles, degrees
  float angle_y = 0.0f;
  float velocity_x = 0.0f;  // their angular velocities, degrees per second
  float velocity_y = 0.0f;
  float stiffness = 0.0f;
  float damping = 0.0f;

  // Adds to the two angular velocities (each kept within -60..60) and stores the constants.
  void AccumulateSwing(float dx, float dy, float new_stiffness, float new_damping);
};

}  // namespace game
