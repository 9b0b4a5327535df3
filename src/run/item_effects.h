#pragma once
// Effects that grant run items or add stat records: a granted item, records with a use limit and
// a timed record.
#include <utility>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/object_memory.h"
#include "src/core/modifier_record.h"
#include "src/core/run_effect.h"

namespace game {

// Grants a run item through the run shop.
class GrantItemEffect : public RunEffect {
 public:
  static constexpr int kTrackedItem = 93;
  // Set when an instance grants item 93; cleared at the start of every run.
  static inline bool item_93_granted = false;

  int item_id = 0;
  bool once = false;        // removed after its first trigger
  bool skip_stats = false;  // the item is recorded without its records and effects

  void Trigger() override;

  static const engine::FieldTable<GrantItemEffect> fields;
};

// Adds its records on each trigger: max_uses 0 unlimited, negative never, positive that many times.
class AddRecordsEffect : public RunEffect {
 public:
  AddRecordsEffect() = default;
  AddRecordsEffect(engine::detail::ObjectVector<ModifierRecord> records_, int max_uses_)
      : records(std::move(records_)), max_uses(max_uses_) {}

  engine::detail::ObjectVector<ModifierRecord> records;  // on object memory: a run's copy is made mid-run
  int max_uses = 0;
  int used = 0;  // run state

  void Trigger() override;
  RunEffect* CreateCopy() override;

  static const engine::FieldTable<AddRecordsEffect> fields;
};

// Adds its timed record on each trigger; a unique one waits while an equal one runs.
class TimedRecordEffect : public RunEffect {
 public:
  TimedModifier timed;
  bool unique = false;

  void Trigger() override;

  static const engine::FieldTable<TimedRecordEffect> fields;
};

}  // namespace game
