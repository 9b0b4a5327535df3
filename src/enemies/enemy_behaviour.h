#pragma once
// The root of every enemy AI: the hooks through which the enemy framework drives a behaviour and a
// toolkit of steering and sensing routines the kinds call from their tick. StandardEnemyBehaviour
// is the base of most kinds: the default initialisation and death handling every enemy needs.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "src/enemies/clone_list.h"
#include "src/scene/pooled_spawner.h"

namespace game {

class AreaHitZone;
class Enemy;

// A bag of probe angles in degrees, made at a behaviour's first spawn: on object memory, so that
// the frame of a mid-run spawn takes no heap.
using ProbeAngleList = CloneList<int>;

// Probe angles drawn without repetition by MoveAroundTarget.
struct ProbeAngles {
  int remaining = 0;
  ProbeAngleList angles;
  bool sees_player = false;
};

// [0] the facing (dot of the enemy's forward and the horizontal direction to the player), [1] the
// attack cooldown in seconds.
using ChaseState = std::array<float, 2>;

// The side and speed of HoldDistanceWithRetreat.
struct RetreatState {
  bool side = false;
  float speed = 0;
};

class EnemyBehaviour : public engine::Behaviour {
 public:
  CloneList<engine::Ref<engine::Collider>> colliders;  // live only while the enemy is alive
  engine::Ref<Enemy> owner;
  float knockback_factor = 1.0f;  // 0 or less: no knockback

  // --- Hooks, in slot order (all empty here) ---
  virtual void Tick(engine::Ref<Enemy> /*enemy*/) {}
  // Called by the enemy frame one enemy ahead of this one's turn (also for an enemy whose tick the
  // frame then skips), once the behaviour's first line has been asked for: a kind asks here for what its tick reads elsewhere (its attack box's
  // handle), and the call brings the kind's table of hooks in before the tick needs it. Hints only.
  virtual void PrefetchTick() const {}
  virtual void OnInit(engine::Ref<Enemy> /*enemy*/) {}
  virtual void Init(engine::Ref<Enemy> /*enemy*/) {}
  virtual void OnDeath(engine::Ref<Enemy> /*enemy*/) {}
  virtual void OnPlayerEffect(engine::Ref<Enemy> /*enemy*/) {}
  // Kinds that shield or guard their enemy answer before a hit is worked out; true refuses it. A
  // guard that lets the hit through may name an enemy that shares its damage.
  virtual bool RefusesHit(Enemy& /*enemy*/, engine::Ref<Enemy>& /*linked*/) { return false; }
  // Every hit that passed the guards, before its damage is worked out.
  virtual void OnHitReceived(Enemy& /*enemy*/) {}
  // The end of every accepted hit on a special kind, after its boss bar fill; `critical` is the
  // weapon's last roll.
  virtual void OnSpecialKindHit(Enemy& /*enemy*/, bool /*critical*/) {}
  // The enemy the damage-link zone of `enemy` links around: the enemy itself, unless the kind
  // links around one of its parts (none while no part is alive).
  virtual engine::Ref<Enemy> LinkAnchor(engine::Ref<Enemy> enemy) { return enemy; }
  // --- Contact with the player ---
  // False while the kind's own switch keeps its touch harmless (kind 71's contact switch at 0).
  virtual bool ContactEnabled() const { return true; }
  // A contact hazard that the enemy carries hurt and pushed the player.
  virtual void OnContactHit() {}

  // --- Toolkit ---
  // Keeps keep_distance from the player with a free line of sight; turns `head` to the player.
  // Without `sight_wanted` the caller reads no sees_player this frame, and only this call puts
  // its enemy on a link: an enemy too far for the line to steer it then casts the line only when it
  // steps onto a link (whose frames keep the sight), and sees_player is otherwise false.
  void MoveAroundTarget(engine::Ref<Enemy> enemy, engine::Ref<engine::Transform> head, int area_mask,
                        float keep_distance, ProbeAngles& angles, bool sight_wanted = true);
  // Walks to the player; true when an attack can start now.
  bool ChasePlayer(engine::Ref<Enemy> enemy, engine::Ref<engine::Transform> attack_box, float attack_range, float reach,
                   float dt, ChaseState& state, float min_anim_speed);
  // A guarded sideways step where there is walkable ground.
  void Strafe(engine::Ref<Enemy> enemy, engine::Vector3 direction, float dt, int area_mask, bool& blocked,
              float& blocked_time, float speed);
  static void RotateTowardsPlayer(Enemy& enemy, float dt, float degrees_per_second, float lead);
  static bool IsPlayerInsideBox(engine::Ref<engine::Transform> box);
  static bool IsWithinExtents(engine::Vector3 v, engine::Vector3 extents);
  static void BuildProbeAngles(int& remaining, ProbeAngleList& angles);
  // Walks between the level's free spots, avoiding the ones in `history`.
  void FindFreeSpot(engine::Ref<Enemy> enemy, std::vector<engine::Vector3>& history, int& count,
                    engine::Vector3& target);
  // A random free spot farther than min_distance from the player, other than the two given; the
  // enemy is sent there. Zero when there is none.
  engine::Vector3 PickDistantFreeSpot(engine::Ref<Enemy> enemy, float min_distance, engine::Vector3 exclude_a,
                                      engine::Vector3 exclude_b);
  void MoveToFreeSpot(engine::Ref<Enemy> enemy);
  void HideEnemyGauge(engine::Ref<Enemy> enemy);
  void HoldDistanceWithRetreat(engine::Ref<Enemy> enemy, int area_mask, float keep_distance, RetreatState& state);
  bool PickWanderPoint(engine::Ref<Enemy> enemy, int area_mask, engine::Vector3& target, bool& started);
  static void DrawProbeAngle(int index, int& remaining, ProbeAngleList& angles);

  static const engine::FieldTable<EnemyBehaviour> fields;
};

class StandardEnemyBehaviour : public EnemyBehaviour {
 public:
  static constexpr std::string_view kDeathEffect = "EnemyDeath";
  static constexpr std::string_view kDeathFlag = "Dead";
  static constexpr std::string_view kDissolveAmount = "_DissolveAmount";
  static constexpr std::string_view kDissolveEdge = "_DissolveEdge";

  engine::Ref<engine::Transform> death_effect_point;  // the enemy's position when unset
  // The damage-link zone the enemy carries when it started its life while the player had link
  // items, and the pool's handle to give it back at death.
  engine::Ref<AreaHitZone> link_zone;
  EffectHandle link_zone_handle;

  void Init(engine::Ref<Enemy> enemy) override;
  // Takes a link zone from its pool for the enemy, while the player has link items.
  void AttachLinkZone(engine::Ref<Enemy> enemy);
  // The enemy's link zone while it is still the enemy's own: a full pool hands its oldest zone to a
  // newer enemy, whose neighbours an earlier owner's hits must not reach.
  AreaHitZone* OwnLinkZone(const Enemy& enemy) const;
  void OnDeath(engine::Ref<Enemy> enemy) override;

  static const engine::FieldTable<StandardEnemyBehaviour> fields;
};

}  // namespace game
