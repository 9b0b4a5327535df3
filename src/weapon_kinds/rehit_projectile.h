#pragma once
// A shot that remembers the enemies it struck in its flight: from its weapon's highest level a
// second strike on one of them deals double damage.
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "src/weapons/weapon_projectile.h"

namespace game {

class RehitProjectile : public WeaponProjectile {
 public:
  static constexpr int kRememberedEnemies = 10;
  static constexpr float kRehitFactor = 2.0f;

  std::vector<engine::Ref<Enemy>> hit_enemies;

  RehitProjectile() { hit_enemies.reserve(kRememberedEnemies); }

  void Launch() override;
  float RehitFactor(Enemy& enemy) override;

  static const engine::FieldTable<RehitProjectile> fields;
};

}  // namespace game
