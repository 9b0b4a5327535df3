// Weapon sets: the held weapons written into [group][slot] arrays and rebuilt from them, for the
// next stage of a run and for the effects that keep sets of their own.
#include <algorithm>

#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/player/player_controller.h"
#include "src/weapons/owned_item.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// Lets the four arrays differ in shape: a group or slot that an array lacks reads as the caller's
// fallback.
int At(const PlayerController::WeaponSetRows& rows, int g, int s, int fallback) {
  if (g < 0 || g >= static_cast<int>(rows.size())) return fallback;
  const auto& row = rows[static_cast<size_t>(g)];
  return s >= 0 && s < static_cast<int>(row.size()) ? row[static_cast<size_t>(s)] : fallback;
}

}  // namespace

// Rows only grow, and entries already present are kept. Without a current player the default
// capacities set the sizes.
void PlayerController::PrepareWeaponSet(WeaponSetRows& ids, WeaponSetRows& levels, WeaponSetRows& refreshes,
                                        WeaponSetRows& forms) {
  const PlayerController* player = PlayerController::Current();
  for (WeaponSetRows* rows : {&ids, &levels, &refreshes, &forms}) {
    if (static_cast<int>(rows->size()) < kGroupCount) rows->resize(kGroupCount);
    for (int g = 0; g < kGroupCount; ++g) {
      const int capacity =
          player != nullptr ? player->group_capacity[static_cast<size_t>(g)] : kDefaultGroupCapacity[static_cast<size_t>(g)];
      auto& row = (*rows)[static_cast<size_t>(g)];
      // New id entries are marked as no weapon, while levels, refreshes and forms use -1 for
      // "nothing stored".
      if (static_cast<int>(row.size()) < capacity) row.resize(static_cast<size_t>(capacity), rows == &ids ? kNoWeapon : -1);
    }
  }
}

// Empties the values but leaves the row lengths alone, so a prepared set stays prepared.
void PlayerController::ClearWeaponSet(WeaponSetRows& ids, WeaponSetRows& levels, WeaponSetRows& refreshes,
                                      WeaponSetRows& forms) {
  for (auto& row : ids) std::fill(row.begin(), row.end(), kNoWeapon);
  for (WeaponSetRows* rows : {&levels, &refreshes, &forms}) {
    for (auto& row : *rows) std::fill(row.begin(), row.end(), -1);
  }
}

// Writes only the slots that hold a weapon. Other entries keep their earlier values, so a set that
// is used again needs ClearWeaponSet first.
void PlayerController::SaveWeaponSet(WeaponSetRows& ids, WeaponSetRows& levels, WeaponSetRows& refreshes,
                                     WeaponSetRows& forms) {
  const PlayerController* player = PlayerController::Current();
  if (player == nullptr) return;
  PrepareWeaponSet(ids, levels, refreshes, forms);
  for (int g = 0; g < kGroupCount; ++g) {
    const auto& row = player->weapons[static_cast<size_t>(g)];
    // The count is held to both the weapon row and the id row, since either may be shorter than
    // the group count.
    const int n = std::min({player->group_count[static_cast<size_t>(g)], static_cast<int>(row.size()),
                            static_cast<int>(ids[static_cast<size_t>(g)].size())});
    for (int s = 0; s < n; ++s) {
      const WeaponBase* w = row[static_cast<size_t>(s)].get();
      if (w == nullptr) continue;
      ids[static_cast<size_t>(g)][static_cast<size_t>(s)] = w->type_id;
      levels[static_cast<size_t>(g)][static_cast<size_t>(s)] = w->level;
      // Stored as a number of applications, which RestoreWeaponEntry replays one by one.
      refreshes[static_cast<size_t>(g)][static_cast<size_t>(s)] = w->upgrade_applications;
      // Only this weapon type has a form to remember; for others the entry is not touched.
      if (w->type_id == kWeaponReactiveEffect) forms[static_cast<size_t>(g)][static_cast<size_t>(s)] = w->GetFormFlag() ? 1 : 0;
    }
  }
}

void PlayerController::RestoreWeaponSet(const WeaponSetRows& ids, const WeaponSetRows& levels,
                                        const WeaponSetRows& refreshes, const WeaponSetRows& forms) {
  // Groups 1 and 0 interleaved, so that the balancing of the main groups puts each weapon back
  // into the group it came from; the longer row's rest follows in order.
  const int len0 = ids.size() > 0 ? static_cast<int>(ids[0].size()) : 0;
  // With both main groups empty, SpawnGroupFor picks group 1 first, then 0, then 1 again, as long
  // as both are below their soft limits. The loop below feeds the weapons in that same order.
  const int len1 = ids.size() > 1 ? static_cast<int>(ids[1].size()) : 0;
  for (int s = 0; s < std::max(len0, len1); ++s) {
    for (int g : {1, 0}) {
      // The fallback makes the shorter row read as empty, and gaps inside a row are skipped the
      // same way.
      if (At(ids, g, s, kNoWeapon) != kNoWeapon) RestoreWeaponEntry(g, s, ids, levels, refreshes, forms);
    }
  }
  for (int g = 2; g < std::min(kGroupCount, static_cast<int>(ids.size())); ++g) {
    for (int s = 0; s < static_cast<int>(ids[static_cast<size_t>(g)].size()); ++s) {
      if (At(ids, g, s, kNoWeapon) != kNoWeapon) RestoreWeaponEntry(g, s, ids, levels, refreshes, forms);
    }
  }
}

// The group and slot only say which entry to read. Where the weapon lands is decided by
// SpawnGroupFor, so the order of calls matters.
void PlayerController::RestoreWeaponEntry(int group, int slot, const WeaponSetRows& ids, const WeaponSetRows& levels,
                                          const WeaponSetRows& refreshes, const WeaponSetRows& forms) {
  // Stays set through the spawn and the refreshes, and is cleared on the failed path too.
  restoring_weapons = true;
  const int id = At(ids, group, slot, kNoWeapon);
  // A stored level of 0 or more is applied directly, while -1 makes SpawnWeapon use the starting
  // upgrade.
  engine::Ref<WeaponBase> weapon = SpawnWeapon(id, At(levels, group, slot, -1), false);
  UpdateLevelScaledLimits();
  if (weapon) {
    // A stored -1 runs the loop zero times, just like the fallback 0.
    const int applications = At(refreshes, group, slot, 0);
    for (int i = 0; i < applications; ++i) OwnedItem::RefreshFromData(*weapon);
    // Both 0 and -1 clear the flag; only a stored 1 sets it.
    if (id == kWeaponReactiveEffect) weapon->SetFormFlag(At(forms, group, slot, -1) >= 1);
  }
  restoring_weapons = false;
}

}  // namespace game
