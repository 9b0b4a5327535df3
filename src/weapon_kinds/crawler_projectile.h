#pragma once
// A projectile that crawls along the floor from below the muzzle, turns by a random 20 to 140
// degrees every two seconds, and burns every enemy within 5 units by its weapon's damage per
// second; it passes through what it touches and ends with its lifetime.
#include <string>

#include "engine/core/field_table.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "src/weapons/weapon_projectile.h"

namespace game {

class CrawlerProjectile : public WeaponProjectile {
 public:
  static constexpr float kFloorRay = 6.0f;       // how far below it looks for the floor
  static constexpr float kFloorRise = 3.0f;      // the following ray starts this far above it
  static constexpr float kClimbRate = 15.0f;     // units a second it follows the floor's height
  static constexpr float kTurnPeriod = 2.0f;
  static constexpr float kTurnStep = 20.0f;      // degrees a turn's draw (1 to 7) counts
  static constexpr float kTurnRate = 360.0f;     // degrees a second
  static constexpr float kBurnRadius = 5.0f;

  bool grounded = false;
  float turn_timer = 0.0f;
  engine::Quaternion target_rotation = engine::Quaternion::identity();
  engine::Vector3 heading_local{0, 0, 1};
  engine::Quaternion current_rotation = engine::Quaternion::identity();

  // Along the view's heading, from the floor below the muzzle when there is one.
  void Launch() override;
  // The crawl along its turned heading, in place of the framework's flight.
  void Move(float dt) override;
  // Every frame: follows the floor, turns, and burns the enemies around it.
  void RestoreVisual(float dt) override;
  // It passes through what it touches.
  void OnImpact(engine::Ref<engine::Collider> /*other*/, const std::string& /*tag*/) override {}

  static const engine::FieldTable<CrawlerProjectile> fields;
};

}  // namespace game
