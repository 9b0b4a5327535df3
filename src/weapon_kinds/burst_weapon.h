#pragma once
// Weapon type 48: it fires at its rate through an active phase whose length grows with the level,
// then rests for its cooldown; at the highest level a second kind of shot comes at the start of
// each active phase and every two seconds of it.
#include <string_view>
#include <vector>

#include "engine/core/field_table.h"
#include "src/weapons/weapon_base.h"

namespace game {

class BurstWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = 48;
  static constexpr std::string_view kShotSound = "burst_shot";
  static constexpr std::string_view kBonusSound = "burst_bonus";
  static constexpr float kFreshRest = 2.0f;
  static constexpr float kBonusInterval = 2.0f;

  std::vector<float> active_periods;  // seconds of the active phase, by level (0..4)
  float phase_time = 0.0f;
  float rest_timer = 0.0f;  // above 0: resting
  float bonus_timer = 0.0f;
  // Seconds the bonus shell lives, set in the scene; 0 or less leaves it the row's reach. The reach
  // is the length of the weapon's rays, far longer than a falling shell's flight: one that missed
  // over the walls would fall on for a minute.
  float bonus_shot_life = 0.0f;

  // A table short of a level is a content error: named once, and the last period serves.
  void Awake() override;
  void RefreshWeaponModel(bool keep_stacks) override;
  // The kind fires only from its own phases; the framework's fire decision is not run.
  void Tick(float dt) override;
  // The framework's binding, then the shell's own life.
  void InitProjectile(engine::Ref<WeaponProjectile> projectile) override;
  float ActivePeriod() const;

  static const engine::FieldTable<BurstWeapon> fields;

 private:
  // Seconds gathered towards the next shot. Not the framework's accumulator: every press of the
  // fire button that the framework accepts resets that one, and this weapon fires on its own.
  float shot_clock = 0.0f;
};

}  // namespace game
