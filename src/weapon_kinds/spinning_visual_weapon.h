#pragma once
// The prefab kind of weapon id 39: trail shots with a two-degree spread and a spinner that speeds
// up while it fires and coasts down after. Set to the highest level while it is the only id-39
// weapon there, it adds two records: stat 110 by 35 % and stat 111 by its damage of the moment.
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class SpinningVisualWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = 39;

  ModifierRecord bonus_record;
  ModifierRecord damage_record;
  engine::Ref<engine::Transform> spinner;
  float spin_velocity = 0.0f;  // degrees per second
  float spin_angle = 0.0f;
  float spin_acceleration = 0.0f;  // while firing
  float spin_drag = 0.0f;          // per second, times the velocity

  void Fire(bool automatic) override;
  // The framework's frame, then the spinner's motion.
  void Tick(float dt) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;

  static const engine::FieldTable<SpinningVisualWeapon> fields;
};

}  // namespace game
