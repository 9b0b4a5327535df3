#pragma once
// The parts of an allied unit's prefab: its references (agent, animator, body, muzzle, the target
// it chases) and the attacks its animation events fire at that target.
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace game {

class Enemy;

class InvocationReferences : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> rootObject;
  engine::Ref<engine::Transform> body;  // spawn effects, the target search's centre and the facing
  int kind = 0;                         // the unit kind 0..4, also its prefab's index
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Transform> muzzle;  // where projectiles and the area attack start
  engine::Ref<Enemy> target;              // run-time: the enemy chased
  bool attacking = false;                 // run-time: within attack distance of a valid target
  float damage = 0.0f;                    // overwritten by every spawn

  static const engine::FieldTable<InvocationReferences> fields;
};

class InvocationAttacks : public engine::Behaviour {
 public:
  static constexpr std::string_view kProjectileA = "AllyShotA";
  static constexpr std::string_view kProjectileB = "AllyShotB";
  static constexpr float kAreaRadius = 3.0f;
  static constexpr float kProjectileSpeed = 30.0f;

  engine::Ref<InvocationReferences> unit;

  // Animation events; each does nothing unless the unit is attacking.
  void AreaAttack();
  void StrikeTarget();
  void LaunchProjectileA();
  void LaunchProjectileB();
  // The rotation that looks from `from` to `to`.
  static engine::Quaternion AimRotation(engine::Vector3 from, engine::Vector3 to);
  // The unit's attack damage from base: run stat 177, and the player's critical roll scaled by
  // run stat 196 (no critical without it).
  static float AttackDamage(float base, bool& critical);

  static const engine::FieldTable<InvocationAttacks> fields;
  static const engine::MessageTable<InvocationAttacks> messages;

 private:
  void Launch(std::string_view name, bool blast);
};

}  // namespace game
