// The run shop's candidate pools of weapon ids, the per-slot choosers of the three shop kinds,
// the upgrade candidate, the re-randomising and random levelling of held weapons, and the item
// pool's exclusion queries.
//
// A pool is an array of the 79 weapon ids with a top index: entries 0..top are live. Removing an
// id swaps it behind the top; making a pool whole sets the top back to its last entry.
#include <algorithm>

#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/run_shop.h"
#include "src/run_ui/run_shop_detail.h"
#include "src/scene/player.h"
#include "src/weapons/owned_item.h"
#include "src/weapons/weapon_base.h"

namespace game {

using shop_detail::ForEachHeld;
using shop_detail::HeldAt;
using shop_detail::LivePlayer;

namespace {

// A stat_key of 0 in the returned record stands for no active modifier with this key.
bool ModifierActive(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }

// The swapped order inside the array is left as it is, since a uniform draw does not depend on
// order. An empty array gives a top of -1, which the other pool functions read as nothing live.
void MakeWhole(const std::vector<int>& pool, int& top) { top = static_cast<int>(pool.size()) - 1; }

bool IsLive(const std::vector<int>& pool, int top, int id) {
  for (int i = 0; i <= top && i < static_cast<int>(pool.size()); ++i)
    if (pool[static_cast<size_t>(i)] == id) return true;
  return false;
}

// A uniform draw from the live part; false when it is empty.
bool DrawLive(const std::vector<int>& pool, int top, int& id) {
  if (top < 0 || pool.empty()) return false;
  // The upper bound of Range is exclusive, hence the + 1: with top 4 the call is Range(0, 5) and
  // gives an index from 0 to 4.
  id = pool[static_cast<size_t>(engine::Random::Range(0, std::min(top, static_cast<int>(pool.size()) - 1) + 1))];
  return true;
}

// Groups 0 and 1 hold kind 1, groups 2 and 3 kind 2, and group 4 kind 3.
int GroupKind(int group) { return group <= 1 ? 1 : (group <= 3 ? 2 : 3); }

}  // namespace

// Works only on the live part, so an id that is already removed is not found and top stays
// unchanged. For example, removing 3 from [7, 3, 9, 4] with top 3 swaps indexes 1 and 3, giving
// [7, 4, 9, 3] with top 2. The id stays in the array, which is what lets RestoreToPool and
// MakeWhole bring it back.
void RunShop::RemoveFromPool(std::vector<int>& pool, int& top, int id) {
  if (top < 0) return;
  int found = -1;
  for (int i = 0; i <= top && i < static_cast<int>(pool.size()); ++i)
    if (pool[static_cast<size_t>(i)] == id) found = i;
  if (found < 0) return;
  std::swap(pool[static_cast<size_t>(found)], pool[static_cast<size_t>(top)]);
  --top;
}

// The mirror of RemoveFromPool: it searches only behind the top and swaps the id to top + 1 before
// raising top. With [7, 4, 9, 3] and top 1, restoring 3 gives [7, 4, 3, 9] with top 2, while 9
// stays removed.
void RunShop::RestoreToPool(std::vector<int>& pool, int& top, int id) {
  const int last = static_cast<int>(pool.size()) - 1;
  if (top >= last) return;
  int found = -1;
  for (int i = top + 1; i <= last; ++i)
    if (pool[static_cast<size_t>(i)] == id) found = i;
  // An id that is live already (or not in the array) stays where it is.
  if (found < 0) return;
  std::swap(pool[static_cast<size_t>(found)], pool[static_cast<size_t>(top + 1)]);
  ++top;
}

// Brings back every weapon with a nonzero copy count. A weapon_kind of 0 accepts all kinds;
// another value restores that kind alone.
void RunShop::RestoreHeldWeaponsToPool(std::vector<int>& pool, int& top, int weapon_kind) {
  const Player* player = LivePlayer();
  if (player == nullptr) return;
  for (int id = 0; id < kNoWeapon; ++id) {
    if (player->weapon_copies[static_cast<size_t>(id)] == 0) continue;
    if (weapon_kind == 0 || WeaponKindOf(id) == weapon_kind) RestoreToPool(pool, top, id);
  }
}

void RunShop::RemoveExcludedWeapons(std::vector<int>& pool, int& top) {
  // An entry names either a weapon or a run item; kNoWeapon marks the latter, which has nothing to
  // remove from a weapon pool.
  for (const ExclusionEntry& e : exclusions)
    if (e.weaponId != kNoWeapon) RemoveFromPool(pool, top, e.weaponId);
}

void RunShop::ApplyCopyLimit() {
  const Player* player = LivePlayer();
  if (player == nullptr) return;
  for (int id : rolledWeapons) {
    if (id < 0 || id >= kNoWeapon) continue;
    // An id leaves both pools once it has been offered as often as it is held: with two copies
    // held, the second offer reaches the limit. A rolled weapon that is not held has 0 copies, so
    // it is removed at once.
    if (weaponOfferCounts[static_cast<size_t>(id)] >= player->weapon_copies[static_cast<size_t>(id)]) {
      RemoveFromPool(weaponPool, weaponPoolTop, id);
      RemoveFromPool(upgradePool, upgradePoolTop, id);
    }
  }
}

// Only removes ids, so a caller that wants a fresh result must make the pools whole first.
// skip_held_kinds leaves out the removal based on held kinds, and keep_kind_one overrides
// modNoKindOneWeapons for this call.
void RunShop::FilterPools(bool skip_held_kinds, bool keep_kind_one) {
  RemoveUnavailableWeapons();
  if (shopKind == 1) {
    RemoveSpentWeapon33();
  } else {
    // New weapons of the other shops are ids 0..29 except 25.
    for (int id = 30; id < kNoWeapon; ++id) RemoveFromPool(weaponPool, weaponPoolTop, id);
    RemoveFromPool(weaponPool, weaponPoolTop, 25);
  }
  if (modOneWeaponPerKind) {
    if (!skip_held_kinds) RemoveOtherWeaponsOfHeldKinds();
    for (int i = 0; i < kOfferCount; ++i) {
      const OfferSlot& s = offerSlots[static_cast<size_t>(i)];
      // A locked weapon offer claims its kind just as a held weapon does, because it stays in the
      // shop and can still be bought.
      if (IsLocked(i) && s.kind == 2) RemoveWeaponsOfKind(WeaponKindOf(s.weaponId), s.weaponId, false, false);
    }
  }
  if (modNoKindOneWeapons && !keep_kind_one) RemoveWeaponsOfKind(1, kNoWeapon, false, false);
  if (ModifierActive(kModNoKind2Weapons)) RemoveWeaponsOfKind(2, kNoWeapon, false, false);
  if (ModifierActive(kModNoKind3Weapons)) RemoveWeaponsOfKind(3, kNoWeapon, false, false);
  if (ModifierActive(kModNoCooldownCategory2)) RemoveFromPool(weaponPool, weaponPoolTop, 22);
  if (ModifierActive(kModNoRegeneration)) {
    for (int id : modifier64Items) {
      // The filter runs again for later slots and groups, so the search is what stops the list
      // from growing with repeats. The entries outlive this call, and IsItemExcluded then reports
      // these run items as excluded.
      const ExclusionEntry entry{kNoWeapon, id};
      if (std::find(exclusions.begin(), exclusions.end(), entry) == exclusions.end()) exclusions.push_back(entry);
    }
  }
}

// Returns the offer kind, 1 for a run item and 2 for a weapon, and narrows weaponPool for the draw
// that follows. It does not make the pool whole, so whatever was removed before the call stays
// removed.
int RunShop::ChooseStandardSlot(int order, int slot) {
  offerSlots[static_cast<size_t>(slot)].priceFactors.clear();
  int kind = 1;
  switch (order) {
    // Range(1, 3) gives 1 or 2, never 3.
    case 0: kind = engine::Random::Range(1, 3); break;
    case 1: kind = 2; break;
    case 2: kind = 1; break;
    default: kind = 2; break;
  }
  if (ModifierActive(kModWeaponOffersOnly)) kind = 2;
  if (order == 1 && engine::Random::value() < 0.25f) KeepWeaponsSharingTraits(false);
  if (order == 3 && !modNoKindOneWeapons) {
    kind = 2;
    const float x = engine::Random::value();
    std::vector<int> held_kind_one;
    bool one_live = false;
    if (const Player* player = LivePlayer()) {
      ForEachHeld(*player, [&](WeaponBase& w, int g, int j) {
        // Cells at or past the group's count are passed over, so only weapons counted in the group
        // decide what is offered again.
        if (j >= player->group_count[static_cast<size_t>(g)] || WeaponKindOf(w.type_id) != 1) return;
        held_kind_one.push_back(w.type_id);
        one_live = one_live || IsLive(weaponPool, weaponPoolTop, w.type_id);
      });
    }
    // Without the one_live test, the removal below could empty the pool when no held kind-1 weapon
    // is live. In that case the trait filter is used whatever x is.
    if (x < 0.75f && one_live) {
      // The slot offers one of the held kind-1 weapons again.
      for (int id = 0; id < kNoWeapon; ++id)
        if (std::find(held_kind_one.begin(), held_kind_one.end(), id) == held_kind_one.end())
          RemoveFromPool(weaponPool, weaponPoolTop, id);
    } else {
      KeepWeaponsSharingTraits(true);
    }
  }
  RemoveExcludedWeapons(weaponPool, weaponPoolTop);
  return kind;
}

// Order 0 draws between run item and weapon, order 2 is a run item and the others are weapons.
// Unlike the standard chooser, it narrows the pool by exclusions alone.
int RunShop::ChooseStationSlot(int order, int slot) {
  offerSlots[static_cast<size_t>(slot)].priceFactors.clear();
  int kind = 2;
  if (order == 0) kind = engine::Random::Range(1, 3);
  if (order == 2) kind = 1;
  if (ModifierActive(kModWeaponOffersOnly)) kind = 2;
  RemoveExcludedWeapons(weaponPool, weaponPoolTop);
  return kind;
}

// Narrows both the pool of new weapons and the pool of upgrades for one slot and returns the offer
// kind. Levels, group capacities and the two flags decide the branch; the exclusions are applied
// at the end of each path.
int RunShop::ChooseKindOneSlot(int order, int slot, bool flag_a, bool flag_b) {
  const Player* player = LivePlayer();
  if (order > 0) {
    // A previous slot leaves the pools narrowed to its own needs, so later slots start again from
    // the full arrays. Order 0 uses the pools as the caller prepared them.
    MakeWhole(weaponPool, weaponPoolTop);
    MakeWhole(upgradePool, upgradePoolTop);
    FilterPools(false, false);
  }
  if (!(modOneWeaponPerKind && !flag_b)) {
    for (const OfferSlot& s : offerSlots)
      if (s.filled && s.kind == 2 && !s.isUpgrade) RemoveFromPool(weaponPool, weaponPoolTop, s.weaponId);
  }
  OfferSlot& s = offerSlots[static_cast<size_t>(slot)];
  // Cleared only after the loop above: done earlier, an old upgrade offer in this slot would count
  // there as a new weapon and be removed from weaponPool.
  s.isUpgrade = false;
  s.overLevel = 0;
  // Odd player levels ask for a kind-1 slot even without flag_a: level 7 does, level 8 depends on
  // the flag.
  const bool a = flag_a || (player != nullptr && player->level % 2 != 0);
  auto capacity = [player](int g) { return player != nullptr ? player->group_capacity[static_cast<size_t>(g)] : 0; };
  auto equipped = [player](int g) { return player != nullptr ? player->group_count[static_cast<size_t>(g)] : 0; };
  int kind = 2;
  if (a && !modNoKindOneWeapons) {
    // A kind-1 weapon slot.
    for (int k : {2, 3}) {
      RemoveWeaponsOfKind(k, kNoWeapon, false, false);
      RemoveWeaponsOfKind(k, kNoWeapon, true, false);
    }
    // The two groups are counted together against twice the capacity of group 1. With a capacity
    // of 2, four held weapons are full, however they are split.
    if (equipped(0) + equipped(1) >= 2 * capacity(1)) {
      // Both kind-1 groups are full: only upgrades remain.
      FilterUpgradePool();
      RemoveWeaponsOfKind(1, kNoWeapon, false, false);
      ApplyCopyLimit();
    } else {
      if (!modOneWeaponPerKind) {
        if (order == 3) {
          FilterUpgradePool();
        } else if (order == 2) {
          if (engine::Random::value() > 0.5f) RemoveWeaponsByOwnership(weaponPool, weaponPoolTop, true, 0);
        } else {
          RemoveWeaponsByOwnership(weaponPool, weaponPoolTop, false, 0);
        }
      }
      // A fallback for an emptied pool: held kind-1 weapons become live again. The exclusions are
      // applied after this, so a banished weapon does not return through it.
      if (order != 3 && weaponPoolTop < 0) RestoreHeldWeaponsToPool(weaponPool, weaponPoolTop, 1);
    }
  } else if (a && modifier78Active) {
    FilterUpgradePool();
  } else {
    // Reached with a set only when kind-1 weapons are barred and modifier78Active is off; the
    // drawn kind is then replaced by 2.
    kind = engine::Random::Range(1, 3);
    if (a) {
      kind = 2;
      RemoveWeaponsOfKind(3, kNoWeapon, false, false);
    }
    if (kind == 2) {
      RemoveWeaponsOfKind(1, kNoWeapon, false, false);
      RemoveWeaponsOfKind(1, kNoWeapon, true, false);
      FilterUpgradePool();
      if (equipped(4) >= capacity(4)) RemoveWeaponsOfKind(3, kNoWeapon, false, false);
      // Groups 2 and 3 share their room: with capacities 3 and 3, counts of 4 and 2 reach 6 and
      // end new kind-2 offers. flag_b lifts this.
      if (!flag_b && equipped(2) + equipped(3) >= capacity(2) + capacity(3)) RemoveWeaponsOfKind(2, kNoWeapon, false, false);
      ApplyCopyLimit();
    }
  }
  RemoveExcludedWeapons(weaponPool, weaponPoolTop);
  RemoveExcludedWeapons(upgradePool, upgradePoolTop);
  return kind;
}

// Gathers the held copies of each live id, draws one and flags its cell in ownedFlags, so that a
// later call does not pick the same copy. Returns an empty reference when nothing qualifies.
engine::Ref<WeaponBase> RunShop::PickUpgradeCandidate(const std::vector<int>& pool, int top) {
  upgradeCandidates.clear();
  const Player* player = LivePlayer();
  if (player == nullptr) return {};
  bool some_below_top = false;
  for (int i = 0; i <= top && i < static_cast<int>(pool.size()); ++i) {
    const int id = pool[static_cast<size_t>(i)];
    ForEachHeld(*player, [&](WeaponBase& w, int g, int j) {
      const auto& flags = ownedFlags[static_cast<size_t>(g)];
      if (w.type_id != id || (static_cast<size_t>(j) < flags.size() && flags[static_cast<size_t>(j)])) return;
      // Level 4 is the top of the normal levels. Only kind 1 can be upgraded past it.
      if (WeaponKindOf(w.type_id) != 1 && w.level > 3) return;
      upgradeCandidates.push_back(engine::Ref<WeaponBase>(&w));
      some_below_top = some_below_top || w.level < 4;
    });
  }
  if (upgradeCandidates.empty()) return {};
  // Three times in four, copies already at level 4 or above are dropped. some_below_top guarantees
  // that at least one candidate survives the erase, so the draw below has something to index.
  if (some_below_top && engine::Random::value() < 0.75f) {
    std::erase_if(upgradeCandidates, [](const engine::Ref<WeaponBase>& w) { return w->level > 3; });
  }
  engine::Ref<WeaponBase> picked =
      upgradeCandidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(upgradeCandidates.size())))];
  auto& flags = ownedFlags[static_cast<size_t>(std::clamp(picked->group, 0, kGroupCount - 1))];
  if (picked->slot >= 0 && static_cast<size_t>(picked->slot) < flags.size()) flags[static_cast<size_t>(picked->slot)] = true;
  upgradeCandidates.clear();
  return picked;
}

