#pragma once
// Weapon type 12: it fires its projectiles, and from the highest level on, while the player's
// health is below a share of the maximum, it shows the player's guard object for a moment every
// guard period, the guard dealing this weapon's damage to the enemies it touches. A new guard needs
// the health to have risen above the share since the last one.
#include <string_view>

#include "engine/core/field_table.h"
#include "src/weapons/weapon_base.h"

namespace game {

class PlayerAttachments;

class LowHealthGuardWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = 12;
  static constexpr std::string_view kGuardEffect = "GuardBurst";
  static constexpr std::string_view kGuardSound = "guard_shown";

  float health_threshold = 30.0f;  // percent of the maximum health
  float guard_period = 4.0f;       // seconds of low health between two guards
  float guard_accumulator = 0.0f;
  bool guard_enabled = false;
  float guard_duration = 1.0f;
  float guard_timer = 0.0f;
  bool guard_armed = false;

  void Fire(bool automatic) override;
  void ExtraHookA() override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;
  void Tick(float dt) override;

  static const engine::FieldTable<LowHealthGuardWeapon> fields;

 private:
  static PlayerAttachments* Attachments();
};

}  // namespace game
