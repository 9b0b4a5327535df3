#pragma once
// A shot that flies along its forward axis at its own speed and, when its weapon has the homing
// upgrade, turns toward an enemy it looks for in widening spheres (again every frame until it
// finds one, and again once that enemy dies). It vanishes on the first enemy or wall it touches,
// with an impact effect on an enemy and the wall's effect on a wall, or when its weapon's
// projectile life runs out.
#include <string>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/weapons/pooled_shot.h"

namespace game {

class EnemyHitbox;

class HomingProjectile : public PooledShot {
 public:
  static constexpr const char* kWallTag = "Obstacle";
  static constexpr float kSearchRadii[] = {20.0f, 70.0f, 120.0f};

  float impact_radius = 0.5f;  // the impact effect is twice this size
  float speed = 0.0f;          // metres per second, set in the scene
  std::string impact_effect = "HitSpark";  // pooled, shown where it strikes an enemy
  std::string wall_effect = "ImpactDust";  // pooled, shown where it strikes a wall
  engine::Ref<engine::Transform> own_transform;
  engine::Ref<EnemyHitbox> target;
  float life_left = 0.0f;

  void OnLaunched() override;
  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  // Sets target to the first live hitbox within the smallest radius that holds one; whether it did.
  bool FindTarget();

  static const engine::FieldTable<HomingProjectile> fields;
};

}  // namespace game
