#pragma once
// A level-passive kind placed on weapon prefabs: a shot whose spread the level chooses, and a
// damage bonus for itself at every level that grows with condition 3.
#include <vector>

#include "engine/core/field_table.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class LevelSpreadWeapon : public WeaponBase {
 public:
  std::vector<int> spread_by_level;  // set in the scene: one spread angle per level

  void Fire(bool automatic) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;
  ModifierRecord BuildPassive() const;

  static const engine::FieldTable<LevelSpreadWeapon> fields;
};

}  // namespace game
