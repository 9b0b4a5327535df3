#pragma once
// Records added in stacks by the events listed in extra_event_ids, which run out after a time; the
// per-frame trigger (built for event 12) counts the time down.
#include <vector>

#include "engine/core/field_table.h"
#include "src/core/modifier_record.h"
#include "src/core/run_effect.h"

namespace game {

class StackingRecordsEffect : public RunEffect {
 public:
  std::vector<ModifierRecord> records;
  int max_stacks = 0;  // stacks are added while at most this many are held, so one more fits
  int period = 0;      // seconds
  int repeat_count = 0;
  bool repeating = false;  // stacks run out one per period instead of all at once
  int stacks = 0;          // run state
  float timer = 0.0f;      // run state
  bool started = false;    // run state

  // Adds one stack of the records and restarts the timer.
  void TriggerWithEvent(int event) override;
  // Counts the timer down; at 0 all stacks (or, repeating, one stack) run out, each taking back
  // what it added.
  void Trigger() override;
  RunEffect* CreateCopy() override;

  static const engine::FieldTable<StackingRecordsEffect> fields;
};

}  // namespace game
