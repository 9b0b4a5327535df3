#pragma once
// A recharging shield: with an enemy at arm's length a ready charge gives the player a shield
// entry for the level's pulse duration, as large as the weapon's shield upgrades and the player's
// damage make it; the charge starts again when the pulse is over. In variant B the highest level
// doubles the damage of the player's weapons while a shield holds.
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "src/core/modifier_record.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace game {

class ShieldPulseWeapon : public RechargingWeapon {
 public:
  static constexpr int kLevelCount = 5;

  engine::Ref<engine::ParticleSystem> pulse_particles;  // set in the scene
  std::vector<float> pulse_durations;                  // set in the scene: seconds per level
  float pulse_timer = 0.0f;
  ModifierRecord passive;

  // Refuses (logs) a duration table shorter than the five levels.
  void Awake() override;
  void Fire(bool automatic) override;
  void Tick(float dt) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;
  // The shield one pulse gives.
  float GetPulseAmount() const;

  static const engine::FieldTable<ShieldPulseWeapon> fields;
  static const engine::MessageTable<ShieldPulseWeapon> messages;
};

}  // namespace game
