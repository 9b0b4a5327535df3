#pragma once
// Weapon type 1, the third character's starting weapon: a shot with a slight spread; from the
// highest level on, every kill gives it a bonus of stat 65 that lasts 3 s after the last one.
#include "engine/core/field_table.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class HitBoostWeapon : public WeaponBase {
 public:
  TimedModifier passive;  // its elapsed is the time left
  bool passive_active = false;

  void Fire(bool automatic) override;
  void Tick(float dt) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;
  void OnKill(engine::Ref<WeaponBase> killing_weapon, engine::Ref<Enemy> killed) override;

  static const engine::FieldTable<HitBoostWeapon> fields;
};

}  // namespace game
