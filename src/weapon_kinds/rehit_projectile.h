#pragma once
// A chaining shot that remembers the enemies its chain struck in its flight: from its weapon's
// highest level a second chain strike on one of them deals double damage. The chain never strikes
// one enemy twice in a row, so the second strike comes after one on another enemy; it is no
// contact hit, so the one-hit-per-flight rule of variant B does not refuse it.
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
  float ChainFactor(Enemy& enemy) override;

  static const engine::FieldTable<RehitProjectile> fields;
};

}  // namespace game
