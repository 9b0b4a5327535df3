#pragma once
// The prefab kind of weapon id 74: a silent continuous beam drawn by every beam object it has,
// from the muzzle to the traced end; each whole round its firing spends gives the player ability
// charge, an amount by level.
#include <string>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/weapons/weapon_base.h"

namespace game {

class ChargingBeamWeapon : public WeaponBase {
 public:
  static constexpr float kReloadChargeBonus = 0.5f;

  std::vector<engine::Ref<engine::Transform>> beams;  // each with four points
  std::vector<float> charge_per_level;                // ability charge a round, by level
  float ammo_marker = 0.0f;  // the magazine level from which the next round is counted
  bool effects_playing = false;
  std::string sound_a = "ChargeBeamA";
  std::string sound_b = "ChargeBeamB";

  void Fire(bool automatic) override;
  void LaunchVisual(engine::Vector3 from, engine::Vector3 to, float radius, int index) override;
  void OnFiringStopped() override;
  // The framework's frame, then at most one round's charge.
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep_stacks) override;
  // A reload's end fills the magazine: its rounds count again, with a bonus charge.
  void OnReloadFinished() override { ResetAmmoMarkerWithBonus(); }

  void ResetAmmoMarker();
  void ResetAmmoMarkerWithBonus();

  static const engine::FieldTable<ChargingBeamWeapon> fields;
};

}  // namespace game
