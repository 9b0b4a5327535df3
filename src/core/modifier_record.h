#pragma once
// The run's stat modifier record: a stat key with a flat and a percent amount, an optional
// condition and an optional scale. Authored in the data tables, combined by the run modifiers.
#include "engine/core/field_table.h"

namespace game {

// Comparison codes of ModifierRecord.comparison; the condition fact's value is the left operand.
enum class ConditionComparison : int { Equal = 0, Less = 1, Greater = 2, GreaterOrEqual = 3, LessOrEqual = 4 };

struct ModifierRecord {
  int stat_key = 0;  // the ModifierKey changed (0..202); 0 = no record
  float flat_value = 0.0f;
  float percent_value = 0.0f;  // percent points: 10 is +10 %
  int sub_key = 0;             // carried with the record; part of its identity
  int condition_id = 0;        // 0 = unconditional
  int comparison = 0;          // a ConditionComparison code
  float threshold = 0.0f;
  int scale_condition_id = 0;  // 0 = unscaled
  float scale_factor = 0.0f;   // each matching fact gives truncate(scale_value / scale_factor) steps

  ModifierRecord() = default;
  // Note the argument order: threshold comes before comparison.
  ModifierRecord(int stat_key_, float flat, float percent, int sub_key_ = 0, int condition = 0, float threshold_ = 0.0f,
                 int comparison_ = 0, int scale_condition = 0, float scale = 0.0f)
      : stat_key(stat_key_), flat_value(flat), percent_value(percent), sub_key(sub_key_), condition_id(condition),
        comparison(comparison_), threshold(threshold_), scale_condition_id(scale_condition), scale_factor(scale) {}

  bool operator==(const ModifierRecord&) const = default;

  static const engine::FieldTable<ModifierRecord> fields;
};
static_assert(sizeof(ModifierRecord) == 36, "records are nine 32-bit fields");

// A fact of the moment pushed before a stat query: it answers condition `fact_id` and may carry a
// scale for records whose scale_condition_id equals `scale_id`.
struct ConditionFact {
  int fact_id = 0;          // 0 = only carries a scale
  float value = 0.0f;       // left operand of the record's comparison
  int scale_id = 0;         // 0 = no scale
  float scale_value = 0.0f; // divided by the record's scale_factor to give whole steps
  int max_steps = 0;        // above 0: caps the record's accumulated steps after this fact's steps
};

// A record in force for `duration` seconds.
struct TimedModifier {
  ModifierRecord record;
  float duration = 0.0f;
  float elapsed = 0.0f;
  int hud_icon = 0;  // gauge icon shown for it, 0 = none; set when it is added

  TimedModifier() = default;
  TimedModifier(const ModifierRecord& record_, float duration_) : record(record_), duration(duration_) {}

  // Content sets the record and the duration.
  static const engine::FieldTable<TimedModifier> fields;
};

}  // namespace game
