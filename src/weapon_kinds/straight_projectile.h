#pragma once
// A shot that flies straight along its forward axis at its own speed, strikes the first enemy it
// touches and vanishes there, on a wall it collides with, or when its weapon's projectile life
// runs out. It flies through trigger volumes, those tagged as walls included.
#include <string>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/weapons/pooled_shot.h"

namespace engine {
class Collision;
}  // namespace engine

namespace game {

class StraightProjectile : public PooledShot {
 public:
  static constexpr const char* kWallTag = "Obstacle";

  float speed = 0.0f;  // metres per second, set in the scene
  engine::Ref<engine::Transform> own_transform;
  float life_left = 0.0f;

  void OnLaunched() override;
  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  static const engine::FieldTable<StraightProjectile> fields;
};

}  // namespace game
