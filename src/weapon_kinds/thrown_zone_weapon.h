#pragma once
// A weapon that throws a body instead of shooting: with an enemy within 30 m and its cooldown run
// out, it throws the body from the hand along the camera's heading (plus the player's own
// horizontal movement). Where the body lands on the floor it reports back; 3 s later the weapon
// opens its zone there, whose size grows with the level and whose clip runs the zone's entries,
// and starts its cooldown again. A body that never lands is taken back 6 s after the cooldown ran
// out. The zone's pad launches the player who steps in while it is armed. After a fresh refresh the weapon waits for its equip clip to enable it (EnableWeapon).
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "src/weapons/weapon_base.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
struct Collision;
}  // namespace engine

namespace game {

class LaunchPadZone;
class ThrownBody;

class ThrownZoneWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = 55;
  static constexpr float kThrowRange = 30.0f;
  static constexpr float kOpenDelay = 3.0f;
  static constexpr float kLostBodyDelay = -6.0f;

  engine::Ref<engine::Transform> held_model;    // set in the scene
  engine::Ref<engine::GameObject> zone_prefab;  // set in the scene
  engine::Ref<engine::Rigidbody> body_rigidbody;
  engine::Ref<ThrownBody> body;
  bool enabled = false;
  engine::Ref<engine::Animator> weapon_animator;
  engine::Ref<engine::Animator> zone_animator;
  engine::Ref<LaunchPadZone> zone_pad;
  engine::Ref<engine::Transform> zone_transform;
  bool thrown = false;
  float open_delay = 0.0f;
  bool landed = false;
  std::string equip_trigger = "Equip";  // set in the scene: the weapon's own clip that enables it
  std::string zone_sound = "ThrownZoneOpen";

  void Start() override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;
  void OnEquipLevel(int level) override;

  void EnableWeapon();
  void ResetThrow();
  void OnBodyLanded();
  // The zone's scale at the weapon's level.
  float ZoneScale() const;
  // A throw from the hand: along the camera's heading (its yaw only) at the weapon's projectile
  // speed, plus the player's own horizontal movement.
  static engine::Vector3 ThrowVelocity(WeaponBase& weapon);

  static const engine::FieldTable<ThrownZoneWeapon> fields;
  static const engine::MessageTable<ThrownZoneWeapon> messages;

 private:
  // The body and the zone, made once (at start, or at the first frame of a weapon that started
  // in a hidden hand).
  void MakeObjects();
  void Throw();
  void OpenZone();
};

// The thrown body: it stops where it lands on the floor and reports it to its weapon.
class ThrownBody : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> landing_particles;  // set in the scene
  engine::Ref<engine::Animator> body_animator;             // set in the scene
  engine::Ref<engine::Rigidbody> body_rigidbody;           // set in the scene
  engine::Ref<ThrownZoneWeapon> owner;
  std::string floor_tag = "Floor";        // set in the scene
  std::string landed_parameter = "Landed";  // set in the scene

  void OnCollisionEnter(const engine::Collision& collision) override;

  static const engine::FieldTable<ThrownBody> fields;
};

}  // namespace game
