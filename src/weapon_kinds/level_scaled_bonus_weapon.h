#pragma once
// The prefab kind of weapon id 63: plain trail shots (each hit drops a further shot from above,
// the framework's rule for the id), and at every level a flat bonus on stat 65 for itself that
// grows with the level and with condition 16.
#include <array>

#include "engine/core/field_table.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class LevelScaledBonusWeapon : public WeaponBase {
 public:
  // The flat bonus of levels 1 to 4; any other level gives kOtherLevelBonus.
  static constexpr std::array<float, 4> kLevelBonus{7, 9, 12, 15};
  static constexpr float kOtherLevelBonus = 5;

  ModifierRecord bonus_record;

  void Fire(bool automatic) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;

  static const engine::FieldTable<LevelScaledBonusWeapon> fields;
};

}  // namespace game
