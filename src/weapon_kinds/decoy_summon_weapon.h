#pragma once
// A weapon that throws a hopping creature instead of shooting: with an enemy within 30 m and its
// throw timer run out, the creature leaves the hand (as the thrown zone's body does) and, while it
// is out, counts as a live enemy (of kind 0, whose end counts no kill, drop or score). It hops
// toward the player, can be picked up again by touching it once it stands, and explodes on its own
// hitbox, with the weapon's damage and on-hit effects (one more area blast than the level gives),
// when its health is used up or its 8 s fuse runs out; then the weapon waits one cooldown.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "src/weapons/weapon_base.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
class Transform;
struct Collision;
}  // namespace engine

namespace game {

class Enemy;
class EnemyHitbox;
class HoppingDecoySummon;

class DecoySummonWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = 56;
  static constexpr float kThrowRange = 30.0f;

  engine::Ref<engine::GameObject> held_model;  // set in the scene
  float rethrow_delay = 1.0f;                  // set in the scene
  engine::Ref<engine::Transform> summon_transform;
  engine::Ref<engine::Rigidbody> summon_rigidbody;
  engine::Ref<HoppingDecoySummon> summon;
  bool enabled = false;
  bool thrown = false;
  float throw_timer = 0.0f;
  engine::Ref<engine::Animator> weapon_animator;
  bool summon_finished = false;
  std::string throw_sound = "DecoyThrow";  // set in the scene

  void Start() override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;
  // The player was hurt or made a kill: the next throw, or the return after an explosion, waits longer.
  void OnPlayerHurt(float seconds) override;

  void ResetSummon();

  static const engine::FieldTable<DecoySummonWeapon> fields;

 private:
  // The creature, made once (at start, or at the first frame of a weapon that started in a hidden hand).
  void MakeSummon();
  void Throw();
};

class HoppingDecoySummon : public engine::Behaviour {
 public:
  static constexpr float kFuseSeconds = 8.0f;

  engine::Ref<DecoySummonWeapon> owner;
  engine::Ref<Enemy> decoy_enemy;          // set in the scene
  engine::Ref<EnemyHitbox> decoy_hitbox;   // set in the scene
  engine::Ref<engine::Rigidbody> rigidbody;  // set in the scene
  float hop_timer = 0.0f;
  float hop_interval = 1.0f;               // set in the scene
  engine::Ref<engine::Animator> animator;  // set in the scene
  float fuse_timer = kFuseSeconds;
  float fuse_time = kFuseSeconds;
  bool hop_ready = false;
  bool grounded = false;
  bool arming_pending = true;  // from a throw to the first floor contact: its health cannot end it
  std::string floor_tag = "Floor";               // set in the scene
  std::string player_tag = "Player";             // set in the scene
  std::string explosion_effect = "DecoyBlast";   // set in the scene
  std::string explosion_sound = "DecoyBlast";    // set in the scene
  std::string hop_sound = "DecoyHop";            // set in the scene

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<HoppingDecoySummon> fields;

 private:
  // The blast on the creature's own hitbox; `hit_first` is the health path's order.
  void Explode(bool hit_first);
};

}  // namespace game
