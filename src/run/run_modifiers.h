#pragma once
// The run's stat store: modifier records, timed modifiers and registered run effects, with the stat
// queries under condition facts. One registry per run, published in GameState.run_modifier_records;
// every operation is static and works on that current registry.
#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/object_memory.h"
#include "engine/core/polymorphic.h"
#include "src/core/modifier_record.h"
#include "src/core/run_effect.h"
#include "src/run/modifier_key.h"
#include "src/run/run_modifier_host.h"

namespace game {

class SkillTreeNode;

class RunModifiers {
 public:
  static constexpr int kMaxRecords = 10000;
  static constexpr int kMaxTimedModifiers = 1000;
  static constexpr int kMaxFacts = 35;
  static constexpr int kOwnerCapacity = 1000;
  static constexpr int kPendingCapacity = 20;

  using EffectList = std::vector<engine::Polymorphic<RunEffect>>;

  // Creates the storage (zero records and timed modifiers, empty owner lists with their capacities).
  RunModifiers();
  ~RunModifiers();
  RunModifiers(const RunModifiers&) = delete;
  RunModifiers& operator=(const RunModifiers&) = delete;

  // A new registry for a run, owned by this class (the previous one is freed) and published in
  // GameState.run_modifier_records.
  static RunModifiers& CreateForRun();
  // Frees the registry made by CreateForRun and clears the published slot if it pointed to it.
  static void DestroyCurrent();
  // The published registry, or null outside a run.
  static RunModifiers* Current();
  // Counters, growth timer and key multipliers back to their run-start values (facts untouched).
  static void ResetRunCounters();
  // The store as a new process has it: no registry, no host, no records or facts counted and every
  // key multiplier at 1.
  static void ResetStatics();

  // --- Instance storage ---
  std::vector<RunEffect*> owners;            // registered effects, registration order
  std::vector<RunEffect*> pending_removals;  // removed at the end of the outermost notification
  std::vector<ModifierRecord> records;       // kMaxRecords entries; the first record_count are in use
  std::vector<TimedModifier> timed_modifiers;  // kMaxTimedModifiers entries; first timed_count in use

  // --- Process-wide state ---
  static inline int record_count = 0;
  static inline int timed_count = 0;
  static inline float growth_timer = 0.0f;  // advanced by the player's periodic growth of key 3
  static inline std::array<ConditionFact, kMaxFacts> facts{};
  static inline int fact_count = 0;
  static inline std::array<float, kModifierKeyCount> key_multipliers = [] {
    std::array<float, kModifierKeyCount> a{};
    a.fill(1.0f);
    return a;
  }();
  static inline RunModifierHost* host = nullptr;

  // --- Record identity and keys ---
  // Same key, sub-key, condition, comparison, threshold, scale id and scale factor; values ignored.
  static bool RecordsMatch(const ModifierRecord& a, const ModifierRecord& b);
  static bool IsAmplifiableKey(int key);
  // A copy with both values multiplied by the key's multiplier (1 for a key outside 0..202).
  static ModifierRecord NormalizeRecord(const ModifierRecord& record);

  // --- Records ---
  // Merges into the first matching record or stores a new one; refused (logged) when storage is full
  // or the key is outside 0..202.
  static void AddModifier(const ModifierRecord& record);
  // Subtracts from the first matching record; deletes it (swap with the last) when asked or when
  // both values reach 0.
  static void RemoveModifier(const ModifierRecord& record, bool remove_entirely);
  // Stores the timed modifier and adds its record; refused (logged) when 1000 are in use.
  static void AddTimedModifier(TimedModifier timed);
  // Ages the timed modifiers by the frame time and expires those past their duration.
  static void TickTimedModifiers(float frame_time);
  // Overwrites both values of the matching stored record (no multiplier).
  static void ApplyRecordScale(float flat, int percent, const ModifierRecord& record);
  // Adds the deltas to the matching stored record (no multiplier).
  static void AdjustModifier(float flat_delta, float percent_delta, const ModifierRecord& record);
  // Adds to flat_value of the first stored record of the key.
  static void AddFlatToFirst(float amount, int key);
  static void SetKeyMultiplier(int key, float factor);

  // --- Effects ---
  // OnRegistered; an event-2 effect is triggered and not stored; others store their CreateCopy
  // with the configuration of the effect passed in. Copies live as long as the registry.
  static void RegisterOwner(RunEffect* effect);
  // now: removes the effect at once (Undo for event-2 effects); otherwise queues the removal.
  static void SetOwnerActive(RunEffect* effect, bool now);
  // Queues the removal of what RegisterOwner stored for an effect: the effect itself when the
  // registry keeps it as it is (event-2 and stateless effects), else the first stored copy not yet
  // queued that was made from it or, for a nonzero weapon key, that is of its class and carries the
  // key. Returns what it queued; null when nothing is stored.
  static RunEffect* RemoveOwnedCopy(RunEffect& original, int weapon_key);
  // Delivers a run event to the registered effects, then processes the queued removals.
  static void NotifyModifierOwners(int event_id);
  static void NotifyModifierOwners(RunEvent event) { NotifyModifierOwners(static_cast<int>(event)); }
  // Adds every record, then registers every effect; either may be absent (null).
  static void AddRecordsAndOwners(const std::vector<ModifierRecord>* records, const EffectList* effects);
  // Removes every record (not entirely), then queues the removal of what each effect registered.
  static void RemoveRecordsAndOwners(const std::vector<ModifierRecord>* records, const EffectList* effects);
  // The first registered effect whose class is exactly T, or null.
  template <class T>
  static T* FindOwnerOfType() {
    return static_cast<T*>(FindOwnerOfType(typeid(T)));
  }
  static RunEffect* FindOwnerOfType(const std::type_info& type);
  // Gate 0 and unknown gates pass; 1-3 ask the player (false without one).
  static bool CheckGate(int gate);
  // Whether a registered revive (a ReviveEffect or a subclass) of one of the kinds is ready: its
  // event is the health-depleted one and its gate passes.
  static bool HasGatedOwnerMatching(std::span<const int> kinds);
  // Triggers and removes the event-2 effects of the list; returns the remaining length.
  static int TriggerImmediateOwners(std::vector<RunEffect*>& effects);

