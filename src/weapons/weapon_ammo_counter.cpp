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

ENGINE_COMPONENT(WeaponAmmoCounter);

}  // namespace game
