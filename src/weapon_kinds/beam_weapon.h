#pragma once
// Weapon type 51: continuous fire shown as one beam turned along the shot, with a loop sound while
// it fires. At the highest level it launches a marker projectile every salvo interval, firing or
// not, which leaves a beam tower where it lands.
#include <string>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "src/weapons/weapon_base.h"

namespace game {

class BeamWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = 51;
  static constexpr float kFirstSalvoDelay = 10.0f;  // after each model refresh

  engine::Ref<engine::ParticleSystem> beam;  // its parent transform turns along the shot
  float marker_time = 0.0f;   // a landed marker's time, and its beam tower's
  float marker_value = 0.0f;  // handed to the beam tower
  float salvo_interval = 0.0f;
  float salvo_timer = 0.0f;
  bool stop_requested = false;
  bool playing = false;
  std::string loop_sound = "BeamLoop";

  void Fire(bool automatic) override;
  void OnFiringStopped() override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep_stacks) override;
  // Every ray of a shot turns the beam to its end.
  bool DrawShotVisual(engine::Vector3 from, engine::Vector3 to, engine::Color color, int count, int column) override;

  // Turns the beam's parent to look from `from` to `to`.
  void AlignToParent(engine::Vector3 from, engine::Vector3 to);

  static const engine::FieldTable<BeamWeapon> fields;
};

}  // namespace game
