#pragma once
// The damage of a shot that hurts the first enemy it touches: one hit with the damage and critical
// flag its shooter wrote, after which the shot is spent and hides itself.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace game {

class TouchDamage : public engine::Behaviour {
 public:
  float damage = 0.0f;
  bool critical = false;
  // The hit counts as the allied units' damage (the runner's summary).
  bool credit_allies = false;
  // What the run's allied units have dealt through such shots.
  static inline double ally_damage_total = 0.0;

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<TouchDamage> fields;
};

}  // namespace game
