/*
 * Keeps the items owned in a run and decides which items may be offered. AddOwnedItem and
 * RemoveOwnedItem maintain one entry per id and a count per rarity, and ResetEntryStates ages the
 * entries. IsEligible joins the separate rules, which read this state, the item table, the unlock
 * registries and the run's host. CountFromProgressRow must run before the progress rule can lock
 * anything.
 */
#include "src/run/item_pool.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/run_item_table.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/collection_book.h"
#include "src/profile/unlock_registry.h"
#include "src/run/item_effects.h"
#include "src/run/run_modifiers.h"
#include "src/run/skill_tree.h"

namespace game {

namespace {

// Values of a record's kind. Kind 1 is what CountOwned counts and what PassesSpecialRule limits;
// kind 3 is offered only under the extra chance.
constexpr int kCountedCategory = 1;
constexpr int kSpecialCategory = 3;

// The table's record of an item, or null for an id without one (read as an all-zero record).
const RunItemData* ItemRecord(int id) {
  const RunItemDataTable* table = GameState::run_item_table.get();
  return table != nullptr ? table->map.live_map().Get(RunItemId{id}) : nullptr;
}

int CategoryOf(int id) {
  const RunItemData* r = ItemRecord(id);
  return r != nullptr ? r->kind : 0;
}

// Clamped because the result indexes the per-rarity arrays. An id without a record counts as
// rarity 0.
int RarityOf(int id) {
  const RunItemData* r = ItemRecord(id);
  return r != nullptr ? std::clamp(r->rarity, 0, ItemPool::kRarityCount - 1) : 0;
}

bool Contains(const std::vector<int>* list, int id) {
  return list != nullptr && std::find(list->begin(), list->end(), id) != list->end();
}

}  // namespace

ItemPool::ItemPool() {
  owned.reserve(1500);
  blocked_stat_groups.reserve(4);
  progress_locked.reserve(10);
  // Room for every item in each rarity's list (a few KiB): one rarity can hold most of the
  // eligible items, and a roll then grows no list.
  for (std::vector<int>& list : candidates) list.reserve(kItemIdCount);
}

// Collects the items whose track node needs a higher level than the selected character has. At
// level 3 a node requiring 4 locks its item, and one requiring 3 does not. Ids are appended
// without clearing the list; a repeated id does no harm, as the list is only searched.
void ItemPool::CountFromProgressRow() {
  const int character = GameState::selected_character;
  const auto& rows = GameState::stats.arena.character_rows;
  // A character without a progress row has reached no level.
  const int level = character >= 0 && character < static_cast<int>(rows.size())
                        ? rows[static_cast<std::size_t>(character)].level
                        : 0;
  const CharacterDataTable* table = GameState::character_data_table.get();
  if (table == nullptr) return;
  for (int kind = 0; kind <= 5; ++kind) {
    const CharacterData data = table->Get(CharacterKind{kind});
    engine::GameObject* track = data.progress_object.get();
    // The nodes hang under the track's second child, so a track with fewer than two children has
    // none to read.
    if (track == nullptr || track->transform()->child_count() < 2) continue;
    engine::Transform* nodes = track->transform()->GetChild(1).get();
    for (int i = 0; nodes != nullptr && i < nodes->child_count(); ++i) {
      engine::Ref<engine::Transform> child = nodes->GetChild(i);
      ProgressTrackNode* node = child ? child->game_object()->GetComponent<ProgressTrackNode>().get() : nullptr;
      if (node == nullptr) continue;
      if (node->item_id != 0 && node->required_level > static_cast<float>(level))
        progress_locked.push_back(node->item_id);
    }
  }
}

void ItemPool::AddOwnedItem(int id) {
  bool is_new = true;
  for (OwnedItemEntry& e : owned) {
    if (e.item_id != id) continue;
    // Another copy also renews the recent state, so the item is held back again.
    e = OwnedItemEntry{id, e.count + 1, kRecentState};
    is_new = false;
    break;
  }
  if (is_new) {
    owned.push_back(OwnedItemEntry{id, 1, kRecentState});
    CollectionBook::Discover(CollectionBook::EntryIndexOfItem(RunItemId{id}));
  }
  const int r = RarityOf(id);
  owned_per_rarity[static_cast<std::size_t>(r)] += 1;
  if (id == kRunItemSummonSkill && GameState::selected_character == kCharacterCollector && !UnlockRegistry::IsUnlocked(kUnlockItemPairCharacter2)) {
    for (CharacterItemId item : GameState::selected_items)
      if (static_cast<int>(item) == 46) UnlockRegistry::Unlock(kUnlockItemPairCharacter2);
  }
  // Leaves before the rarity flags are touched, so the top-rarity grant below is skipped as well.
  if (UnlockRegistry::IsUnlocked(kUnlockEveryRarity)) return;
  // Only the first item of each rarity gets past this line. RemoveOwnedItem does not clear the
  // flag, so losing the item and gaining it again does not count twice.
  if (rarity_seen[static_cast<std::size_t>(r)]) return;
  rarity_seen[static_cast<std::size_t>(r)] = true;
  if (std::all_of(rarity_seen.begin(), rarity_seen.end(), [](bool b) { return b; })) UnlockRegistry::Unlock(kUnlockEveryRarity);
  if (r == kTopRarity && is_new) UnlockRegistry::Unlock(kUnlockTopRarityItem);
}

// Takes away one copy: a count of 2 becomes 1, and a count of 1 removes the entry. The rarity is
// returned even when the item was not owned, so the result does not tell whether anything was
// removed.
int ItemPool::RemoveOwnedItem(int id) {
  const int r = RarityOf(id);
  int index = -1;
  if (!FindIdIndex(id, index)) return r;
  OwnedItemEntry& e = owned[static_cast<std::size_t>(index)];
  // After the erase, e no longer refers to this entry and must not be used.
  if (--e.count <= 0) owned.erase(owned.begin() + index);
  // Only an acquisition that is undone lowers the rarity count.
  int& per_rarity = owned_per_rarity[static_cast<std::size_t>(r)];
  if (per_rarity > 0) --per_rarity;
  return r;
}

// Lowers each positive state by one and does not zero it, so an item stays recent for kRecentState
// calls after it was last gained.
void ItemPool::ResetEntryStates() {
  for (OwnedItemEntry& e : owned)
    if (e.state > 0) --e.state;
}

// Always writes index, with -1 for an id that is not owned, so callers must check the result
// before indexing.
bool ItemPool::FindIdIndex(int id, int& index) const {
  for (std::size_t i = 0; i < owned.size(); ++i) {
    if (owned[i].item_id == id) {
      index = static_cast<int>(i);
      return true;
    }
  }
  index = -1;
  return false;
}

// An item not owned passes whatever the limit is. With limit 3, a count of 2 passes and 3 fails.
bool ItemPool::IsBelowOwnedLimit(int id, int limit) const {
  int index = -1;
  if (!FindIdIndex(id, index)) return true;
  return owned[static_cast<std::size_t>(index)].count < limit;
}

bool ItemPool::IsRecent(int id) const {
  return std::any_of(owned.begin(), owned.end(), [id](const OwnedItemEntry& e) { return e.item_id == id && e.state > 0; });
}

// Counts entries, not copies: two kind 1 items held 3 times and once give 2.
int ItemPool::CountOwned() const {
  return static_cast<int>(
      std::count_if(owned.begin(), owned.end(), [](const OwnedItemEntry& e) { return CategoryOf(e.item_id) == kCountedCategory; }));
}

bool ItemPool::IsProgressLocked(int id) const { return Contains(&progress_locked, id); }

bool ItemPool::PassesKindRule(const RunItemData& record, bool extra_chance, bool pickup, int id,
                              const std::vector<int>* allowed, bool special_active) const {
  // A pickup with the extra chance takes kind 3 only. Without it, kinds 1 and 3 are refused and
  // the id must be in the allowed list, so a null list refuses everything.
  if (pickup) {
    if (extra_chance) {
      if (record.kind != kSpecialCategory) return false;
    } else if (record.kind == kCountedCategory || record.kind == kSpecialCategory || !Contains(allowed, id)) {
      return false;
    }
  } else if (record.kind == kSpecialCategory && !(extra_chance && special_active && !IsRecent(id))) {
    return false;
  }
  RunModifierHost* host = RunModifiers::host;
  if (host != nullptr && (host->IsItemExcluded(id) || host->IsItemOffered(id))) return false;
  return true;
}

bool ItemPool::IsUnlockedForVariant(int id) const {
  const RunItemData* r = ItemRecord(id);
  if (r == nullptr) return true;
  if (GameState::IsVariantB()) {
    if (r->unlock_b == 0) return true;
    const UnlockId u{r->unlock_b};
    // An unlock still on the popup list does not count yet, so its item stays out until the unlock
    // is marked as seen.
    return UnlockRegistry::IsUnlocked(u) && !UnlockRegistry::IsNewUnlock(u);
  }
  return r->unlock_a == 0 || AchievementRegistry::IsUnlocked(AchievementId{r->unlock_a});
}

// Group 1 blocks items with a class A damage record, group 2 those with an amount record. Other
// group numbers block nothing.
bool ItemPool::IsBlockedByStatGroup(int id, const std::vector<int>& groups) const {
  const RunItemData* r = ItemRecord(id);
  if (r == nullptr) return false;
  const bool group1 = Contains(&groups, 1);
  const bool group2 = Contains(&groups, 2);
  for (const ModifierRecord& m : r->modifiers) {
    if ((group1 && m.stat_key == kModClassDamageA) || (group2 && m.stat_key == kModAmount)) return true;
  }
  return false;
}

bool ItemPool::IsBelowStatCaps(int id) const {
  const RunItemData* r = ItemRecord(id);
  RunModifierHost* host = RunModifiers::host;
  if (r == nullptr || host == nullptr) return true;
  for (const ModifierRecord& m : r->modifiers) {
    // Records that raise nothing are skipped, so an item that lowers a capped stat can still be
    // offered.
    if (m.flat_value <= 0.0f && m.percent_value <= 0.0f) continue;
    if ((m.stat_key == kModLifeSteal || m.stat_key == kModArmour || m.stat_key == kModLuck || m.stat_key == kModMoveSpeed) && host->IsStatCapped(m.stat_key))
      return false;
  }
  return true;
}

bool ItemPool::IsBlockedBySpawnRows(int id) const {
  // Without a host the stage items count as not allowed, and the records are checked.
  if (RunModifiers::host != nullptr && RunModifiers::host->IsStageItemAllowed()) return false;
  const RunItemData* r = ItemRecord(id);
  if (r == nullptr) return false;
  return std::any_of(r->modifiers.begin(), r->modifiers.end(),
                     [](const ModifierRecord& m) { return m.stat_key == kModSelfDamage || m.stat_key == kModPushPadForce; });
}

// Each listed id returns its own condition and never reaches the limit after the switch. Without a
// host, 108 and 131 pass and 109 fails.
bool ItemPool::PassesSpecialRule(int id, const std::vector<int>* chosen) const {
  RunModifierHost* host = RunModifiers::host;
  switch (id) {
    case 41: {
      const BoolArray& flags = GameState::constellations_active;
      // The size is tested first because flag 32 exists only in an array of at least 33 entries.
      return !(flags.size() > 32 && flags[32]);
    }
    case 47:
      return CountOwned() > 0;
    case 88:
      return GameState::CountActiveConstellations() >= 2;
    case GrantItemEffect::kTrackedItem:
      return !GrantItemEffect::item_93_granted;
    case 107:
      return !GameState::IsConstellationActive(kConstellationEvenShop);
    case 108:
      return (host != nullptr ? host->GetRerollPeriod() : 0.0f) == 0.0f;
    case 109:
      return host != nullptr && host->AreSlowZonesPending();
    case 125:
      return RunModifiers::FindActiveModifier(kModSummonSkill).stat_key != 0;
    case 131:
      return host == nullptr || !host->IsExtraEnemyTickGranted();
    default:
      break;
  }
  if (chosen != nullptr && CategoryOf(id) == kCountedCategory) {
    const auto counted = std::count_if(chosen->begin(), chosen->end(), [](int c) { return CategoryOf(c) == kCountedCategory; });
    // Allows a second kind 1 item in the chosen list but not a third. A null list sets no limit.
    return counted <= 1;
  }
  return true;
}

// The record must be the one for id: kind and limit are read from it, while the other rules look
// the item up by id. Evaluation stops at the first rule that fails.
bool ItemPool::IsEligible(int id, const RunItemData& record, bool pickup, bool extra_chance, bool special_active,
                          const std::vector<int>* allowed, const std::vector<int>* chosen) const {
  return PassesKindRule(record, extra_chance, pickup, id, allowed, special_active) &&
         IsBelowOwnedLimit(id, record.max_count) && !IsRecent(id) && IsUnlockedForVariant(id) &&
         !IsBlockedByStatGroup(id, blocked_stat_groups) && IsBelowStatCaps(id) && !IsBlockedBySpawnRows(id) &&
         !IsProgressLocked(id) && PassesSpecialRule(id, chosen) && !Contains(chosen, id);
}

}  // namespace game
