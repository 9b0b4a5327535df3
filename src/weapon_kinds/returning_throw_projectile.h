#pragma once
// The projectile of the returning throw: it flies a cubic curve from the hand out to its reach and
// back to the muzzle in one cooldown of its weapon, growing to ten times its size halfway, and may
// strike each enemy once on the way out and once on the way back.
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "src/weapons/weapon_projectile.h"

namespace game {

class ReturningThrowWeapon;

class ReturningThrowProjectile : public WeaponProjectile {
 public:
  static constexpr float kTurnTime = 0.5f;  // the hits are forgotten this long after the throw

  float curve_width = 2.0f;  // sideways offset of the two control points
  engine::Ref<engine::Transform> spin_visual;
  bool returns_ammo = false;  // the carrier of its throw
  float elapsed = 0.0f;
  engine::Vector3 control_a{0, 0, 0};
  engine::Vector3 control_b{0, 0, 0};
  engine::Vector3 start{0, 0, 0};
  bool bonus_given = false;
  engine::Quaternion spin_end = engine::Quaternion::identity();

  void Launch() override;
  // The flight: the only motion of the projectile.
  void Move(float dt) override;
  // The flight ends with its return, not by time.
  void CountDownLifetime(float /*dt*/) override {}
  // In variant B, from the owner's evolution stage, a random held weapon's short bonus; once a flight.
  void GrantFlightBonus();

  static const engine::FieldTable<ReturningThrowProjectile> fields;

 private:
  ReturningThrowWeapon* thrower_ = nullptr;  // the owner, cast once at launch
};

}  // namespace game
