#pragma once
// Records handed to collision and controller-hit messages.
#include <span>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
  Vector3 point, normal;  // normal points from the other collider towards this one
  Ref<Collider> this_collider, other_collider;
  float separation = 0;  // negative while penetrating
};

// What OnCollisionEnter/Stay/Exit receives: the other side of the contact.
class Collision {
 public:
  Ref<Collider> collider() const { return collider_; }
  Ref<GameObject> game_object() const { return game_object_; }
  Ref<Transform> transform() const { return transform_; }
  Ref<Rigidbody> rigidbody() const { return rigidbody_; }
  Vector3 relative_velocity() const { return relative_velocity_; }
  std::span<const ContactPoint> contacts() const { return contacts_; }

  Ref<Collider> collider_;
  Ref<GameObject> game_object_;
  Ref<Transform> transform_;
  Ref<Rigidbody> rigidbody_;
  Vector3 relative_velocity_{0, 0, 0};  // this body's velocity minus the other's
  std::vector<ContactPoint> contacts_;
};

// What OnControllerColliderHit receives: one surface that a CharacterController::Move touched.
struct ControllerColliderHit {
  Ref<Collider> collider;
  Ref<GameObject> game_object;
  Vector3 point, normal, move_direction;
  float move_length = 0;
};

}  // namespace engine
