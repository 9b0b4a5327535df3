#pragma once
// A recharging strike whose attack clip opens the hit window (HitStart), closes it (HitEnd) and,
// after a discharge, relays (Relay): the first weapon of the other side hand recharges 5 s per
// level sooner, and with the chance of the duration value this one too.
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace game {

class RelayStrikeWeapon : public RechargingWeapon {
 public:
  bool relay_pending = false;

  void Fire(bool automatic) override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;
  void HitStart();
  void HitEnd() { SetHitColliderEnabled(false); }
  // Once per discharge, and only once the other hand holds a weapon (until then it stays pending).
  void Relay();

  static const engine::FieldTable<RelayStrikeWeapon> fields;
  static const engine::MessageTable<RelayStrikeWeapon> messages;
};

}  // namespace game
