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
  // An upgrade choice's raise of the held weapon moves the clip's level with it.
  bool OnLevelApplied(int level) override;
  void HitStart();
  void HitEnd() { SetHitColliderEnabled(false); }
  void EffectOff();

  static const engine::FieldTable<SlamWeapon> fields;
  static const engine::MessageTable<SlamWeapon> messages;

 private:
  void ShowLevelStage();

  int refreshed_level_ = -1;  // the level the last model refresh saw
};

}  // namespace game
