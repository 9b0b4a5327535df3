#pragma once
// The collection book: which of the 372 entries the player has discovered, and the mapping of
// weapons, run items, enemy kinds and constellations to their entries.
#include <string>

#include "src/core/ids.h"

namespace game {

class CollectionBook {
 public:
  // The id that maps to no entry.
  static constexpr int kNoEntry = 0;

  // Discovers an entry: count, collection achievements (variant A), analytics, unlock re-check.
  // The no-entry id and ids outside the book do nothing.
  static void Discover(CollectionEntryId entry);
  static bool IsDiscovered(CollectionEntryId entry);
  static CollectionEntryId EntryIndexOfWeapon(WeaponId weapon);
  static CollectionEntryId EntryIndexOfItem(RunItemId item);
  static CollectionEntryId EntryIndexOfEnemyKind(EnemyKind kind);
  static CollectionEntryId EntryIndexOfConstellation(ConstellationId constellation);
  // The member name sent to the analytics sink.
  static std::string EntryName(CollectionEntryId entry);
};

}  // namespace game
