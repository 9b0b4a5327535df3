#pragma once
// A capsule moved by code with collide-and-slide; it pushes nothing and fires triggers.
#include "engine/physics/collider.h"

namespace engine {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}

class CharacterController : public Collider {
 public:
  // Moves by motion, sliding along what it meets (three iterations, steps up to step_offset,
  // surfaces steeper than slope_limit are walls); sends OnControllerColliderHit per surface.
  CollisionFlags Move(Vector3 motion);
  bool is_grounded() const { return grounded_; }
  Vector3 velocity() const { return velocity_; }  // last move's displacement per second
  CollisionFlags collision_flags() const { return flags_; }

  float radius() const { return radius_; }
  void set_radius(float r);
  float height() const { return height_; }
  void set_height(float h);
  Vector3 center() const { return center_; }
  void set_center(Vector3 c);

  float radius_ = 0.5f;
  float height_ = 2.0f;
  Vector3 center_{0, 0, 0};
  float step_offset_ = 0.3f;
  float slope_limit_ = 45.0f;
  float skin_width_ = 0.08f;
  static const FieldTable<CharacterController> fields;

 protected:
  bool Describe(std::vector<physics_detail::ShapeGeometry>& out) const override;

 private:
  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_{0, 0, 0};
};

}  // namespace engine
