#pragma once
// A recharging slam: its attack clip opens the hit window (HitStart) with a pooled hit effect under
// the camera and two sounds, closes it (HitEnd) and hides the effect (EffectOff); from level 2 the
// clip plays its heavier slams.
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace game {

class SlamWeapon : public RechargingWeapon {
 public:
  engine::Ref<engine::GameObject> spawned_effect;

  void Fire(bool automatic) override;
  void Tick(float dt) override;
  // With keep the clip's level follows the weapon's: 1 at levels 2 and 3, 2 at level 4.
  void RefreshWeaponModel(bool keep) override;
  void HitStart();
  void HitEnd() { SetHitColliderEnabled(false); }
  void EffectOff();

  static const engine::FieldTable<SlamWeapon> fields;
  static const engine::MessageTable<SlamWeapon> messages;
};

}  // namespace game
