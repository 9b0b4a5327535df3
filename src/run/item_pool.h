#pragma once
// The run items a player holds in one run, with the rules that decide whether an item may be
// offered now and the weighted roll that picks one. One pool per run, held by the player and
// carried from stage to stage of the run.
#include <array>
#include <span>
#include <vector>

namespace game {

struct RunItemData;

// One distinct run item obtained this run.
struct OwnedItemEntry {
  int item_id = 0;  // a run-item id
  int count = 0;    // copies obtained, at least 1 while the entry exists
  int state = 0;    // 4 after every acquisition, lowered at every shop opening; above 0 = recent
};

class ItemPool {
 public:
  static constexpr int kRarityCount = 6;
  static constexpr int kTopRarity = 5;
  static constexpr int kItemIdCount = 135;  // run-item ids 0..134
  static constexpr int kRecentState = 4;

  ItemPool();

  std::vector<OwnedItemEntry> owned;     // in order of first acquisition
  std::vector<int> blocked_stat_groups;  // rebuilt by every roll
  std::vector<int> progress_locked;      // items gated by progression nodes above the character's level
  std::array<int, kRarityCount> owned_per_rarity{};
  std::array<std::vector<int>, kRarityCount> candidates;  // per rarity, rebuilt by every roll
  std::array<bool, kRarityCount> rarity_seen{};

  // --- Owned items ---
  // Fills progress_locked from the progression tracks of character data 0..5; once per run.
  void CountFromProgressRow();
  // One acquisition: count, recent state, rarity counts and the collection and rarity unlocks.
  void AddOwnedItem(int id);
  // Undoes one acquisition of the first entry with the id; returns the item's rarity. The rarity
  // count is lowered only when an entry was found.
  int RemoveOwnedItem(int id);
  // Lowers every recent entry's state by one (each shop opening).
  void ResetEntryStates();
  bool FindIdIndex(int id, int& index) const;
  // False when the first entry with the id holds `limit` copies or more; an unowned item passes.
  bool IsBelowOwnedLimit(int id, int limit) const;
  bool IsRecent(int id) const;
  // Entries (not copies) whose item has category 1.
  int CountOwned() const;
  bool IsProgressLocked(int id) const;

  // --- Eligibility rules, in the order a roll applies them ---
  // Rules 1 and 2: the kind rule of a pickup or shop roll, then the shop's exclusions.
  bool PassesKindRule(const RunItemData& record, bool extra_chance, bool pickup, int id, const std::vector<int>* allowed,
                      bool special_active) const;
  // Rule 5: the item's variant-A achievement or variant-B unlock.
  bool IsUnlockedForVariant(int id) const;
  // Rule 6: a key-34 record while group 1 is blocked, a key-14 record while group 2 is.
  bool IsBlockedByStatGroup(int id, const std::vector<int>& groups) const;
  // Rule 7: a positive record of a stat (37, 38, 39, 43) that has reached its cap.
  bool IsBelowStatCaps(int id) const;
  // Rule 8: key-61 or key-62 records need the stage's permission.
  bool IsBlockedBySpawnRows(int id) const;
  // Rule 10: the special rules by id, and at most two category-1 items among those chosen.
  bool PassesSpecialRule(int id, const std::vector<int>* chosen) const;
  // Every rule in order; on success the id joins candidates[rarity].
  bool IsEligible(int id, const RunItemData& record, bool pickup, bool extra_chance, bool special_active,
                  const std::vector<int>* allowed, const std::vector<int>* chosen) const;

  // --- Rolls ---
  // The rarity weights 0..4 of a level (table A or B by variant; all 0.2 under kModEvenRarity);
  // first_three_only renormalises 0..2 and zeroes 3 and 4. A negative level writes nothing. The
  // list holds at least 5 weights (callers keep them on the stack: a roll allocates nothing).
  static void SetRarityWeights(std::span<float> weights, int level, bool first_three_only);
  // One run-item id: the rarity by weights, the bonus, the top-rarity chance (shop) or lift
  // (pickup), then a pick among the eligible items, downwards then upwards; with nothing to pick a
  // fixed fall-back id, which may be one the shop then refuses.
  int RollItem(const std::vector<int>* chosen, bool pickup, const std::vector<int>* allowed, int rarity_bonus,
               bool force_top);

  // The weight rows, level 0 first, of variant A (16 rows) and B (36 rows).
  static const std::array<std::array<float, 5>, 16>& WeightTableA();
  static const std::array<std::array<float, 5>, 36>& WeightTableB();
  // The id every roll gives in a run of game-mode kind 6.
  static constexpr int kModeSixItem = 62;
};

}  // namespace game
