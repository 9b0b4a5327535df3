#pragma once
// The weapon's visual component: ammo digits and the special-charge display.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"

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
};

}  // namespace game
