#pragma once
// A projectile kind of its own name that ends its flight as the framework's projectiles do.
#include "engine/core/field_table.h"
#include "src/weapons/weapon_projectile.h"

namespace game {

class VisualStopProjectile : public WeaponProjectile {
 public:
  void StopVisual() override;

  static const engine::FieldTable<VisualStopProjectile> fields;
};

}  // namespace game
