#pragma once
// Weapon type 14, the seventh character's starting weapon: the hit-boost weapon with a wider shot
// whose kills raise stat 11 by 40 % for 2.5 s.
#include "engine/core/field_table.h"
#include "src/weapon_kinds/hit_boost_weapon.h"

namespace game {

class WideHitBoostWeapon : public HitBoostWeapon {
 public:
  static constexpr Tuning kTuning{0.6f, 11, 0.0f, 40.0f, 2.5f};

  WideHitBoostWeapon() : HitBoostWeapon(kTuning) {}

  static const engine::FieldTable<WideHitBoostWeapon> fields;
};

}  // namespace game