// Works in two stages: it saves the levels of all held weapons while removing them, then spawns
// random replacements of the same kind with those levels. The saved arrays are the only record of
// what was held in between.
void RunShop::RandomizeOwnedWeapons() {
  Player* player = LivePlayer();
  if (player == nullptr) return;
  EnsureOwnedArrays();
  for (int g = 0; g < kGroupCount; ++g) {
    for (int j = player->group_capacity[static_cast<size_t>(g)] - 1; j >= 0; --j) {
      auto& level = savedLevels[static_cast<size_t>(g)][static_cast<size_t>(j)];
      auto& extra = savedExtraLevels[static_cast<size_t>(g)][static_cast<size_t>(j)];
      WeaponBase* w = HeldAt(*player, g, j);
      if (w == nullptr) {
        // -1 marks a cell without a weapon; the loops below skip it.
        level = extra = -1;
        continue;
      }
      level = w->level;
      extra = w->upgrade_applications;
      player->RemoveWeapon(g, j, false, true, false);
    }
  }
  // A replacement keeps the level and the extra levels: the over-level packages are applied again.
  auto spawn_like = [player](int id, int level, int extra) {
    engine::Ref<WeaponBase> weapon = player->SpawnWeapon(id, level, true);
    for (int i = 0; weapon && i < extra; ++i) OwnedItem::RefreshFromData(*weapon);
  };
  if (modOneWeaponPerKind) {
    constexpr std::array<std::pair<int, int>, 3> kKindGroups{{{1, 1}, {2, 2}, {3, 4}}};
    for (const auto& [kind, group] : kKindGroups) {
      MakeWhole(weaponPool, weaponPoolTop);
      FilterPools(true, modifier78Active);
      RemoveWeaponsOfKind(kind, kNoWeapon, false, true);
      auto& levels = savedLevels[static_cast<size_t>(group)];
      if (levels.empty() || levels[0] == -1) continue;
      const int level = levels[0];
      // Marks this weapon as handled, so the loop over all groups below does not replace it a
      // second time.
      levels[0] = -1;
      int id = 0;
      // An empty pool has nothing of the kind to give; the weapon is not replaced.
      if (DrawLive(weaponPool, weaponPoolTop, id)) spawn_like(id, level, savedExtraLevels[static_cast<size_t>(group)][0]);
    }
  }
  // The pool is prepared once per group and a draw removes nothing from it, so two cells of a
  // group may receive the same id.
  for (int g = 0; g < kGroupCount; ++g) {
    MakeWhole(weaponPool, weaponPoolTop);
    FilterPools(false, modifier78Active);
    RemoveWeaponsOfKind(GroupKind(g), kNoWeapon, false, true);
    const auto& levels = savedLevels[static_cast<size_t>(g)];
    for (size_t j = 0; j < levels.size(); ++j) {
      if (levels[j] == -1) continue;
      int id = 0;
      if (DrawLive(weaponPool, weaponPoolTop, id)) spawn_like(id, levels[j], savedExtraLevels[static_cast<size_t>(g)][j]);
    }
  }
  MakeWhole(weaponPool, weaponPoolTop);
}

