#pragma once
// A recharging beam as wide as a corridor: once its attack clip starts the beam (BeamStart) it runs
// for beam_duration seconds along the view, up to the first piece of ground it meets, and every
// frame it deals its damage per second to each enemy within 8 m of that line. When its time is up
// the weapon fires the animator's end trigger; the end clip calls BeamEnd and HideMuzzle and
// re-arms the weapon.
#include <array>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_query.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class WideBeamWeapon : public RechargingWeapon {
 public:
  static constexpr int kTypeId = 22;
  static constexpr float kReach = 500.0f;
  static constexpr float kWidth = 8.0f;  // the radius of the cast along the beam
  static constexpr int kHitCapacity = 64;

  float beam_duration = 2.0f;  // set in the scene
  float beam_time_left = 0.0f;
  bool beam_on = false;
  bool beam_fired = true;
  engine::Ref<engine::Transform> beam_origin;
  engine::Ref<engine::GameObject> muzzle_effect;
  std::array<engine::RaycastHit, kHitCapacity> beam_hits{};
  engine::Ref<engine::ParticleSystem> impact_particles;  // set in the scene
  engine::Ref<engine::Transform> beam_body;              // set in the scene
  std::string muzzle_effect_name = "WideBeamMuzzle";     // set in the scene
  std::string end_trigger = "BeamEnd";                   // set in the scene: the animator's trigger
  std::vector<engine::Ref<engine::ParticleSystem>> impact_particle_set;
  std::vector<engine::Ref<engine::ParticleSystem>> body_particle_set;

  void Start() override;
  void Fire(bool automatic) override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;

  void BeamStart();
  void BeamEnd();
  void HideMuzzle();

  static const engine::FieldTable<WideBeamWeapon> fields;
  static const engine::MessageTable<WideBeamWeapon> messages;

 private:
  // The particle systems of the impact's and of the body's children, set to last the beam.
  void PrepareParticles();
  bool particles_prepared_ = false;
};

}  // namespace game
