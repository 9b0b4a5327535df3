#pragma once
// The prefab kind of weapon id 74: a silent continuous beam drawn by every beam object it has,
// from the muzzle to the traced end; each whole round its firing spends gives the player ability
// charge, an amount by level. The highest level registers the run effect set on it.
#include <string>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/polymorphic.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/core/run_effect.h"
#include "src/weapons/weapon_base.h"

namespace game {

class ChargingBeamWeapon : public WeaponBase {
 public:
  static constexpr float kReloadChargeBonus = 0.5f;

  std::vector<engine::Ref<engine::Transform>> beams;  // each with four points
  std::vector<float> charge_per_level;                // ability charge a round, by level
  engine::Polymorphic<RunEffect> run_effect;          // set in the scene; none registers nothing
  float ammo_marker = 0.0f;  // the magazine level from which the next round is counted
  bool effects_playing = false;
  bool magazine_emptied = false;  // the running reload follows a magazine fired empty
  std::string sound_a = "ChargeBeamA";
  std::string sound_b = "ChargeBeamB";

  // A charge table short of a level is named once, as the prefab wakes.
  void Awake() override;
  void Fire(bool automatic) override;
  void LaunchVisual(engine::Vector3 from, engine::Vector3 to, float radius, int index) override;
  void OnFiringStopped() override;
  // The framework's frame, then at most one round's charge.
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep_stacks) override;
  void OnReloadStarted() override { magazine_emptied = ammo <= 0; }
  // A reload's end fills the magazine: its rounds count again, with a bonus charge when the
  // magazine had been fired empty (a reload of a part-spent one brings none).
  void OnReloadFinished() override;
  // A kill's instant reload fills the magazine too: its rounds count again from the top.
  void TryInstantReload() override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;

  void ResetAmmoMarker();
  void ResetAmmoMarkerWithBonus();

  static const engine::FieldTable<ChargingBeamWeapon> fields;
};

}  // namespace game
