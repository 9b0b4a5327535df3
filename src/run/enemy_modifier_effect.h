#pragma once
// The enemy kinds' run-long modifiers and the effect that adds to one kind's entry.
#include "engine/core/field_table.h"
#include "src/core/run_effect.h"

namespace game {

// Nine added values and a factor for one entry of the enemy manager's modifier array.
struct EnemyKindModifiers {
  float add_1 = 0.0f;
  float add_2 = 0.0f;
  float add_3 = 0.0f;
  float add_4 = 0.0f;
  float add_5 = 0.0f;
  float add_6 = 0.0f;
  float add_7 = 0.0f;
  float add_8 = 0.0f;
  float add_9 = 0.0f;
  float factor = 0.0f;  // below 0.00001 (0 or negative included) counts as 1 in a sum

  // The added values field by field; the factors multiplied.
  friend EnemyKindModifiers operator+(const EnemyKindModifiers& a, const EnemyKindModifiers& b);
  bool operator==(const EnemyKindModifiers&) const = default;

  static const engine::FieldTable<EnemyKindModifiers> fields;
};

// Adds its modifiers to entry kind_index of the enemy manager's array on every trigger.
class EnemyModifierEffect : public RunEffect {
 public:
  int kind_index = 0;
  EnemyKindModifiers modifiers;

  void Trigger() override;

  static const engine::FieldTable<EnemyModifierEffect> fields;
};

}  // namespace game
