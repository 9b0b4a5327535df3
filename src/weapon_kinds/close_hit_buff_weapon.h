#pragma once
// The prefab kind of weapon id 77: launches through the variant routine. At the highest level a
// kill of its own closer than 6 units to the player gives 7 s of +10 on stat 37 (sub-key 1), one
// at a time.
#include "engine/core/field_table.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class CloseHitBuffWeapon : public WeaponBase {
 public:
  static constexpr float kCloseDistance = 6.0f;
  static constexpr float kBuffSeconds = 7.0f;

  ModifierRecord bonus_record;

  void Fire(bool automatic) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;
  void OnKill(engine::Ref<WeaponBase> killing_weapon, engine::Ref<Enemy> killed) override;

  static const engine::FieldTable<CloseHitBuffWeapon> fields;
};

}  // namespace game
