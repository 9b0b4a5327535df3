#include "src/weapons/weapon_ammo_counter.h"

#include <algorithm>

namespace game {

void WeaponAmmoCounter::SetCounterValue(int value, bool /*flag*/) {
  shown_value = std::min(value, kMaxShown);
}

void WeaponAmmoCounter::SetVisualState(int state) { visual_state = state; }

void WeaponAmmoCounter::Bind(int magazine, engine::Ref<WeaponBase> weapon) {
  magazine_size = magazine;
  bound_weapon = weapon;
  SetCounterValue(magazine, false);
}

void WeaponAmmoCounter::AccumulateRecoil(float kick_x, float kick_y, float stiffness, float damping) {
  if (!is_active_and_enabled()) return;
  sway_velocity.x = std::clamp(sway_velocity.x + kick_x, -60.0f, 60.0f);
  sway_velocity.y = std::clamp(sway_velocity.y + kick_y, -60.0f, 60.0f);
  sway_stiffness = stiffness;
  sway_damping = damping;
}

ENGINE_COMPONENT(WeaponAmmoCounter);

}  // namespace game
