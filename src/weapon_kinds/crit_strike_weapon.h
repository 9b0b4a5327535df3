#pragma once
// A recharging strike whose attack clip fires one shot of its pool (Shot) in place of a hit window;
// it stays armed between discharges. At the highest level it raises its own critical chance.
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "src/core/modifier_record.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace game {

class CritStrikeWeapon : public RechargingWeapon {
 public:
  ModifierRecord passive;

  void Fire(bool automatic) override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;
  void Shot();

  static const engine::FieldTable<CritStrikeWeapon> fields;
  static const engine::MessageTable<CritStrikeWeapon> messages;
};

}  // namespace game
