#pragma once
// A recharging beam: a ready charge fires a 1.5 s beam toward the aim point, shooting on every
// frame while it lasts (discharges that overlap add up their time). At the highest level it
// registers its run effect.
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/polymorphic.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/core/run_effect.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace game {

class BeamSweepWeapon : public RechargingWeapon {
 public:
  static constexpr float kBeamSeconds = 1.5f;

  engine::Polymorphic<RunEffect> level_effect;  // set in the scene; none registers nothing
  engine::Ref<engine::ParticleSystem> beam_particles;  // set in the scene
  float beam_time_left = 0.0f;
  engine::Ref<engine::Transform> beam;  // set in the scene: the beam's visual
  engine::Ref<engine::Transform> beam_origin;  // set in the scene
  float beam_elapsed = 0.0f;
  bool beam_on = false;

  void Fire(bool automatic) override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;

  static const engine::FieldTable<BeamSweepWeapon> fields;
  static const engine::MessageTable<BeamSweepWeapon> messages;
};

}  // namespace game
