#pragma once
// A shot that blasts the area around it when its life runs out, twice as hard and twice as wide
// at the highest level; its trail stays behind it when it ends.
#include <string>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "src/weapons/weapon_projectile.h"

namespace engine {
class VisualEffect;
}  // namespace engine

namespace game {

class DelayedBlastProjectile : public WeaponProjectile {
 public:
  engine::Ref<engine::VisualEffect> glow;  // its three glow settings are set at each launch
  engine::Ref<engine::ParticleSystem> trail;
  // Seconds from the launch to the blast; 0 or less: the weapon's reach, which is a hitscan
  // weapon's ray length.
  float life_span = 0.0f;
  std::string blast_sound = "SalvoBlast";

  void Launch() override;
  void CountDownLifetime(float dt) override;
  void StopVisual() override;

  static const engine::FieldTable<DelayedBlastProjectile> fields;
};

}  // namespace game
