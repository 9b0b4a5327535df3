#pragma once
// The weapon's visual component: ammo digits and the special-charge display.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace game {

class WeaponBase;

class WeaponAmmoCounter : public engine::Behaviour {
 public:
  static constexpr int kMaxShown = 999;

  // Shows a number, at most 999; `flag` is the caller's display hint.
  void SetCounterValue(int value, bool flag);
  // 0 while the special charges, 1 when it is ready or running.
  void SetVisualState(int state);

  int shown_value = 0;
  int visual_state = 0;

  // --- Reload display, shot kick and binding ---
  // Binds the counter to its weapon and magazine size.
  void Bind(int magazine, engine::Ref<WeaponBase> weapon);
  // The reload progress shown, 0..1.
  void RefreshCounter(float fraction) { reload_progress = fraction; }
  // Digits in the reload style or the normal one.
  void RefreshCounterDigits(bool reload_style_on) { reload_style = reload_style_on; }
  // The counter's kick, played on every shot.
  void StartReload() { ++shot_kicks; }
  // The charge display's fill: the special's charge, or what is left of it while it runs.
  void SetChargeDisplay(float fill) { charge_fill = fill; }

  engine::Ref<WeaponBase> bound_weapon;
  int magazine_size = 0;
  float reload_progress = 0;
  bool reload_style = false;
  int shot_kicks = 0;
  float charge_fill = 0;
  // --- The display's sway, pushed by the player's look movement ---
  engine::Vector2 sway_velocity{0, 0};
  float sway_stiffness = 0.0f;
  float sway_damping = 0.0f;
  // Adds the kicks to the sway velocities (each kept within -60..60) and stores the constants;
  // nothing while the counter is not active.
  void AccumulateRecoil(float kick_x, float kick_y, float stiffness, float damping);
};

}  // namespace game
