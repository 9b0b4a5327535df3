#pragma once
// Weapon type 70: launches through the variant routine; at the highest level it registers the run
// effect set on it, one effect shared by every such weapon at that level (stat 150 counts them),
// switched off when the last of them leaves the level.
#include "engine/core/field_table.h"
#include "engine/core/polymorphic.h"
#include "src/core/modifier_record.h"
#include "src/core/run_effect.h"
#include "src/weapons/weapon_base.h"

namespace game {

class EffectShotWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = 70;

  engine::Polymorphic<RunEffect> linked_effect;  // set in the scene; none registers nothing

  void Fire(bool automatic) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;

  // The record each weapon at the highest level adds: one count on stat 150.
  static ModifierRecord SharedCount();

  static const engine::FieldTable<EffectShotWeapon> fields;
};

}  // namespace game
