#pragma once
// Bodies simulated by Bullet (dynamic) or following their transform (kinematic).
#include "engine/core/core.h"
#include "engine/core/field_table.h"
#include "engine/math/math.h"

namespace engine {

namespace physics_detail {
class PhysicsSystem;
struct BodySlot;
}  // namespace physics_detail

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A Behaviour underneath only to hear its object's lifecycle; its enabled flag has no effect.
class Rigidbody final : public Behaviour {
 public:
  Rigidbody();
  ~Rigidbody() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Vector3 velocity() const;
  void set_velocity(Vector3 v);
  Vector3 angular_velocity() const;  // radians per second
  void set_angular_velocity(Vector3 w);
  Vector3 position() const;  // the body's position, which is its transform's
  void set_position(Vector3 p);
  bool is_kinematic() const { return is_kinematic_; }
  void set_is_kinematic(bool on);
  bool use_gravity() const { return use_gravity_; }
  void set_use_gravity(bool on);
  float mass() const { return mass_; }
  void set_mass(float m);  // non-positive or NaN values are refused with a log line
  // Accumulated and applied at the next fixed step.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

  float mass_ = 1.0f;
  bool use_gravity_ = true;
  bool is_kinematic_ = false;
  static const FieldTable<Rigidbody> fields;

 private:
  friend class physics_detail::PhysicsSystem;
  physics_detail::BodySlot* slot_ = nullptr;
  Vector3 velocity_{0, 0, 0};
  Vector3 angular_velocity_{0, 0, 0};
  Vector3 pending_velocity_change_{0, 0, 0};  // every force mode, turned into a velocity change
};

// Joints keep their settings only; nothing is simulated.
class Joint : public Component {
 public:
  bool auto_configure_connected_anchor() const { return auto_configure_connected_anchor_; }
  void set_auto_configure_connected_anchor(bool on) { auto_configure_connected_anchor_ = on; }

  bool auto_configure_connected_anchor_ = true;
  static const FieldTable<Joint> fields;
};

}  // namespace engine
