#pragma once
// One weapon offer or owned weapon as the item card and the weapon detail panel show it.
#include "engine/core/ref.h"
#include "src/core/weapon_tables.h"

namespace game {

class WeaponBase;

struct LevelUpBoxData {
  int weapon = static_cast<int>(WeaponId::None);
  int level = 1;             // 1 to 5
  WeaponLevelRow level_row;  // the weapon's row of that level
  int slot_value = 0;        // carried along; the card does not read it
  int price = 0;             // offer price, or the gold paid into an owned weapon
  bool is_upgrade = false;   // raises a weapon the player owns
  int over_level = 0;        // levels beyond 5
  int levels_gained = 0;
  engine::Ref<WeaponBase> owned_weapon;  // none for offers
};

}  // namespace game
