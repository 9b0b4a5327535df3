/*
 * Combines the modifiers of enemy kinds and hands an effect's modifiers to the run's host. The
 * host holds the array; the effect only supplies an index and the values to add.
 */
#include "src/run/enemy_modifier_effect.h"

#include "engine/core/polymorphic.h"
#include "src/run/run_modifiers.h"

namespace game {

namespace {

// Maps an unset factor to the neutral 1, because the default of 0 would otherwise wipe out the
// product.
float EffectiveFactor(float f) { return f < 0.00001f ? 1.0f : f; }

}  // namespace

EnemyKindModifiers operator+(const EnemyKindModifiers& a, const EnemyKindModifiers& b) {
  EnemyKindModifiers s;
  s.add_1 = a.add_1 + b.add_1;
  s.add_2 = a.add_2 + b.add_2;
  s.add_3 = a.add_3 + b.add_3;
  s.add_4 = a.add_4 + b.add_4;
  s.add_5 = a.add_5 + b.add_5;
  s.add_6 = a.add_6 + b.add_6;
  s.add_7 = a.add_7 + b.add_7;
  s.add_8 = a.add_8 + b.add_8;
  s.add_9 = a.add_9 + b.add_9;
  // Factors 0 and 1.5 give 1.5, and 1.5 and 2 give 3. Two default blocks give 1, not 0, so their
  // sum does not compare equal to a default block.
  s.factor = EffectiveFactor(a.factor) * EffectiveFactor(b.factor);
  return s;
}

void EnemyModifierEffect::Trigger() {
  // Without a host the trigger is dropped, not kept for later.
  if (RunModifiers::host != nullptr) RunModifiers::host->AddEnemyKindModifiers(kind_index, modifiers);
}

const engine::FieldTable<EnemyKindModifiers> EnemyKindModifiers::fields{
    {"add_1", &EnemyKindModifiers::add_1}, {"add_2", &EnemyKindModifiers::add_2},
    {"add_3", &EnemyKindModifiers::add_3}, {"add_4", &EnemyKindModifiers::add_4},
    {"add_5", &EnemyKindModifiers::add_5}, {"add_6", &EnemyKindModifiers::add_6},
    {"add_7", &EnemyKindModifiers::add_7}, {"add_8", &EnemyKindModifiers::add_8},
    {"add_9", &EnemyKindModifiers::add_9}, {"factor", &EnemyKindModifiers::factor}};

ENGINE_POLYMORPHIC(RunEffect, EnemyModifierEffect);

const engine::FieldTable<EnemyModifierEffect> EnemyModifierEffect::fields{
    RunEffect::fields,
    {{"kind_index", &EnemyModifierEffect::kind_index}, {"modifiers", &EnemyModifierEffect::modifiers}}};

}  // namespace game
