#pragma once
// A turret weapon that fires while its turret is aimed at the target: as many shots each aimed
// frame as its fire rate allows, the remainder carried to the next aimed frame.
#include "engine/core/field_table.h"
#include "src/weapon_kinds/turret_weapon.h"

namespace game {

class SustainedFireWeapon : public TurretWeapon {
 public:
  // Run by the timed entry list every frame the turret is aimed; reads the frame time itself.
  void ExtraHookA() override;

  static const engine::FieldTable<SustainedFireWeapon> fields;
};

}  // namespace game
