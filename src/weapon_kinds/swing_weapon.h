#pragma once
// A recharging melee swing: a discharge starts the held model's swing, whose clip opens and closes
// the hit zone (EnableHitZone, DisableHitZone) and re-arms the weapon at its end. At the highest
// level the weapon deals more damage for itself.
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "src/core/modifier_record.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace game {

class SwingWeapon : public RechargingWeapon {
 public:
  ModifierRecord level_bonus;  // in force at level 4

  void Fire(bool automatic) override;
  // Swings by itself at an enemy within the hit zone's reach.
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;

  void EnableHitZone();
  void DisableHitZone();
  // The level-4 record: variant B's damage stat scaled by condition 11, variant A's stat 33.
  ModifierRecord BuildLevelBonus() const;

  static const engine::FieldTable<SwingWeapon> fields;
  static const engine::MessageTable<SwingWeapon> messages;
};

}  // namespace game
