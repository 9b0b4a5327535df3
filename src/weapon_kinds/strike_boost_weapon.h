#pragma once
// A recharging strike whose attack clip opens the hit window (HitStart) and closes it (HitEnd); at
// the highest level it adds weapon damage for itself, growing with condition 31.
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "src/core/modifier_record.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace game {

class StrikeBoostWeapon : public RechargingWeapon {
 public:
  ModifierRecord passive;

  void Fire(bool automatic) override;
  void Tick(float dt) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;
  void HitStart();
  void HitEnd() { SetHitColliderEnabled(false); }

  static const engine::FieldTable<StrikeBoostWeapon> fields;
  static const engine::MessageTable<StrikeBoostWeapon> messages;
};

}  // namespace game
