#pragma once
// The touch of an enemy's body: while armed, a player it touches who can be hurt takes the owning
// enemy's attack damage (or its own damage without an owner) and is pushed away by the knockback;
// then it disarms, and re-arms after its delay. One touch hurts once: unlike a contact hazard it
// does not hurt again while the player stays inside, until it has re-armed.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
}

namespace game {

class EnemyBehaviour;

class ContactStrike : public engine::Behaviour {
 public:
  static constexpr float kPushSeconds = 0.3f;

  float knockback = 0.0f;          // push speed; 0 or less: no push
  float damage = 5.0f;             // used when there is no owner enemy
  bool useEnemyAnchor = false;     // push away from the enemy rather than from this body
  engine::Ref<EnemyBehaviour> owner;
  float rearmDelay = 1.0f;         // seconds disarmed after a touch
  float rearmTimer = 0.0f;
  bool armed = true;

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerStay(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<ContactStrike> fields;

 private:
  void Touch(engine::Ref<engine::Collider> other);
};

}  // namespace game
