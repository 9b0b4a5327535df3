#pragma once
// The projectile of weapon id 50, launched six to a shot around a ring: it advances along the
// camera's forward direction at the weapon's speed while circling at a radius that grows one unit
// a second; at the highest level it grows to ten times its size and up to twice its damage.
#include "engine/core/field_table.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "src/weapons/weapon_projectile.h"

namespace game {

class SpiralProjectile : public WeaponProjectile {
 public:
  static constexpr float kTurnDegreesPerSecond = 240.0f;
  static constexpr float kGrowSeconds = 5.0f;

  float spiral_angle = 0.0f;  // degrees around the ring; the launching weapon sets it
  float spiral_time = 0.0f;
  engine::Quaternion spiral_rotation = engine::Quaternion::identity();  // world forward to the camera's
  engine::Vector3 spiral_origin{0, 0, 0};
  float spiral_distance = 0.0f;
  // The visual's size as this flight last set it (0: not yet; the visual is read once a flight):
  // a growing spiral writes its visual without reading it, a grown one leaves it alone.
  float shown_size = 0.0f;

  void Launch() override;
  // The spiral sets the position itself after the framework's motion step (the prefab's motion
  // adds none).
  void RestoreVisual(float dt) override;

  static const engine::FieldTable<SpiralProjectile> fields;
};

}  // namespace game
