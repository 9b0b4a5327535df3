#pragma once
// A recharging strike whose damage grows with a per-level record for itself, scaled by condition
// 33 (twice as strong at the highest level). Its attack clip opens the hit window at the strike
// frame (EnableHitZone), closes it (DisableHitZone) and re-arms it at its end.
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "src/core/modifier_record.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace game {

class StackingStrikeWeapon : public RechargingWeapon {
 public:
  void Fire(bool automatic) override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;

  void EnableHitZone();
  void DisableHitZone();
  // The record of the weapon's current level.
  ModifierRecord BuildLevelRecord() const;

  static const engine::FieldTable<StackingStrikeWeapon> fields;
  static const engine::MessageTable<StackingStrikeWeapon> messages;
};

}  // namespace game
