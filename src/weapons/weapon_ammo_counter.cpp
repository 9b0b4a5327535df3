#include "src/weapons/weapon_ammo_counter.h"

#include <algorithm>

namespace game {

void WeaponAmmoCounter::SetCounterValue(int value, bool /*flag*/) {
  shown_value = std::min(value, kMaxShown);
}

void WeaponAmmoCounter::SetVisualState(int state) { visual_state = state; }

ENGINE_COMPONENT(WeaponAmmoCounter);

}  // namespace game
