#pragma once
// A recharging throw whose object sticks where it strikes the floor or a wall: thrown along the
// view when its clip lets it go (Throw), it deals area damage where it sticks and, from level 1,
// pulses area damage while it stays (every 10 s, every 5 s above level 1). Letting go of the
// trigger while it is stuck, or 20 s of being stuck, recalls it; it flies back and is caught,
// which starts the next charge. A throw that strikes nothing comes back by itself after 10 s.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Rigidbody;
class Transform;
struct Collision;
}  // namespace engine

namespace game {

class StickyThrowWeapon : public RechargingWeapon {
 public:
  static constexpr int kTypeId = 47;
  enum ThrowState : int { kHeld = 0, kFlying = 1, kStuck = 2, kReturning = 3 };

  engine::Ref<engine::GameObject> held_model;    // set in the scene
  engine::Ref<engine::Rigidbody> thrown_body;    // set in the scene
  engine::Ref<engine::Transform> thrown_transform;  // set in the scene
  engine::Ref<engine::Transform> hand;           // set in the scene: where the throw starts
  int throw_state = kHeld;
  float flight_timer = 0.0f;
  engine::Ref<engine::AudioSource> throw_audio;  // set in the scene
  std::vector<engine::Ref<engine::AudioClip>> throw_clips;  // set in the scene: throw, stick, recall
  float stuck_time = 0.0f;

  void Fire(bool automatic) override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;

  void Throw();
  void Recall();
  void Catch();
  // Plays one of the throw clips at a pitch a little off, so that repeats differ.
  void PlayClip(int index);

  static const engine::FieldTable<StickyThrowWeapon> fields;
  static const engine::MessageTable<StickyThrowWeapon> messages;
};

// The thrown object: it sticks on the floor or a wall it strikes, and deals its weapon's area
// damage there.
class StickyThrowable : public engine::Behaviour {
 public:
  static constexpr float kRadius = 8.0f;

  engine::Ref<StickyThrowWeapon> owner;  // set in the scene
  float pulse_timer = 0.0f;
  engine::Ref<engine::Transform> own_transform;
  std::string ground_tag = "Floor";     // set in the scene
  std::string wall_tag = "Obstacle";    // set in the scene
  std::string stick_effect = "StickyThrowStick";  // set in the scene
  std::string pulse_effect = "StickyThrowPulse";  // set in the scene

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  // The weapon's damage to every enemy within kRadius.
  void Blast();

  static const engine::FieldTable<StickyThrowable> fields;
};

}  // namespace game
