#pragma once
// A small growable list of weapon entries (id, weapon object, upgrade options), used by the weapon
// shuffler for its reserve pools. Lookups that miss answer with the none entry (id 79).
#include <vector>

#include "src/weapons/weapon_model_pool.h"

namespace game {

class WeaponDataList {
 public:
  static constexpr int kInitialLength = 6;
  static constexpr int kNoneId = 79;

  std::vector<Weapon_Data> items = std::vector<Weapon_Data>(kInitialLength);
  int count = 0;

  // {79, no weapon, no options}.
  static Weapon_Data None();

  // Grows the storage by one entry when it is full.
  void Add(const Weapon_Data& entry);
  // The entry at the index, or the none entry outside 0..count-1.
  Weapon_Data Get(int index) const;
  // The entry at the index; outside 0..count-1 throws std::out_of_range.
  const Weapon_Data& GetChecked(int index) const;
  // The first entry with the id, or the none entry.
  Weapon_Data FindById(int id) const;
  // Index of the first equal entry, or -1.
  int IndexOf(const Weapon_Data& entry) const;
  // Removes the first equal entry, moving the later ones down; false when absent.
  bool Remove(const Weapon_Data& entry);
  bool RemoveById(int id);
  int Count() const { return count; }
};

}  // namespace game
