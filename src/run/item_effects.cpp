/*
 * Carries out three effects that change a run when triggered: granting an item through the host,
 * adding stat records at once and adding a record for a limited time. Records go to RunModifiers,
 * which also holds the running timed modifiers that the unique check reads. The item effect shares
 * one static flag, which ItemPool reads to decide whether item 93 may still be offered.
 */
#include "src/run/item_effects.h"

#include <algorithm>

#include "engine/core/polymorphic.h"
#include "src/run/run_modifiers.h"

namespace game {

void GrantItemEffect::Trigger() {
  if (RunModifiers::host != nullptr) {
    RunModifiers::host->GrantItem(item_id, -1, true, skip_stats);
    RunModifiers::host->RefreshShop(true);
  }
  if (item_id == kTrackedItem) item_93_granted = true;
  if (once) RunModifiers::SetOwnerActive(this, false);
}

void AddRecordsEffect::Trigger() {
  // With max_uses 2 the calls see used at 0 and 1 and pass, and the third sees 2 and stops. A
  // negative limit stops at the first test.
  if (max_uses != 0 && (max_uses < 1 || used >= max_uses)) return;
  if (max_uses > 0) ++used;
  for (const ModifierRecord& r : records) RunModifiers::AddModifier(r);
}

// The copy starts with used at 0, so each copy has its full number of uses.
RunEffect* AddRecordsEffect::CreateCopy() { return new AddRecordsEffect(records, max_uses); }

void TimedRecordEffect::Trigger() {
  if (unique) {
    if (const RunModifiers* reg = RunModifiers::Current()) {
      // The count is clamped to the array's capacity before it is used as a bound for indexing.
      const int count = std::clamp(RunModifiers::timed_count, 0, RunModifiers::kMaxTimedModifiers);
      for (int i = 0; i < count; ++i) {
        const TimedModifier& t = reg->timed_modifiers[static_cast<std::size_t>(i)];
        // All four values must match exactly: the same record with duration 10 and with duration
        // 12 counts as two different ones, and both may run.
        if (t.duration == timed.duration && t.record.stat_key == timed.record.stat_key &&
            t.record.flat_value == timed.record.flat_value && t.record.percent_value == timed.record.percent_value)
          return;
      }
    }
  }
  RunModifiers::AddTimedModifier(TimedModifier(timed.record, timed.duration));
}

ENGINE_POLYMORPHIC(RunEffect, GrantItemEffect);
ENGINE_POLYMORPHIC(RunEffect, AddRecordsEffect);
ENGINE_POLYMORPHIC(RunEffect, TimedRecordEffect);

const engine::FieldTable<GrantItemEffect> GrantItemEffect::fields{RunEffect::fields,
                                                                  {{"item_id", &GrantItemEffect::item_id},
                                                                   {"once", &GrantItemEffect::once},
                                                                   {"skip_stats", &GrantItemEffect::skip_stats}}};
// The use counter is not in the table, as it belongs to the run and not to the effect's data.
const engine::FieldTable<AddRecordsEffect> AddRecordsEffect::fields{
    RunEffect::fields, {{"records", &AddRecordsEffect::records}, {"max_uses", &AddRecordsEffect::max_uses}}};
const engine::FieldTable<TimedRecordEffect> TimedRecordEffect::fields{
    RunEffect::fields, {{"timed", &TimedRecordEffect::timed}, {"unique", &TimedRecordEffect::unique}}};

}  // namespace game
