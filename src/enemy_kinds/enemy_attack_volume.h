#pragma once
// The damaging object of a melee attack: shown by the kind's animation events, it hurts the player
// it touches once per showing, with the owner's attack damage (or its own amount when set).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
}

namespace game {

class Enemy;

class EnemyAttackVolume : public engine::Behaviour {
 public:
  engine::Ref<Enemy> owner;
  float damage = 0;  // 0 or below: the owner's attack damage
  bool hit_done = false;

  void OnEnable() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerStay(engine::Ref<engine::Collider> other) override;
  // The amount one touch deals.
  float Amount() const;

  static const engine::FieldTable<EnemyAttackVolume> fields;

 private:
  void Touch(engine::Ref<engine::Collider> other);
};

}  // namespace game
