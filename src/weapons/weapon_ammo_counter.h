#pragma once
// The weapon's visual component: ammo digits and the special-charge display.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/math/vector2.h"

namespace game {

class WeaponAmmoCounter : public engine::Behaviour {
 public:
  static constexpr int kMaxShown = 999;

  // Shows a number, at most 999; `flag` is the caller's display hint.
  void SetCounterValue(int value, bool flag);
  // 0 while the special charges, 1 when it is ready or running.
  void SetVisualState(int state);

  int shown_value = 0;
  int visual_state = 0;

  // --- The display's sway, pushed by the player's look movement ---
  engine::Vector2 sway_velocity{0, 0};
  float sway_stiffness = 0.0f;
  float sway_damping = 0.0f;
  // Adds the kicks to the sway velocities (each kept within -60..60) and stores the constants;
  // nothing while the counter is not active.
  void AccumulateRecoil(float kick_x, float kick_y, float stiffness, float damping);
};

}  // namespace game
