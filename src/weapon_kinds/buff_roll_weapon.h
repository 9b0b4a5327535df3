#pragma once
// Weapon type 20: every cooldown it rolls a number of buffs for the player (experience, a heal,
// ability charge, streak, an instant reload of the front weapons), each buff at most once per
// cycle while unrolled ones are left.
#include <array>
#include <string_view>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/weapons/weapon_base.h"

namespace game {

// One buff of the roll: whether this cycle already gave it.
struct BuffSlot {
  bool used = false;
};

class BuffRollWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = 20;
  static constexpr int kRollUpgrade = 29;  // its count is the rolls per cycle
  static constexpr int kBuffCount = 5;
  static constexpr std::string_view kBuffSound = "buff_roll";
  static constexpr float kFreshStartDelay = 1.0f;
  static constexpr float kExperience = 5.0f;
  static constexpr float kHeal = 5.0f;
  static constexpr float kAbilityCharge = 5.0f;
  static constexpr int kStreakStep = 10;  // one step of the no-hit counter's stored value

  int roll_count = 0;
  engine::Ref<engine::Transform> effect_point;
  bool rolling = false;
  std::array<BuffSlot, kBuffCount> slots{};
  int used_count = 0;

  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep_stacks) override;
  void OnPlayerHurt(float seconds) override { reload_timer += seconds; }
  // The n-th unused buff of this cycle (counted from 1), marked used; buff 0 when none is left.
  int Roll(int n);

  static const engine::FieldTable<BuffRollWeapon> fields;

 private:
  void Grant(int buff);
};

}  // namespace game
