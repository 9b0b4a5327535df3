#pragma once
// The registry of the game's content unlocks: definitions from the unlock data asset, condition
// groups of still-locked ids, progress, granting (variant B only) and the unlock list entries.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/scriptable_object.h"
#include "src/core/ids.h"

namespace game {

class UnlockEntryWidget;

// What an unlock grants and how it is shown.
struct UnlockRequirement {
  int category = 0;  // 1 weapon, 2 constellation, 3 run item, 4 character, 5 stage, 6 character kind
  int weapon_id = 0;
  int constellation_id = 0;
  int reserved = 0;
  int character_index = 0;  // CharacterId a category-4 unlock makes available
  int stage_id = 0;
  int character_kind = 0;
  static const engine::FieldTable<UnlockRequirement> fields;
};

struct UnlockDefinition {
  std::optional<std::string> key;  // absent: an empty slot
  std::string name_key;
  std::string description_key;  // formatted with the threshold
  int condition = 0;            // condition type 1..81, also the index of its group
  int id = 0;
  int threshold = 0;
  UnlockRequirement requirement;
  static const engine::FieldTable<UnlockDefinition> fields;
};

// The unlock data asset: one definition per id, in any order.
class UnlockData : public engine::ScriptableObject {
 public:
  std::vector<UnlockDefinition> definitions;
  // Content faults: ids outside 1..120, duplicates, missing ids, conditions outside 0..81.
  std::vector<std::string> Validate() const;
  static const engine::FieldTable<UnlockData> fields;
};

class UnlockRegistry {
 public:
  static constexpr int kGroupCount = 82;
  static constexpr int kNeverGroupedId = 37;

  // Builds the definitions (once) from GameState.unlock_data, then the groups if absent.
  static void InitDefinitions();
  // Drops the groups so that the next build follows the newly loaded profile.
  static void ClearGroups();
  // Drops definitions and groups (tests and a new unlock data asset).
  static void Reset();
  static bool GroupsBuilt();
  // The still-locked ids of group g; empty when the group has no list.
  static std::vector<UnlockId> GetGroup(int g);

  // Re-checks every id of group g; nothing while the groups are not built.
  static void CheckGroup(int g);
  // Grants each id of the list whose progress reaches its threshold.
  static void CheckList(const std::vector<UnlockId>* list);
  // Re-checks the kill group of the enemy kind.
  static void CheckUnlocksForEvent(EnemyKind kind);
  // Grants every id of group g; returns the number of ids left in it.
  static int UnlockGroup(int g);
  // Grants the id (variant B only); true when it was granted now.
  static bool Unlock(UnlockId id, bool add_to_new = true);
  // The category-4 character effect alone; no flag, no save.
  static void ApplyUnlockEffect(UnlockId id);

  static bool IsUnlocked(UnlockId id);
  static bool IsAlwaysUnlocked(UnlockId id);
  static bool IsNewUnlock(UnlockId id);
  // Removes the first occurrence from the popup list; true if one was removed.
  static bool MarkUnlockSeen(UnlockId id);
  static UnlockId GetLastNewUnlock();
  static std::vector<UnlockId> GetNewUnlocks();
  // Popup ids newest first, then every locked id at least min_fraction of the way, in group order.
  static std::vector<UnlockId> GetNewUnlocksNewestFirst(float min_fraction);

  static int GetProgress(UnlockId id);
  // Progress / threshold; a threshold of 0 or less counts as reached (1).
  static float GetProgressFraction(UnlockId id);
  static UnlockDefinition GetDefinition(UnlockId id);
  static std::string GetKey(UnlockId id);
  static std::string GetNameKey(UnlockId id);
  static std::string GetDescriptionKey(UnlockId id);
  static int GetThreshold(UnlockId id);
  static int GetConditionType(UnlockId id);
  static UnlockRequirement GetRequirement(UnlockId id);
  static std::string GetCategoryLabel(int category);
  static std::string GetCategoryLabelAlt(int category);

  static int CountUnlockableIds();
  static int CountUnlocked();
  // Reports every granted id to the platform service.
  static void PushUnlocksToPlatform();
  static void Relock(UnlockId id);
  static void RelockAll();
  // Fills one list entry: texts, category icon and caption, progress.
  static void FillUnlockEntry(UnlockId id, UnlockEntryWidget& widget);
  // The run on opening the unlock list: builds, re-checks the level and stage groups, reports.
  static void OnUnlockListOpened();
};

}  // namespace game
