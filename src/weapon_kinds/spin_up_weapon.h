#pragma once
// Weapon type 7: trail shots with a two-degree spread, fanned while the fire input is held. Its
// barrel spins up while it fires and down after; the highest level adds a damage bonus that grows
// with condition 4.
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class SpinUpWeapon : public WeaponBase {
 public:
  float spin = 0.0f;         // degrees the barrel turns each frame
  float spin_rate = 3.0f;    // change of spin per second
  float spin_max = 100.0f;
  engine::Ref<engine::Transform> barrel;
  ModifierRecord bonus_record;

  void Fire(bool automatic) override;
  // The framework's frame, then the barrel: spin rises while firing, falls after, and turns the
  // barrel once a frame by that many degrees (not scaled by the frame time).
  void Tick(float dt) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;

  static const engine::FieldTable<SpinUpWeapon> fields;
};

}  // namespace game
