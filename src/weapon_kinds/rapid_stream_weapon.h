#pragma once
// The turret of special-ability slot 1: while aimed at its target it fires a continuous, widened
// ray every frame and points its particle stream along each shot. Each deployment gives it one
// application of upgrade 8.
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "src/weapon_kinds/sustained_fire_weapon.h"

namespace game {

class RapidStreamWeapon : public SustainedFireWeapon {
 public:
  static constexpr int kDeploymentUpgrade = 8;
  // An aim-assist radius at or below this aims the stream along the muzzle, not along the shot.
  static constexpr float kAimedStreamRadius = 0.1f;

  engine::Ref<engine::Transform> beam_visual;  // the transform of stream_particles when unset
  engine::Ref<engine::ParticleSystem> stream_particles;

  // One shot each aimed frame, in place of the rate firing.
  void ExtraHookA() override;
  // The turret's refresh, then upgrade 8: a deployment resets the counts before it refreshes.
  void RefreshWeaponModel(bool keep_stacks) override;
  // Each traced shot points the stream along itself.
  bool DrawShotVisual(engine::Vector3 from, engine::Vector3 to, engine::Color color, int count, int column) override;

  static const engine::FieldTable<RapidStreamWeapon> fields;
};

}  // namespace game
