#pragma once
// The beam boss's hazards on its child objects: the damage zones on its beams, the push of its spin
// attack and the side push of its two contact colliders. The boss sets their damage at its start.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class BossEncounter;

// A trigger on a beam object: while the player stays inside, the boss's current beam damage per
// second. The beam objects are shown only while their beams fire.
class BeamDamageZone : public engine::Behaviour {
 public:
  engine::Ref<BossEncounter> encounter;
  void OnTriggerStay(engine::Ref<engine::Collider> other) override;
  static const engine::FieldTable<BeamDamageZone> fields;
};

// The spin attack's hit volume: armed by its animation event, the first contact with the player
// pushes him along the volume's forward axis, kicks the camera, deals the damage once and disarms.
class PushHitbox : public engine::Behaviour {
 public:
  static constexpr float kPushStrength = 0.3f;
  int damage = 0;
  bool armed = false;
  void Arm() { armed = true; }
  // The spin's event shows the volume: showing it arms it.
  void OnEnable() override { armed = true; }
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerStay(engine::Ref<engine::Collider> other) override { OnTriggerEnter(other); }
  static const engine::FieldTable<PushHitbox> fields;
  static const engine::MessageTable<PushHitbox> messages;
};

// A contact collider of the beam boss's body: touching it deals the damage and pushes the player
// sideways along the collider's right axis.
class SidePushZone : public engine::Behaviour {
 public:
  static constexpr float kPushStrength = 0.3f;
  int damage = 0;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  static const engine::FieldTable<SidePushZone> fields;
};

}  // namespace game
