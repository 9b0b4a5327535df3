#pragma once
// The body an enemy leaves when it dies: it takes the dead enemy's pose and materials, then either
// stays posed with its death animation or, a few frames later, is thrown as a physics ragdoll. The
// pool manager hands corpses out, advances their timers, fades them and parks them again.
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace game {

class RagdollPieces : public engine::Behaviour {
 public:
  static constexpr std::string_view kDeathPoseState = "DeathPose";
  static constexpr float kThrowImpulse = 100.0f;
  static constexpr float kMaxSpeed = 20.0f;

  engine::Ref<engine::Renderer> main_renderer;
  std::vector<engine::Ref<engine::Renderer>> part_renderers;
  bool allow_pose = true;
  bool allow_launch = true;
  float dissolve_amount = 0;  // raised by the pool manager while fading
  float fade_amount = 0;      // lowered by the pool manager while fading
  bool fade_enabled = false;
  engine::Ref<engine::Animator> animator;
  std::vector<engine::Ref<engine::Rigidbody>> bodies;  // receive the throw impulse
  std::vector<engine::Ref<engine::Rigidbody>> child_bodies;  // every body below, taken in Awake
  std::vector<engine::Ref<engine::Joint>> joints;            // every joint below, taken in Awake
  int launch_countdown = 0;    // frames until the throw
  float release_timer = 0;     // seconds until the bodies turn kinematic again
  float life_remaining = 0;    // seconds on show
  engine::Ref<engine::ParticleSystem> particles;

  void Awake() override;
  // The speed clamp: no body moves faster than 20 units per second.
  void Update() override;

  // Shows the corpse at the pose with the dead enemy's materials (at least one), posed and
  // kinematic; decides whether it is thrown. With neither flag set nothing happens.
  void SetupRagdollParts(engine::Vector3 position, engine::Quaternion rotation,
                         const std::vector<engine::Ref<engine::Material>>& materials, int enemy_kind);
  // The throw: free physics and one impulse of 100 within -15..60 degrees of pitch and +-60 of yaw
  // around the corpse's backward direction.
  void ResetRagdoll();
  // true: every body still and kinematic, joints keep their anchors; false: free bodies.
  void SetRagdollFree(bool kinematic);
  void StopBodies();
  void Hide();

  static const engine::FieldTable<RagdollPieces> fields;
};

// A fragment that hurts the player once on contact and then destroys itself.
class ContactDamageDebris : public engine::Behaviour {
 public:
  float damage = 0;

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<ContactDamageDebris> fields;
};

class Enemy;

// An event target on an enemy model: raises the enemy's strike flag, which the enemy update
// consumes.
class EnemyStrikeRelay : public engine::Behaviour {
 public:
  engine::Ref<Enemy> enemy;

  void SetStrike(int value);

  static const engine::FieldTable<EnemyStrikeRelay> fields;
  static const engine::MessageTable<EnemyStrikeRelay> messages;
};

}  // namespace game
