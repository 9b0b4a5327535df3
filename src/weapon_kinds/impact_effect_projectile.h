#pragma once
// The projectile of weapon type 8: a body with a trail, whose impact effect follows the surface it
// strikes; a flight that struck no enemy ends with an effect of its own, turned along the trail.
#include <string>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "src/weapons/weapon_projectile.h"

namespace game {

class ImpactEffectProjectile : public WeaponProjectile {
 public:
  static constexpr const char* kEnemyTag = "Enemy";

  engine::Ref<engine::ParticleSystem> trail;
  engine::Ref<engine::GameObject> projectile_body;
  bool effect_pending = true;  // no enemy struck yet: the end shows the end effect
  std::string end_effect = "BoltFizzle";

  void Launch() override;
  void StopVisual() override;
  engine::Ref<engine::GameObject> SpawnImpactEffect(const std::string& tag) override;

  static const engine::FieldTable<ImpactEffectProjectile> fields;
};

}  // namespace game
