#pragma once
// The turret of special-ability slot 3, deployed with its aiming off: it fires nothing, and heals
// the player every frame he stands within its range, whether or not an enemy is near.
#include "engine/core/field_table.h"
#include "src/weapon_kinds/turret_weapon.h"

namespace game {

class HealingBeamWeapon : public TurretWeapon {
 public:
  float heal_per_second = 0.0f;

  // The glow, then the heal.
  void ExtraHookB(float dt) override;

  static const engine::FieldTable<HealingBeamWeapon> fields;
};

}  // namespace game
