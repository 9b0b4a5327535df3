#pragma once
// Weapon type 21: it throws a capsule that, on touching the ground, lets out a companion walking on
// the navigation mesh. The companion chases the nearest enemy, blends in its attack when close and
// bites through its attack animation's event (area damage around its target). It stays for the
// level's duration; the weapon then waits one cooldown before the next throw.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "src/weapons/weapon_base.h"

namespace engine {
class Collision;
}  // namespace engine

namespace game {

class CompanionWeapon;

// The thrown capsule: on the ground it lets the companion out where it lies.
class CompanionCapsule : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> body;
  engine::Ref<CompanionWeapon> owner;
  std::string ground_tag = "Floor";

  void OnCollisionEnter(const engine::Collision& collision) override;

  static const engine::FieldTable<CompanionCapsule> fields;
};

// On the companion's animated model: its attack animation calls Bite at the bite's frame.
class CompanionBiteRelay : public engine::Behaviour {
 public:
  static constexpr float kBiteRadius = 3.0f;

  engine::Ref<CompanionWeapon> owner;
  engine::Ref<engine::AudioSource> bite_audio;

  void Bite();

  static const engine::FieldTable<CompanionBiteRelay> fields;
  static const engine::MessageTable<CompanionBiteRelay> messages;
};

class CompanionWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = 21;
  static constexpr float kFreshStartDelay = 3.0f;
  static constexpr float kFailedDelay = 5.0f;    // after a landing off the mesh or a lost capsule
  static constexpr float kLostCapsule = -6.0f;   // seconds past the delay a capsule may fly
  static constexpr float kWakeRadius = 30.0f;
  static constexpr float kWakeCone = 90.0f;
  static constexpr float kCloseDistance = 6.0f;  // the attack blends in within this
  static constexpr float kRetargetRange = 36.0f;
  static constexpr float kRetargetInterval = 3.0f;
  static constexpr float kFlyingDrop = 4.0f;     // a flying enemy is chased this far below it
  static constexpr std::string_view kSpeedParameter = "Speed";

  engine::Ref<engine::Component> throw_model;  // the capsule in the hand; hidden while one is out
  engine::Ref<engine::GameObject> companion_prefab;
  std::vector<float> companion_durations;  // seconds out, by level (0..4)
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> companion_animator;
  engine::Ref<Enemy> target;
  engine::Ref<engine::Transform> companion_transform;
  bool target_close = false;
  engine::Ref<CompanionCapsule> capsule;
  bool initialised = false;
  bool thrown = false;
  bool companion_active = false;
  engine::Ref<engine::Animator> hand_animator;
  int walk_area_mask = 0;
  float retarget_timer = 0.0f;
  float attack_weight = 0.0f;
  int attack_weight_target = 0;
  float companion_time = 0.0f;
  std::string walk_area = "Walkable";  // the companion's navigation area

  // A duration table short of a level is a content error: named once; the last duration serves.
  void Awake() override;
  void Start() override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep_stacks) override;
  // Taking the weapon off sends its companion and capsule away.
  void OnEquipLevel(int level) override { ResetOnHook(level); }

  void ResetCompanion();
  void ResetOnHook(int /*unused*/) { ResetCompanion(); }
  // The companion comes out at a point on its walkable area within 2 units of `position`; a point
  // off the mesh resets the weapon, with a longer delay.
  void PlaceCompanionAt(engine::Vector3 position);
  float CompanionDuration() const;

  static const engine::FieldTable<CompanionWeapon> fields;

 private:
  // The start-up: the capsule and the companion made and hidden. Run from the engine's start or,
  // for a weapon the player holds in its storage (which gets no start), from its fresh start.
  void Initialise();
  void TickCompanion(float dt);
  void TickThrow(float dt);
  // The nearest live enemy of a non-zero kind within the radius of the companion; none without one.
  engine::Ref<Enemy> NearestEnemy(float radius) const;
};

}  // namespace game
