#pragma once
// A trigger on a hazard or on an enemy's body that hurts the player who touches it (by the owning
// enemy's attack when it belongs to one), pushes him away horizontally, tells the enemy, and then
// waits for its cooldown before it can hurt again.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace game {

class EnemyBehaviour;

class ContactDamage : public engine::Behaviour {
 public:
  static constexpr float kPushSeconds = 0.3f;

  int push_force = 0;  // 0 or less: no push
  float damage = 5.0f;  // 0 or less: no damage
  bool push_from_enemy = false;  // away from the owning enemy rather than from the hazard
  engine::Ref<EnemyBehaviour> owner_behaviour;  // optional
  float timer = 0.0f;  // cooldown time elapsed
  float cooldown = 0.0f;
  bool ready = true;

  // A touch of the player while the hazard is ready and he can be hurt; the engine's trigger
  // messages (entering and staying) bring it.
  void OnTouch(engine::Ref<engine::Collider> other);
  // The cooldown's count.
  void Tick();
  void Rearm() { ready = true; }

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override { OnTouch(other); }
  void OnTriggerStay(engine::Ref<engine::Collider> other) override { OnTouch(other); }
  void Update() override { Tick(); }

  static const engine::FieldTable<ContactDamage> fields;
};

}  // namespace game
