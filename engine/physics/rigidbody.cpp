/*
 * Lets game code drive a rigid body: setters check their input, store it in the component and tell
 * PhysicsSystem, which ties it to the Bullet world. Awake registers the body and OnDestroy or the
 * destructor unregisters it, while enabling and disabling only report a change of activity.
 * Velocity is read back through the system, position from the transform. Forces are summed here as
 * one velocity change that waits for the next fixed step.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/physics/physics_system.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::PhysicsSystem;
using physics_detail::ToBt;

namespace {
bool BodyFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

ENGINE_COMPONENT(Rigidbody);
ENGINE_COMPONENT(Joint);

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() {
  // A body that never woke has no slot, so its destruction leaves the physics system alone.
  if (!slot_) return;
  PhysicsSystem& sys = PhysicsSystem::Get();
  sys.Unregister(this);
  sys.ForgetBelowEverywhere();
}

void Rigidbody::Awake() { PhysicsSystem::Get().Register(this); }
void Rigidbody::OnEnable() { PhysicsSystem::Get().BodyActivityChanged(this); }
void Rigidbody::OnDisable() { PhysicsSystem::Get().BodyActivityChanged(this); }
void Rigidbody::OnDestroy() { PhysicsSystem::Get().Unregister(this); }

Vector3 Rigidbody::velocity() const { return PhysicsSystem::Get().BodyVelocity(this, false); }
Vector3 Rigidbody::angular_velocity() const { return PhysicsSystem::Get().BodyVelocity(this, true); }

void Rigidbody::set_velocity(Vector3 v) {
  // Checked before the assignment, so a refused value leaves both velocity_ and the simulated body
  // as they were.
  if (!BodyFinite(v)) {
    Debug::Log("Rigidbody.velocity: NaN or infinite value ignored on '" + name() + "'");
    return;
  }
  velocity_ = v;
  PhysicsSystem::Get().SetBodyVelocity(this, v, false);
}

void Rigidbody::set_angular_velocity(Vector3 w) {
  if (!BodyFinite(w)) {
    Debug::Log("Rigidbody.angularVelocity: NaN or infinite value ignored on '" + name() + "'");
    return;
  }
  angular_velocity_ = w;
  PhysicsSystem::Get().SetBodyVelocity(this, w, true);
}

Vector3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::set_position(Vector3 p) {
  if (!BodyFinite(p)) {
    Debug::Log("Rigidbody.position: NaN or infinite value ignored on '" + name() + "'");
    return;
  }
  transform()->set_position(p);
}

void Rigidbody::set_is_kinematic(bool on) {
  // Setting the same value again must not report a change, as that asks for rebuild work.
  if (is_kinematic_ == on) return;
  is_kinematic_ = on;
  PhysicsSystem::Get().BodyChanged(this);
}

void Rigidbody::set_use_gravity(bool on) {
  if (use_gravity_ == on) return;
  use_gravity_ = on;
  PhysicsSystem::Get().BodyChanged(this);
}

void Rigidbody::set_mass(float m) {
  // Written as !(m > 0) so that NaN fails too; infinity passes that test and needs the second one.
  if (!(m > 0) || !std::isfinite(m)) {
    Debug::Log("Rigidbody.mass: " + std::to_string(m) + " refused on '" + name() + "'; the mass stays " +
               std::to_string(mass_));
    return;
  }
  mass_ = m;
  PhysicsSystem::Get().BodyChanged(this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!BodyFinite(force)) {
    Debug::Log("Rigidbody.AddForce: NaN or infinite force ignored on '" + name() + "'");
    return;
  }
  if (is_kinematic_) return;  // the engine ignores forces on kinematic bodies
  // mass_ is public and can be written without set_mass, so a non-positive value counts as 1 here.
  const float m = mass_ > 0 ? mass_ : 1.0f;
  const float dt = Time::fixed_delta_time();
  // Must run before the sum changes: a zero sum means the body may not be listed yet. Forces that
  // cancel out get it listed twice, which the list allows.
  if (slot_ && pending_velocity_change_.x == 0 && pending_velocity_change_.y == 0 && pending_velocity_change_.z == 0)
    PhysicsSystem::Get().Forced(this);
  switch (mode) {
    // With mass 2 and a step of 0.02, a Force of 10 adds 10 * 0.01 = 0.1 to the velocity, while an
    // Impulse of 10 adds 5.
    case ForceMode::Force: pending_velocity_change_ += force * (dt / m); break;
    case ForceMode::Acceleration: pending_velocity_change_ += force * dt; break;
    case ForceMode::Impulse: pending_velocity_change_ += force / m; break;
    case ForceMode::VelocityChange: pending_velocity_change_ += force; break;
  }
}

// The entries name the members, not the setters, so the check in set_mass and the BodyChanged
// calls are no part of them.
const FieldTable<Rigidbody> Rigidbody::fields{{"mass", &Rigidbody::mass_},
                                              {"use_gravity", &Rigidbody::use_gravity_},
                                              {"is_kinematic", &Rigidbody::is_kinematic_}};

const FieldTable<Joint> Joint::fields{{"auto_configure_connected_anchor", &Joint::auto_configure_connected_anchor_}};

}  // namespace engine
