#pragma once
// The projectile of weapon id 72: on striking an enemy it also blasts a cone 6 units deep ahead of
// its flight; its hit effect turns along the flight.
#include <string>

#include "engine/core/field_table.h"
#include "src/weapons/weapon_projectile.h"

namespace game {

class ImpactBlastProjectile : public WeaponProjectile {
 public:
  static constexpr float kBlastReach = 6.0f;
  static constexpr float kConeThreshold = 0.3f;

  // The enemy hit effect whatever was struck, facing along the flight.
  engine::Ref<engine::GameObject> SpawnImpactEffect(const std::string& tag) override;
  // The framework's impact, then the cone blast when an enemy was struck.
  void OnImpact(engine::Ref<engine::Collider> other, const std::string& tag) override;

  static const engine::FieldTable<ImpactBlastProjectile> fields;
};

}  // namespace game