  // --- Queries (each empties the facts) ---
  // Appends a fact for the next query; refused (logged) when 35 are pushed.
  static void PushCondition(int fact_id, float value, int scale_id, float scale_value, int max_steps);
  // mode true: (base + flat) x (1 + percent / 100); false: base x (1 + percent / 100) + flat.
  static float GetModifiedStat(float base, int key, bool mode);
  static float GetModifiedStat(float base, ModifierKey key, bool mode) {
    return GetModifiedStat(base, static_cast<int>(key), mode);
  }
  // The first stored record of the key that is unconditional or whose condition fact has exactly
  // its threshold; an all-zero record when none.
  static ModifierRecord FindActiveModifier(int key);
  static ModifierRecord FindActiveModifier(ModifierKey key) { return FindActiveModifier(static_cast<int>(key)); }
  // The first stored record matching the given one, or an all-zero record. Leaves the facts.
  static ModifierRecord FindModifierRecord(const ModifierRecord& record);
  // While key 101 is in force, positive values of an amplifiable key count double.
  static ModifierRecord DoubleIfAmplified(const ModifierRecord& record);
  // Out of a run: what the profile's owned sources add for records matching the template.
  static float PreviewModifierSum(const ModifierRecord& record, bool percent_only);

  // --- Effect-profile entries ---
  // Sets the active flag of the named entry of GameState.modifier_entry_list (never entry 0).
  static void SetEntryFlagsByList(bool on, std::string_view name);
  // SetEntryFlagsByList(on, GameState.current_entry_name).
  static void SetCurrentEntryFlags(bool on);
  // Position of the first entry of that name in the list object; 0 when none.
  static int FindEntryIndexByName(const engine::Object* list, std::string_view name);

  // --- Run start set-up ---
  // The whole set-up of a new run's registry: the built-in records, prestige, the skill tree,
  // character items, the progression track, stat upgrades, equipment and constellations.
  static void InitRun(RunModifiers& registry, int constellation);
  // Key 3 all zero; key 73 flat 0.05 scaled by scale id 22 with factor 1.
  static void AddBuiltInModifiers();
  static void ApplyPrestige();
  static void ApplyCharacterItems();
  static void ApplyProgressTrack();
  static void ApplyStatUpgrades();
  // Equipment records, then each equipment effect registered like any other, so that a class with
  // run state gets a fresh copy and the authored object stays clean for later runs.
  static void ApplyInventoryItems(RunModifiers& registry);
  // The constellation rows of the run, in id order; recounts GameState.run_modifier_int.
  static void ApplyConstellations();
  // The run character's maximum-health multiplier v: when not 0, key 2's multiplier becomes -v.
  // Returns the value read (negated when applied).
  static float ApplyHealthInversion();
  // The n-th (from 0) record of the key in the array, or an all-zero record.
  static ModifierRecord FindRecordByKey(const std::vector<ModifierRecord>& records, int key, int n);
  // The n-th (from 0) effect of the list whose class is exactly `type`, or null.
  static RunEffect* FindEffectOfType(const EffectList* effects, const std::type_info& type, int n);

  // --- Skill trees ---
  // Run-start walk of the selected character's tree.
  static void ApplySkillTree(RunModifiers& registry);
  // Queues the node and, on its first visit, applies it once.
  static void EnqueueTreeNode(RunModifiers& registry, std::vector<SkillTreeNode*>& queue,
                              std::vector<SkillTreeNode*>& visited, SkillTreeNode* node);
  // Applies (add) or withdraws one node, max(minimum, its level) times.
  static void ApplyTreeNode(SkillTreeNode& node, bool add, int minimum);
  // The swap walk over a character's tree: applies or withdraws its branch and rebuilds the ability
  // list. A node reachable twice is walked once.
  static void BuildEffectChains(int character, bool add, bool skip_first_branch);

 private:
  static void RemoveOwner(RunEffect* effect);
  static void ProcessPendingRemovals();

  // --- Index of the records in use by stat key ---
  // Positions of each key's records, ascending, so every scan still meets the records in storage
  // order and sums come out bit for bit as a full scan would give them. Rebuilt whenever
  // record_count was changed from outside these operations.
  const engine::detail::ObjectVector<int>& PositionsOfKey(int key);
  void RebuildKeyIndex();
  // Storage position of the first record matching the given one, -1 when none.
  int FindMatching(const ModifierRecord& record);
  // On object memory: a key's first record mid-run (an item bought) takes storage freed objects gave
  // back instead of the heap.
  using KeyPositions = engine::detail::ObjectVector<int>;
  std::array<KeyPositions, kModifierKeyCount> key_positions_;
  int indexed_count_ = 0;

  std::vector<std::unique_ptr<RunEffect>> owned_copies_;  // the copies CreateCopy made for this run
  int notify_depth_ = 0;
};

}  // namespace game
