#include "src/run/stacking_records_effect.h"

#include "engine/core/polymorphic.h"
#include "engine/core/time.h"
#include "src/run/run_modifiers.h"

namespace game {

void StackingRecordsEffect::TriggerWithEvent(int /*event*/) {
  if (stacks > max_stacks) return;
  for (const ModifierRecord& r : records) RunModifiers::AddModifier(r);
  ++stacks;
  timer = static_cast<float>(period);
}

void StackingRecordsEffect::Trigger() {
  if (!started) {
    started = true;
    if (repeating) {
      stacks = repeat_count;
      timer = static_cast<float>(period);
    }
  }
  if (stacks <= 0) return;
  timer -= engine::Time::delta_time();
  if (timer > 0.0f) return;
  if (!repeating) {
    // Each stack is taken back as it was added, record by record: the stored record it merged into
    // also holds what the rest of the run added under the same key and conditions.
    const int added = stacks;
    stacks = 0;
    timer = 0.0f;
    for (int s = 0; s < added; ++s)
      for (const ModifierRecord& r : records) RunModifiers::RemoveModifier(r, false);
    return;
  }
  --stacks;
  timer += static_cast<float>(period);
  for (const ModifierRecord& r : records) RunModifiers::RemoveModifier(r, false);
}

RunEffect* StackingRecordsEffect::CreateCopy() {
  auto* copy = new StackingRecordsEffect();
  copy->records = records;
  copy->max_stacks = max_stacks;
  copy->period = period;
  copy->repeat_count = repeat_count;
  copy->repeating = repeating;
  return copy;
}

ENGINE_POLYMORPHIC(RunEffect, StackingRecordsEffect);

const engine::FieldTable<StackingRecordsEffect> StackingRecordsEffect::fields{
    RunEffect::fields,
    {{"records", &StackingRecordsEffect::records},
     {"max_stacks", &StackingRecordsEffect::max_stacks},
     {"period", &StackingRecordsEffect::period},
     {"repeat_count", &StackingRecordsEffect::repeat_count},
     {"repeating", &StackingRecordsEffect::repeating}}};

}  // namespace game
