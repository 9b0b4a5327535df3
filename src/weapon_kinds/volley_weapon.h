#pragma once
// A recharging volley: a ready charge fires a burst of 10 projectiles of its pool, one every
// 0.125 s, each leaving 5 to 15 degrees to one side of the view. The charge starts again when the
// burst is over.
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace game {

class VolleyWeapon : public RechargingWeapon {
 public:
  static constexpr float kShotInterval = 0.125f;

  int volley_size = 10;
  int volley_left = 0;
  float volley_timer = 0.0f;

  void Fire(bool automatic) override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;
  // Launches the shot of its pool, then turns it off the view by a random few degrees.
  engine::Ref<engine::GameObject> LaunchDirection(engine::Quaternion rotation, int index, bool grid) override;
  // The burst's clock: the shots due this frame.
  void Update() override;
  void AttackOff() { SetAttack(false); }
  void HitColliderOff() { SetHitColliderEnabled(false); }

  static const engine::FieldTable<VolleyWeapon> fields;
  static const engine::MessageTable<VolleyWeapon> messages;
};

}  // namespace game