// Hands out count single levels, each to a freshly drawn candidate, so one weapon can receive
// several. Levels left over when no candidate remains are dropped.
void RunShop::LevelUpRandomOwnedItems(int count) {
  upgradeCandidates.clear();
  const Player* player = LivePlayer();
  if (player == nullptr) return;
  ForEachHeld(*player, [this](WeaponBase& w, int, int) {
    if (WeaponKindOf(w.type_id) == 1 || w.level < 4) upgradeCandidates.push_back(engine::Ref<WeaponBase>(&w));
  });
  if (upgradeCandidates.empty() || count <= 0) return;
  for (int n = 0; n < count; ++n) {
    const int k = engine::Random::Range(0, static_cast<int>(upgradeCandidates.size()));
    WeaponBase& w = *upgradeCandidates[static_cast<size_t>(k)];
    if (w.level < 4) {
      OwnedItem::SetLevel(w, w.level + 1, true);
    } else {
      OwnedItem::RefreshFromData(w);
    }
    // Kind 1 stays in the list and takes over-level packages from level 4 on. Another kind leaves
    // it on reaching level 4: a kind-2 weapon at level 3 is raised once and then erased.
    if (WeaponKindOf(w.type_id) != 1 && w.level > 3) {
      upgradeCandidates.erase(upgradeCandidates.begin() + k);
      if (upgradeCandidates.empty()) break;
    }
  }
  upgradeCandidates.clear();
}

bool RunShop::IsItemExcluded(int weapon_id, int run_item_id) const {
  if (modAutoBuy) return false;
  return std::any_of(exclusions.begin(), exclusions.end(), [&](const ExclusionEntry& e) {
    // The sentinel tests matter: a run-item entry carries kNoWeapon, so without them a query for
    // any run item, which passes kNoWeapon too, would match it.
    return (weapon_id != kNoWeapon && e.weaponId == weapon_id) || (run_item_id != 0 && e.runItemId == run_item_id);
  });
}

// Counts only offers that are locked; an unlocked offer of the same run item does not make this
// true.
bool RunShop::IsItemOffered(int run_item_id) const {
  if (modAutoBuy || offerLocked.empty()) return false;
  for (int i = 0; i < kOfferCount; ++i) {
    const OfferSlot& s = offerSlots[static_cast<size_t>(i)];
    if (IsLocked(i) && s.runItemId != 0 && s.runItemId == run_item_id) return true;
  }
  return false;
}

}  // namespace game
