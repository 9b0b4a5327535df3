#pragma once
// A recharging swing that, at the highest level, also fires one shot of its pool with each swing.
// Its attack clip opens the hit zone (EnableHitZone), with a swing effect at the muzzle, closes it
// (DisableHitZone) and re-arms the weapon at its end.
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace game {

class SwingShotWeapon : public RechargingWeapon {
 public:
  void Fire(bool automatic) override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;

  void EnableHitZone();
  void DisableHitZone() { SetHitColliderEnabled(false); }

  static const engine::FieldTable<SwingShotWeapon> fields;
  static const engine::MessageTable<SwingShotWeapon> messages;
};

}  // namespace game
