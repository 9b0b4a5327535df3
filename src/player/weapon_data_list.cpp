/*
 * Keeps the live entries packed at the front of `items`, with `count` marking where they end and
 * spare slots after that. Add fills the first spare slot, and Remove closes the gap so the others
 * keep their order. Searches cover the live entries and stop at the first match.
 */
#include "src/player/weapon_data_list.h"

#include <stdexcept>
#include <string>

namespace game {

Weapon_Data WeaponDataList::None() {
  Weapon_Data none;
  none.weapon_id = kNoneId;
  return none;
}

void WeaponDataList::Add(const Weapon_Data& entry) {
  if (count >= static_cast<int>(items.size())) items.resize(items.size() + 1);
  items[static_cast<size_t>(count)] = entry;
  ++count;
}

Weapon_Data WeaponDataList::Get(int index) const {
  if (index < 0 || index >= count) return None();
  return items[static_cast<size_t>(index)];
}

// The reference points into the vector: an Add that grows the storage leaves it dangling, and a
// Remove can put another entry behind it.
const Weapon_Data& WeaponDataList::GetChecked(int index) const {
  if (index < 0 || index >= count) {
    throw std::out_of_range("weapon data list: index " + std::to_string(index) + " of " + std::to_string(count));
  }
  return items[static_cast<size_t>(index)];
}

Weapon_Data WeaponDataList::FindById(int id) const {
  for (int i = 0; i < count; ++i) {
    if (items[static_cast<size_t>(i)].weapon_id == id) return items[static_cast<size_t>(i)];
  }
  return None();
}

int WeaponDataList::IndexOf(const Weapon_Data& entry) const {
  for (int i = 0; i < count; ++i) {
    if (items[static_cast<size_t>(i)] == entry) return i;
  }
  return -1;
}

bool WeaponDataList::Remove(const Weapon_Data& entry) {
  const int at = IndexOf(entry);
  if (at < 0) return false;
  for (int i = at; i + 1 < count; ++i) items[static_cast<size_t>(i)] = items[static_cast<size_t>(i + 1)];
  --count;
  // After the shift the old last slot still holds an entry; clearing it drops that copy's weapon
  // reference and options.
  items[static_cast<size_t>(count)] = Weapon_Data{};
  return true;
}

bool WeaponDataList::RemoveById(int id) { return Remove(FindById(id)); }

}  // namespace game
