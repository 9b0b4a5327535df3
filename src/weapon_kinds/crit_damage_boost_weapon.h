#pragma once
// Weapon type 13, the ninth character's starting weapon: launched projectiles (a fan while the fire
// input is held, and when it stands as an aimed turret); doubled critical damage at the highest
// level.
#include "engine/core/field_table.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class CritDamageBoostWeapon : public WeaponBase {
 public:
  ModifierRecord passive;

  void Fire(bool automatic) override;
  void ExtraHookA() override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;

  static const engine::FieldTable<CritDamageBoostWeapon> fields;
};

}  // namespace game
