#pragma once
// A trigger that cashes in the burst stacks of every enemy that enters it: an enemy with stacks
// suffers one damage burst per stack, one without takes a flat hit of 20.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace game {

class StackBurstZone : public engine::Behaviour {
 public:
  static constexpr float kFlatDamage = 20.0f;

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<StackBurstZone> fields;
};

}  // namespace game
