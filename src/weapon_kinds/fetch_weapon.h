#pragma once
// Weapon type 23: once its cooldown is over and an enemy is in view, the player throws an object
// forward; where it lands a runner goes to it, its hit zone striking every enemy it touches once
// per throw. In variant B the runner walks to the object on the navigation mesh; in variant A it is
// set on a lane beside the landing spot and runs straight across. At the highest level the player
// heals by picking the landed object up.
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "src/weapons/weapon_base.h"

namespace engine {
class Collider;
class Collision;
}  // namespace engine

namespace game {

class FetchWeapon;
class WeaponHitTrigger;

// The thrown object: it reports its landing and, at the highest level, heals the player who
// walks over it.
class FetchThrowable : public engine::Behaviour {
 public:
  static constexpr float kHeal = 3.0f;
  static constexpr float kRollSpeed = 8.0f;

  engine::Ref<engine::Rigidbody> body;
  engine::Ref<FetchWeapon> owner;
  bool landed = false;
  std::string ground_tag = "Floor";
  std::string player_tag = "Player";

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<FetchThrowable> fields;
};

class FetchWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = 23;
  static constexpr float kStartDelay = 1.0f;
  static constexpr float kGiveUp = -6.0f;      // seconds past the cooldown a throw may stay out
  static constexpr float kWakeRadius = 30.0f;
  static constexpr float kWakeCone = 90.0f;
  static constexpr float kArrival = 0.5f;       // variant B: the runner reaches the object
  static constexpr float kLaneWidth = 21.0f;    // variant A: the strip of lanes across the surface
  static constexpr float kLaneRun = 20.0f;      // variant A: how far the runner runs
  static constexpr float kLaneSpeed = 10.0f;

  engine::Ref<engine::GameObject> runner_prefab;
  engine::Ref<engine::Transform> runner;
  engine::Ref<engine::Rigidbody> runner_body;
  engine::Ref<engine::GameObject> held_object;  // the object in the hand while ready
  engine::Ref<engine::Rigidbody> thrown_body;
  engine::Ref<engine::Transform> thrown_transform;
  bool thrown = false;
  bool landed = false;
  bool fetch_requested = false;
  engine::Vector3 fetch_start{0, 0, 0};
  engine::Ref<engine::Transform> landing_surface;
  float lane_width = 0.0f;
  bool ready = false;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::NavMeshAgent> runner_agent;
  bool runner_homing = false;
  engine::Ref<WeaponHitTrigger> hit_zone;  // the runner's

  void Start() override;
  void RefreshWeaponModel(bool keep_stacks) override;
  // The kind keeps its own timer and throws on its own; the framework's fire decision is not run.
  void Tick(float dt) override;
  void OnPlayerHurt(float seconds) override { reload_timer += seconds; }
  // Taken off, the weapon calls its runner and object back.
  void OnEquipLevel(int level) override;
  // The throw is over: the object back in the hand, the next cooldown counted from the overshoot.
  void ResetThrow();

  static const engine::FieldTable<FetchWeapon> fields;

 private:
  // The start-up: the thrown object and the runner made. Run from the engine's start or, for a
  // weapon the player holds in its storage (which gets no start), from its fresh start.
  void Initialise();
  void SendRunner();
};

}  // namespace game
