/*
 * Keeps a run's stat modifier records and its event-driven effects in one current registry, which
 * the static functions reach through Current() and without which most of them do nothing. Records
 * that match in everything but their values are merged, and a per-key index lets GetModifiedStat
 * visit just the records of one key, under the condition facts pushed before the query. Effects
 * registered from items or weapons are triggered by NotifyModifierOwners, and their removals are
 * queued until the outermost notification ends. The record and timer counts are static and
 * separate from the registry, so replacing the registry does not reset them.
 */
#include "src/run/run_modifiers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/debug.h"
#include "engine/render/volume.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/other_tables.h"
#include "src/run/revive_effect.h"

namespace game {

namespace {

// A function-local static is built on first use. It owns the registry, while
// GameState::run_modifier_records is the plain pointer that the rest of the code reads.
std::unique_ptr<RunModifiers>& OwnedRegistry() {
  static std::unique_ptr<RunModifiers> registry;
  return registry;
}

constexpr int kImmediate = static_cast<int>(RunEvent::Immediate);

// Equality is exact, with no tolerance. A NaN value or an unknown comparison code gives false, so
// the record that asked does not apply.
bool Compare(float value, int comparison, float threshold) {
  switch (comparison) {
    case static_cast<int>(ConditionComparison::Equal): return value == threshold;
    case static_cast<int>(ConditionComparison::Less): return value < threshold;
    case static_cast<int>(ConditionComparison::Greater): return value > threshold;
    case static_cast<int>(ConditionComparison::GreaterOrEqual): return value >= threshold;
    case static_cast<int>(ConditionComparison::LessOrEqual): return value <= threshold;
    default: return false;
  }
}

// The multiplier of one record under the pushed facts: 0 when it does not apply, the step count for
// a scaled record, 1 otherwise.
float RecordMultiplier(const ModifierRecord& r) {
  // Only facts whose id equals the record's condition id are looked at, so a record that scales
  // without a condition reads facts pushed with id 0. One failing comparison among those facts
  // cancels the record, whatever the others say.
  if (r.condition_id == 0 && r.scale_condition_id == 0) return 1.0f;
  bool condition_seen = false;
  bool scaled = false;
  double steps = 0.0;
  for (int f = 0; f < RunModifiers::fact_count; ++f) {
    const ConditionFact& fact = RunModifiers::facts[static_cast<std::size_t>(f)];
    if (fact.fact_id != r.condition_id) continue;
    if (r.condition_id != 0) {
      if (!Compare(fact.value, r.comparison, r.threshold)) return 0.0f;
      condition_seen = true;
    }
    if (fact.scale_id != 0 && fact.scale_id == r.scale_condition_id) {
      scaled = true;
      if (r.scale_factor != 0.0f) {
        // The quotient is taken in the fields' own float type: 0.7 / 0.1 is 7 steps, as authored.
        // A non-finite quotient (NaN or infinite inputs) adds no steps rather than poisoning the stat.
        const float q = fact.scale_value / r.scale_factor;
        // Steps are whole and truncated toward zero: a scale value of 35 with a factor of 10 gives
        // 3 steps, so a record worth 5 percent contributes 15.
        if (std::isfinite(q)) steps += std::trunc(q);
      }
      // The cap applies to the running total after each fact, not to one fact's share; a max_steps
      // of 0 or less means no cap.
      if (fact.max_steps > 0 && steps > fact.max_steps) steps = fact.max_steps;
    }
  }
  // A condition that no pushed fact mentions counts as not met, and a scaled record without a
  // matching scale fact contributes nothing rather than its plain value.
  if (r.condition_id != 0 && !condition_seen) return 0.0f;
  if (r.scale_condition_id != 0) return scaled ? static_cast<float>(steps) : 0.0f;
  return 1.0f;
}

}  // namespace

// Both stores are created at full size and never searched beyond record_count or timed_count;
// slots past those counts hold leftovers or defaults.
RunModifiers::RunModifiers()
    : records(kMaxRecords), timed_modifiers(kMaxTimedModifiers) {
  owners.reserve(kOwnerCapacity);
  owned_copies_.reserve(kOwnerCapacity);
  pending_removals.reserve(kPendingCapacity);
}

RunModifiers::~RunModifiers() {
  // The check matters when a run replaces another: CreateForRun has already pointed the global at
  // the new registry when the old one is destroyed, and that pointer must survive.
  if (GameState::run_modifier_records == this) GameState::run_modifier_records = nullptr;
}

RunModifiers& RunModifiers::CreateForRun() {
  auto& owned = OwnedRegistry();
  auto fresh = std::make_unique<RunModifiers>();
  // Published before the old registry is freed, so Current() never refers to a destroyed object
  // during the swap.
  GameState::run_modifier_records = fresh.get();
  owned = std::move(fresh);  // frees the previous run's registry and the copies it made
  return *owned;
}

// The destructor clears the global pointer, so Current() returns null afterwards. The static
// counters keep their values until ResetRunCounters.
void RunModifiers::DestroyCurrent() { OwnedRegistry().reset(); }

RunModifiers* RunModifiers::Current() { return GameState::run_modifier_records; }

void RunModifiers::ResetStatics() {
  DestroyCurrent();
  ResetRunCounters();
  facts = {};
  fact_count = 0;
  host = nullptr;
}

// Zeroing record_count is enough to forget the records: the next PositionsOfKey sees that the
// count differs from indexed_count_ and rebuilds its lists.
void RunModifiers::ResetRunCounters() {
  record_count = 0;
  timed_count = 0;
  growth_timer = 0.0f;
  key_multipliers.fill(1.0f);
}

// ---------------------------------------------------------------------------------------------
// Key index

void RunModifiers::RebuildKeyIndex() {
  // Walking the positions upwards leaves each key's list ascending, the order that FindMatching,
  // AddFlatToFirst and FindActiveModifier rely on to pick the earliest stored record.
  for (KeyPositions& positions : key_positions_) positions.clear();
  const int count = std::clamp(record_count, 0, kMaxRecords);
  for (int i = 0; i < count; ++i) {
    const int key = records[static_cast<std::size_t>(i)].stat_key;
    if (IsValidModifierKey(key)) key_positions_[static_cast<std::size_t>(key)].push_back(i);
  }
  indexed_count_ = count;
}

const engine::detail::ObjectVector<int>& RunModifiers::PositionsOfKey(int key) {
  static const KeyPositions kNone;
  // Only a changed count is detected. Code that replaces a stored record's key while the count
  // stays the same has to update the lists itself, as RemoveModifier does.
  if (indexed_count_ != std::clamp(record_count, 0, kMaxRecords)) RebuildKeyIndex();
  return IsValidModifierKey(key) ? key_positions_[static_cast<std::size_t>(key)] : kNone;
}

int RunModifiers::FindMatching(const ModifierRecord& record) {
  for (int i : PositionsOfKey(record.stat_key)) {
    if (RecordsMatch(records[static_cast<std::size_t>(i)], record)) return i;
  }
  return -1;
}

// The identity of a record is everything except its flat and percent values. Floats are compared
// exactly, so thresholds of 0.5 and 0.51 make two separate records.
bool RunModifiers::RecordsMatch(const ModifierRecord& a, const ModifierRecord& b) {
  return a.stat_key == b.stat_key && a.condition_id == b.condition_id && a.comparison == b.comparison &&
         a.threshold == b.threshold && a.sub_key == b.sub_key && a.scale_condition_id == b.scale_condition_id &&
         a.scale_factor == b.scale_factor;
}

bool RunModifiers::IsAmplifiableKey(int key) {
  switch (key) {
    case 2: case 3: case 10: case 12: case 13: case 14: case 23: case 37: case 39:
    case 43: case 45: case 63: case 65: case 70: case 73: case 86: case 87: case 97:
      return true;
    default:
      return false;
  }
}

// Scales both values by the key's multiplier: with a multiplier of 1.5, a 10 percent record
// becomes 15. A key outside the valid range is returned unscaled, which keeps the array access in
// bounds.
ModifierRecord RunModifiers::NormalizeRecord(const ModifierRecord& record) {
  ModifierRecord out = record;
  if (!IsValidModifierKey(record.stat_key)) return out;
  const float m = key_multipliers[static_cast<std::size_t>(record.stat_key)];
  out.flat_value *= m;
  out.percent_value *= m;
  return out;
}

// ---------------------------------------------------------------------------------------------
// Records

void RunModifiers::AddModifier(const ModifierRecord& record) {
  RunModifiers* reg = Current();
  if (reg == nullptr) return;
  if (!IsValidModifierKey(record.stat_key)) {
    engine::Debug::LogError("run modifiers: stat key " + std::to_string(record.stat_key) + " is outside 0..202");
    return;
  }
  const ModifierRecord n = NormalizeRecord(record);
  // Merging comes before the capacity check, so a record that matches a stored one is still
  // accepted when the table is full. A merge that sums to 0 leaves the record in place.
  if (const int i = reg->FindMatching(n); i >= 0) {
    ModifierRecord& stored = reg->records[static_cast<std::size_t>(i)];
    stored.percent_value += n.percent_value;
    stored.flat_value += n.flat_value;
    return;
  }
  const int count = std::clamp(record_count, 0, kMaxRecords);
  if (count >= kMaxRecords) {
    engine::Debug::LogError("run modifiers: " + std::to_string(kMaxRecords) +
                            " records are in use; a record of key " + std::to_string(record.stat_key) + " was refused");
    return;
  }
  reg->records[static_cast<std::size_t>(count)] = n;
  record_count = count + 1;
  // The new position is the highest in use, so appending keeps the key's list ascending.
  reg->key_positions_[static_cast<std::size_t>(n.stat_key)].push_back(count);
  reg->indexed_count_ = count + 1;
  if (n.stat_key == static_cast<int>(ModifierKey::PlayerVisual) && host != nullptr) host->ShowPlayerVisual126();
}

// Subtracts the record's scaled values from its stored match. Because the scaling is done again
// here, the subtraction cancels the earlier addition exactly only if the key's multiplier is the
// same as it was then.
void RunModifiers::RemoveModifier(const ModifierRecord& record, bool remove_entirely) {
  RunModifiers* reg = Current();
  if (reg == nullptr || record.stat_key == 0) return;
  const ModifierRecord n = NormalizeRecord(record);
  const int i = reg->FindMatching(n);
  if (i < 0) return;
  ModifierRecord& stored = reg->records[static_cast<std::size_t>(i)];
  stored.percent_value -= n.percent_value;
  stored.flat_value -= n.flat_value;
  // Grants from several sources share one record: two of 10 percent store 20, and removing one
  // leaves 10. The slot is freed when both sums reach exactly 0, or at once with remove_entirely.
  if (!remove_entirely && (stored.percent_value != 0.0f || stored.flat_value != 0.0f)) return;
  const int last = std::clamp(record_count, 0, kMaxRecords) - 1;
  KeyPositions& removed = reg->key_positions_[static_cast<std::size_t>(stored.stat_key)];
  // The find cannot miss, since i came from this same list. Erasing first also matters when the
  // removed and the last record share a key: for positions {1, 4, 7} and i = 1, the list becomes
  // {4, 7}, then {4, 1}, then {1, 4}.
  removed.erase(std::find(removed.begin(), removed.end(), i));
  if (i != last) {
    // The last record moves into the gap: its position is the highest of its key's list and
    // drops to i, so it walks down to keep the list ascending.
    KeyPositions& moved = reg->key_positions_[static_cast<std::size_t>(reg->records[static_cast<std::size_t>(last)].stat_key)];
    std::size_t k = moved.size() - 1;
    moved[k] = i;
    while (k > 0 && moved[k - 1] > i) {
      std::swap(moved[k - 1], moved[k]);
      --k;
    }
  }
  std::swap(stored, reg->records[static_cast<std::size_t>(last)]);
  record_count = last;
  // Lowered together with record_count; otherwise the next lookup would take the index for stale
  // and rebuild all of it.
  reg->indexed_count_ = last;
}

void RunModifiers::AddTimedModifier(TimedModifier timed) {
  RunModifiers* reg = Current();
  if (reg == nullptr) return;
  const int count = std::clamp(timed_count, 0, kMaxTimedModifiers);
  // Checked before the record is added, so a refused timed modifier cannot leave behind a record
  // that nothing would expire.
  if (count >= kMaxTimedModifiers) {
    engine::Debug::LogError("run modifiers: " + std::to_string(kMaxTimedModifiers) +
                            " timed modifiers are in use; a timed record of key " +
                            std::to_string(timed.record.stat_key) + " was refused");
    return;
  }
  // The icon is stored with the entry because later ticks use it as the gauge key. An icon of 0,
  // also the result without a host, means the entry has no gauge.
  timed.hud_icon = host ? host->GetGaugeIconIndex(timed.record.stat_key, timed.record.percent_value) : 0;
  reg->timed_modifiers[static_cast<std::size_t>(count)] = timed;
  AddModifier(timed.record);
  timed_count = count + 1;
  if (timed.hud_icon != 0 && host != nullptr) host->SetGauge(timed.hud_icon, timed.hud_icon, 6, timed.duration, timed.duration);
}

void RunModifiers::TickTimedModifiers(float frame_time) {
  RunModifiers* reg = Current();
  if (reg == nullptr) return;
  for (int i = 0; i < std::clamp(timed_count, 0, kMaxTimedModifiers); ++i) {
    TimedModifier& t = reg->timed_modifiers[static_cast<std::size_t>(i)];
    t.elapsed += frame_time;
    if (t.hud_icon != 0 && host != nullptr) host->SetGaugeTimed(t.hud_icon, t.elapsed, t.hud_icon, 6);
    // The test is strict, so an entry whose elapsed time equals its duration lasts until a later
    // tick.
    if (t.elapsed > t.duration) {
      t.elapsed -= t.duration;
      if (t.hud_icon != 0 && host != nullptr) host->HideGauge(t.hud_icon);
      const ModifierRecord expired = t.record;
      // Only this entry's share is subtracted. If a timed 20 percent was merged with a lasting 10
      // percent, the 10 stays stored.
      RemoveModifier(expired, false);
      const int last = timed_count - 1;
      reg->timed_modifiers[static_cast<std::size_t>(i)] = reg->timed_modifiers[static_cast<std::size_t>(last)];
      timed_count = last;
    }
  }
}

// Overwrites the values of the matching record instead of adding to them. The given numbers are
// stored without the key multiplier, and a record set to 0 keeps its slot.
void RunModifiers::ApplyRecordScale(float flat, int percent, const ModifierRecord& record) {
  RunModifiers* reg = Current();
  if (reg == nullptr) return;
  if (const int i = reg->FindMatching(record); i >= 0) {
    ModifierRecord& stored = reg->records[static_cast<std::size_t>(i)];
    stored.flat_value = flat;
    stored.percent_value = static_cast<float>(percent);
  }
}

// Like ApplyRecordScale it skips the key multiplier and never frees a slot, but the deltas add to
// what is stored. Without a match nothing happens; no record is created.
void RunModifiers::AdjustModifier(float flat_delta, float percent_delta, const ModifierRecord& record) {
  RunModifiers* reg = Current();
  if (reg == nullptr) return;
  if (const int i = reg->FindMatching(record); i >= 0) {
    ModifierRecord& stored = reg->records[static_cast<std::size_t>(i)];
    stored.flat_value += flat_delta;
    stored.percent_value += percent_delta;
  }
}

void RunModifiers::AddFlatToFirst(float amount, int key) {
  RunModifiers* reg = Current();
  if (reg == nullptr) return;
  const KeyPositions& positions = reg->PositionsOfKey(key);
  // The front is the lowest position of the key; its conditions are not considered.
  if (!positions.empty()) reg->records[static_cast<std::size_t>(positions.front())].flat_value += amount;
}

void RunModifiers::SetKeyMultiplier(int key, float factor) {
  if (!IsValidModifierKey(key)) {
    engine::Debug::LogError("run modifiers: no multiplier for stat key " + std::to_string(key));
    return;
  }
  // Affects records added or removed from now on. Values already stored are not rescaled.
  key_multipliers[static_cast<std::size_t>(key)] = factor;
}

// ---------------------------------------------------------------------------------------------
// Effects

void RunModifiers::RegisterOwner(RunEffect* effect) {
  RunModifiers* reg = Current();
  if (reg == nullptr || effect == nullptr) return;
  // Runs on the effect passed in, before any cloning and also for immediate effects. An immediate
  // effect then triggers once and is not stored, so it never appears in owners.
  effect->OnRegistered();
  if (effect->event_id == kImmediate) {
    effect->Trigger();
    return;
  }
  RunEffect* copy = effect->Clone();
  // CreateCopy may return the effect itself, in which case the registry stores it without owning
  // it and it must outlive its registration. Taking ownership here would free it twice.
  if (copy != effect) reg->owned_copies_.emplace_back(copy);
  reg->owners.push_back(copy);
}

void RunModifiers::RemoveOwner(RunEffect* effect) {
  RunModifiers* reg = Current();
  if (reg == nullptr) return;
  auto it = std::find(reg->owners.begin(), reg->owners.end(), effect);
  // Only the first entry is erased, so an effect stored twice stays registered once. An owned copy
  // is not freed here but with the registry, which keeps it valid while its own Trigger is still
  // running.
  if (it != reg->owners.end()) reg->owners.erase(it);
}

// Both paths end a registration: with now set it ends here, otherwise it is queued for
// ProcessPendingRemovals. Immediate effects have no list entry, so ending them means Undo. During
// a notification, use the queue, because erasing would shift the owners being walked.
void RunModifiers::SetOwnerActive(RunEffect* effect, bool now) {
  RunModifiers* reg = Current();
  if (reg == nullptr || effect == nullptr) return;
  if (!now) {
    reg->pending_removals.push_back(effect);
    return;
  }
  if (effect->event_id == kImmediate) {
    effect->Undo();
  } else {
    RemoveOwner(effect);
  }
}

namespace {
// Whether a removal of this step has already queued the owner: it is on its way out.
bool QueuedForRemoval(const std::vector<RunEffect*>& queued, const RunEffect* e) {
  return std::find(queued.begin(), queued.end(), e) != queued.end();
}
}  // namespace

// Queues the stored counterpart of an authored effect and returns it, or null if none is left. The
// counterpart is the effect itself, a copy whose origin is its identity, or, for a nonzero weapon
// key, an owner of the same key and exact type. An immediate effect has no copy and is queued
// itself.
RunEffect* RunModifiers::RemoveOwnedCopy(RunEffect& original, int weapon_key) {
  RunModifiers* reg = Current();
  if (reg == nullptr) return nullptr;
  if (original.event_id == kImmediate) {
    SetOwnerActive(&original, false);
    return &original;
  }
  for (RunEffect* e : reg->owners) {
    // A stateless effect registered twice is stored twice, and each removal queues it once more;
    // a copy already queued belongs to an earlier removal.
    if (e == &original) {
      SetOwnerActive(e, false);
      return e;
    }
    const bool mine = e->origin == original.identity.value() ||
                      (weapon_key != 0 && e->weapon_key == weapon_key && typeid(*e) == typeid(original));
    if (mine && !QueuedForRemoval(reg->pending_removals, e)) {
      SetOwnerActive(e, false);
      return e;
    }
  }
  return nullptr;
}

void RunModifiers::ProcessPendingRemovals() {
  RunModifiers* reg = Current();
  // Undo may queue further removals; they are handled in this same step.
  for (std::size_t i = 0; reg != nullptr && i < reg->pending_removals.size(); ++i) {
    RunEffect* e = reg->pending_removals[i];
    if (e->event_id == kImmediate) {
      e->Undo();
    } else {
      RemoveOwner(e);
    }
    // Undo can replace or destroy the registry, so the pointer is read again before the next entry
    // is used.
    reg = Current();
  }
  if (reg != nullptr) reg->pending_removals.clear();
}

// Triggers the owners listening for the event. An owner that is already queued for removal still
// receives events until the queue is processed.
void RunModifiers::NotifyModifierOwners(int event_id) {
  RunModifiers* reg = Current();
  if (reg == nullptr) return;
  ++reg->notify_depth_;
  // By index: effects registered during the pass are appended and reached in the same pass.
  for (std::size_t i = 0; i < reg->owners.size(); ++i) {
    RunEffect* e = reg->owners[i];
    if (e->event_id == event_id && CheckGate(e->gate)) {
      e->Trigger();
      if (Current() != reg) return;  // an effect replaced the registry; its lists and copies are gone
    }
    // Extra events are delivered without the gate check; the gate guards only the main event. An
    // effect that lists the same id in both places runs twice.
    for (std::size_t k = 0; k < e->extra_event_ids.size(); ++k) {
      if (e->extra_event_ids[k] != event_id) continue;
      e->TriggerWithEvent(event_id);
      if (Current() != reg) return;
    }
  }
  // Removals wait for the outermost notification, so no pass sees its list shrink under it.
  if (--reg->notify_depth_ == 0) ProcessPendingRemovals();
}

void RunModifiers::AddRecordsAndOwners(const std::vector<ModifierRecord>* recs, const EffectList* effects) {
  if (recs != nullptr)
    for (const ModifierRecord& r : *recs) AddModifier(r);
  if (effects != nullptr)
    for (const auto& e : *effects) RegisterOwner(e.get());
}

// Record values are subtracted at once, while the effects are only queued and leave when
// ProcessPendingRemovals next runs.
void RunModifiers::RemoveRecordsAndOwners(const std::vector<ModifierRecord>* recs, const EffectList* effects) {
  if (recs != nullptr)
    for (const ModifierRecord& r : *recs) RemoveModifier(r, false);
  // The registry holds copies of most effects: the removal must reach the copy, not the authored one.
  if (effects != nullptr)
    for (const auto& e : *effects)
      if (e) RemoveOwnedCopy(*e, e->weapon_key);
}

RunEffect* RunModifiers::FindOwnerOfType(const std::type_info& type) {
  RunModifiers* reg = Current();
  if (reg == nullptr) return nullptr;
  // An owner queued for removal is on its way out: a weapon that looks for the shared effect in the
  // step that queued it (a level raised from the top row to the next) registers its own.
  for (RunEffect* e : reg->owners)
    if (typeid(*e) == type && !QueuedForRemoval(reg->pending_removals, e)) return e;
  return nullptr;
}

bool RunModifiers::CheckGate(int gate) {
  if (gate < 1 || gate > 3) return true;
  return host != nullptr && host->CheckPlayerGate(gate);
}

// Tells whether a revive of one of the given kinds is ready, meaning registered for the
// health-depleted event with its gate open. ChargeReviveEffect is not a ReviveEffect, so it is
// never counted here.
bool RunModifiers::HasGatedOwnerMatching(std::span<const int> kinds) {
  RunModifiers* reg = Current();
  if (reg == nullptr) return false;
  for (RunEffect* e : reg->owners) {
    if (e->event_id != static_cast<int>(RunEvent::PlayerHealthDepleted) || !CheckGate(e->gate)) continue;
    const auto* revive = dynamic_cast<const ReviveEffect*>(e);
    if (revive == nullptr) continue;
    if (std::find(kinds.begin(), kinds.end(), static_cast<int>(revive->kind)) != kinds.end()) return true;
  }
  return false;
}

// Runs the immediate effects and drops them from the list, keeping the others in order. Null
// entries are kept too and count in the returned size.
int RunModifiers::TriggerImmediateOwners(std::vector<RunEffect*>& effects) {
  std::vector<RunEffect*> kept;
  kept.reserve(effects.size());
  for (RunEffect* e : effects) {
    if (e != nullptr && e->event_id == kImmediate) {
      e->Trigger();
    } else {
      kept.push_back(e);
    }
  }
  effects = std::move(kept);
  return static_cast<int>(effects.size());
}

// ---------------------------------------------------------------------------------------------
// Queries

void RunModifiers::PushCondition(int fact_id, float value, int scale_id, float scale_value, int max_steps) {
  // Facts pile up until a query consumes them, so push them directly before the query they are
  // meant for.
  if (fact_count >= kMaxFacts || fact_count < 0) {
    engine::Debug::LogError("run modifiers: " + std::to_string(kMaxFacts) + " condition facts are pushed; fact " +
                            std::to_string(fact_id) + " was refused");
    return;
  }
  facts[static_cast<std::size_t>(fact_count++)] = ConditionFact{fact_id, value, scale_id, scale_value, max_steps};
}

float RunModifiers::GetModifiedStat(float base, int key, bool mode) {
  float flat_sum = 0.0f;
  float percent_sum = 0.0f;
  if (RunModifiers* reg = Current()) {
    const ModifierRecord* recs = reg->records.data();
    for (int i : reg->PositionsOfKey(key)) {
      const ModifierRecord& r = recs[i];
      const float m = RecordMultiplier(r);
      flat_sum += m * r.flat_value;
      percent_sum += m * r.percent_value;
    }
  }
  // Cleared even when there is no registry or no record, so that facts cannot leak into the next
  // stat's query.
  fact_count = 0;
  const float factor = 1.0f + percent_sum * 0.01f;
  // The mode decides whether flat bonuses are scaled by the percentages. For base 100, flat 10 and
  // percent 20, true gives 110 * 1.2 = 132 and false gives 120 + 10 = 130.
  return mode ? (base + flat_sum) * factor : base * factor + flat_sum;
}

// Returns a copy of the earliest active record of the key; a stat_key of 0 in the result means
// none. Like GetModifiedStat, it consumes the pushed facts.
ModifierRecord RunModifiers::FindActiveModifier(int key) {
  ModifierRecord found;
  if (RunModifiers* reg = Current()) {
    for (int i : reg->PositionsOfKey(key)) {
      if (found.stat_key != 0) break;
      const ModifierRecord& r = reg->records[static_cast<std::size_t>(i)];
      bool active = r.condition_id == 0;
      for (int f = 0; f < fact_count && !active; ++f) {
        const ConditionFact& fact = facts[static_cast<std::size_t>(f)];
        // A condition is met here by equality with the threshold; the record's comparison code and
        // scaling are not used.
        active = fact.fact_id == r.condition_id && fact.value == r.threshold;
      }
      if (active) found = r;
    }
  }
  fact_count = 0;
  return found;
}

ModifierRecord RunModifiers::FindModifierRecord(const ModifierRecord& record) {
  RunModifiers* reg = Current();
  if (reg == nullptr || record.stat_key == 0) return {};
  const int i = reg->FindMatching(record);
  return i >= 0 ? reg->records[static_cast<std::size_t>(i)] : ModifierRecord{};
}

ModifierRecord RunModifiers::DoubleIfAmplified(const ModifierRecord& record) {
  float a = 1.0f;
  float b = 1.0f;
  // The lookup runs first for every key, so pushed facts are consumed even if the key cannot be
  // amplified. Only positive parts double: flat 5 with percent -10 becomes flat 10 with percent
  // -10.
  if (FindActiveModifier(static_cast<int>(ModifierKey::Amplify)).stat_key != 0 && IsAmplifiableKey(record.stat_key)) {
    if (record.flat_value > 0.0f) a = 2.0f;
    if (record.percent_value > 0.0f) b = 2.0f;
  }
  ModifierRecord out = record;
  out.flat_value *= a;
  out.percent_value *= b;
  return out;
}

namespace {

bool IsAbsoluteKey(int key, bool with_110) {
  switch (key) {
    case 2: case 12: case 14: case 39: case 42: case 63: case 70: case 73: case 116: case 117:
      return true;
    case 110:
      return with_110;
    default:
      return false;
  }
}

// Converts a record to the unit of the preview: 15 percent gives 0.15, a flat 3 on an absolute key
// gives 3, and a flat 3 on another key gives 0.03.
float PreviewContribution(const ModifierRecord& r, bool percent_only, bool with_110) {
  if (percent_only || r.stat_key == static_cast<int>(ModifierKey::Damage)) return r.percent_value * 0.01f;
  if (IsAbsoluteKey(r.stat_key, with_110)) return r.flat_value;
  return r.flat_value * 0.01f;
}

}  // namespace

// Sums what the selected items, constellations and stat upgrades would contribute, read from their
// tables rather than from the registry, so it also works with no run in progress.
float RunModifiers::PreviewModifierSum(const ModifierRecord& record, bool percent_only) {
  float sum = 0.0f;
  auto add_matching = [&](const std::vector<ModifierRecord>& list, bool with_110, int times) {
    for (const ModifierRecord& r : list)
      if (RecordsMatch(r, record)) sum += static_cast<float>(times) * PreviewContribution(r, percent_only, with_110);
  };
  // a: the character items chosen for the run (an id without a table entry adds nothing). Rows are
  // read in place: the HUD asks for these sums every frame, and a copy of a row allocates.
  if (const CharacterItemDataTable* items = GameState::character_item_table.get()) {
    for (CharacterItemId id : GameState::selected_items)
      if (const CharacterItemData* row = items->map.live_map().Get(id)) add_matching(row->run_modifiers, false, 1);
  }
  // b: the constellations in force.
  if (const ConstellationTable* table = GameState::constellation_table.get()) {
    for (std::size_t c = 0; c < GameState::constellations_active.size(); ++c) {
      if (!GameState::constellations_active[c]) continue;
      if (const Constelation_Data* row = table->map.live_map().Get(ConstellationId{static_cast<int>(c)}))
        add_matching(row->modifiers, false, 1);
    }
  }
  if (!GameState::IsVariantB()) return sum;
  // d: the twelve stat upgrades, each counted by its profile level.
  if (GameState::stat_effect_table) {
    const std::vector<int>& levels = GameState::stats.item_levels;
    for (int i = 0; i < 12; ++i) {
      // Upgrades beyond the end of the level list count as level 0. A level multiplies the row's
      // share: level 3 of a 5 percent row adds 0.15.
      const int level = i < static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(i)] : 0;
      if (level <= 0) continue;
      const ModifierRecord r = GameState::stat_effect_table->Get(StatEffectId{i});
      if (RecordsMatch(r, record)) sum += static_cast<float>(level) * PreviewContribution(r, percent_only, true);
    }
  }
  return sum;
}

// ---------------------------------------------------------------------------------------------
// Effect-profile entries

int RunModifiers::FindEntryIndexByName(const engine::Object* list, std::string_view name) {
  const auto* data = dynamic_cast<const engine::RendererData*>(list);
  if (data == nullptr) return 0;
  for (std::size_t i = 0; i < data->features.size(); ++i) {
    const auto& f = data->features[i];
    if (f && f->name() == name) return static_cast<int>(i);
  }
  return 0;
}

void RunModifiers::SetEntryFlagsByList(bool on, std::string_view name) {
  engine::Object* list = GameState::modifier_entry_list.get();
  const int p = FindEntryIndexByName(list, name);
  // Entry 0 is therefore never switched. A positive index also proves that the list is
  // RendererData and the entry is not null, so neither is checked again below.
  if (p <= 0) return;
  auto* data = dynamic_cast<engine::RendererData*>(list);
  data->features[static_cast<std::size_t>(p)]->SetActive(on);
}

void RunModifiers::SetCurrentEntryFlags(bool on) { SetEntryFlagsByList(on, GameState::current_entry_name); }

}  // namespace game
