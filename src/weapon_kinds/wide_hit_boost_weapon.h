#pragma once
// Weapon type 14, the seventh character's starting weapon: a wider shot; from the highest level
// on, every kill gives it a bonus of stat 11 that lasts 2.5 s after the last one.
#include "engine/core/field_table.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class WideHitBoostWeapon : public WeaponBase {
 public:
  TimedModifier passive;  // its elapsed is the time left
  bool passive_active = false;

  void Fire(bool automatic) override;
  void Tick(float dt) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;
  void OnKill(engine::Ref<WeaponBase> killing_weapon, engine::Ref<Enemy> killed) override;

  static const engine::FieldTable<WideHitBoostWeapon> fields;
};

}  // namespace game
