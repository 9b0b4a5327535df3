#pragma once
// The projectile of weapon id 71: it carries a particle effect along its flight and leaves it to
// fade where the flight ends.
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "src/weapons/weapon_projectile.h"

namespace game {

class CarriedEffectProjectile : public WeaponProjectile {
 public:
  engine::Ref<engine::ParticleSystem> carried_effect;

  void Launch() override;
  void StopVisual() override;

  static const engine::FieldTable<CarriedEffectProjectile> fields;
};

}  // namespace game
