// The run shop's pool filters (by Weaponary kind, by ownership, by unlock state, by shared traits,
// one weapon per kind) and the two owned-item changes other subsystems make through the shop: a
// run item used up, and every held weapon raised.
#include <algorithm>
#include <array>

#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/run_item_table.h"
#include "src/core/weapon_tables.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/unlock_registry.h"
#include "src/run/item_pool.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/run_shop.h"
#include "src/run_ui/run_shop_detail.h"
#include "src/scene/player.h"
#include "src/weapons/owned_item.h"
#include "src/weapons/weapon_base.h"

namespace game {

using shop_detail::ForEachHeld;
using shop_detail::LivePlayer;

// Kind 0 is the answer both without a table and for a weapon without a row. A test for kinds 1 to
// 3 fails for it, while an inverted test in RemoveWeaponsOfKind matches it.
int RunShop::WeaponKindOf(int weapon_id) {
  const WeaponaryTable* table = GameState::weaponary_table.get();
  const Weaponary* row = table != nullptr ? table->FindByWeaponId(weapon_id) : nullptr;  // in place: a copied row allocates
  return row != nullptr ? row->category : 0;
}

// The loop index is itself the weapon id: ids from 0 up to the size of weaponPool are tested,
// whichever pool is then cut. With kind 2 and invert set, each weapon of another kind goes;
// except_id stays in both modes.
void RunShop::RemoveWeaponsOfKind(int weapon_kind, int except_id, bool use_upgrade_pool, bool invert) {
  for (int i = 0; i < static_cast<int>(weaponPool.size()); ++i) {
    const bool match = (WeaponKindOf(i) == weapon_kind) != invert;
    if (!match || i == except_id) continue;
    if (use_upgrade_pool) {
      RemoveFromPool(upgradePool, upgradePoolTop, i);
    } else {
      RemoveFromPool(weaponPool, weaponPoolTop, i);
    }
  }
}

void RunShop::RemoveOtherWeaponsOfHeldKinds() {
  const Player* player = LivePlayer();
  if (player == nullptr) return;
  std::array<int, 4> held_of_kind{-1, -1, -1, -1};  // by kind 1..3; a later id replaces an earlier one
  for (int i = 0; i < static_cast<int>(weaponPool.size()); ++i) {
    if (!player->FindWeaponByKey(i)) continue;
    const int kind = WeaponKindOf(i);
    if (kind >= 1 && kind <= 3) held_of_kind[static_cast<size_t>(kind)] = i;
  }
  // Holding weapons 5 and 9, both of kind 2, leaves 9 in the array, so weapon 5 is removed like
  // the rest of its kind. The upgrade pool is cut too, or a raise of another weapon of the kind
  // could still be offered.
  for (int kind = 1; kind <= 3; ++kind) {
    const int h = held_of_kind[static_cast<size_t>(kind)];
    if (h < 0) continue;
    RemoveWeaponsOfKind(WeaponKindOf(h), h, false, false);
    RemoveWeaponsOfKind(WeaponKindOf(h), h, true, false);
  }
}

// An id stays when at least one held copy can still be raised. With copies of a kind 2 weapon at
// levels 4 and 2, the second keeps the id in the pool unless its owned flag is set. Without a
// player each id is removed.
void RunShop::FilterUpgradePool() {
  const Player* player = LivePlayer();
  for (int id = 0; id < kNoWeapon; ++id) {
    bool raisable = false;
    if (player != nullptr) {
      ForEachHeld(*player, [&](WeaponBase& w, int g, int j) {
        const auto& flags = ownedFlags[static_cast<size_t>(g)];
        const bool flagged = static_cast<size_t>(j) < flags.size() && flags[static_cast<size_t>(j)];
        // Levels count from 0, so level 3 still leaves one step to 4. Kind 1 has no such end.
        if (w.type_id == id && !flagged && (WeaponKindOf(id) == 1 || w.level <= 3)) raisable = true;
      });
    }
    if (!raisable) RemoveFromPool(upgradePool, upgradePoolTop, id);
  }
}

// weapon_kind narrows only the removal of weapons not owned, with 0 meaning any kind; it is
// ignored when owned weapons are removed. A missing player leaves the pool as it was.
void RunShop::RemoveWeaponsByOwnership(std::vector<int>& pool, int& top, bool remove_not_owned, int weapon_kind) {
  const Player* player = LivePlayer();
  if (player == nullptr) return;
  for (int id = 0; id < static_cast<int>(player->weapon_copies.size()); ++id) {
    const int count = player->weapon_copies[static_cast<size_t>(id)];
    if (remove_not_owned) {
      if (count == 0 && (weapon_kind == 0 || WeaponKindOf(id) == weapon_kind)) RemoveFromPool(pool, top, id);
    } else if (count >= 1) {
      RemoveFromPool(pool, top, id);
    }
  }
}

// The traits held are gathered first, then each weapon's prefab is tested against them. A player
// with none of the 14 trait keys matches nothing, so every weapon with a prefab leaves the pool.
void RunShop::KeepWeaponsSharingTraits(bool kind_one_only) {
  const Player* player = LivePlayer();
  const WeaponClassTable* classes = GameState::weapon_class_table.get();
  if (player == nullptr || classes == nullptr) return;
  constexpr int kTraitCount = 14;
  std::vector<int> traits;
  for (int key = 0; key < kTraitCount; ++key)
    if (player->HasWeaponInGroups(key)) traits.push_back(key);
  for (int j = 0; j < kNoWeapon; ++j) {
    const engine::Ref<engine::GameObject> prefab = classes->GetPrefab(WeaponId{j});
    const engine::Ref<WeaponBase> weapon = prefab ? prefab->GetComponent<WeaponBase>() : engine::Ref<WeaponBase>{};
    // Without a prefab there are no tags to compare, and the weapon keeps its place in the pool.
    if (!weapon) continue;
    const int t = weapon->type_id;
    if (kind_one_only && WeaponKindOf(t) != 1) {
      RemoveFromPool(weaponPool, weaponPoolTop, t);
      continue;
    }
    const bool shares = std::any_of(weapon->tag_ids.begin(), weapon->tag_ids.end(), [&](int key) {
      return std::find(traits.begin(), traits.end(), key) != traits.end();
    });
    if (!shares) RemoveFromPool(weaponPool, weaponPoolTop, t);
  }
}

// Missing data acts differently in the two variants: without a character row variant B counts each
// weapon as locked and removes it, while variant A without the class table reads achievement 0,
// which needs no unlock, and removes nothing.
void RunShop::RemoveUnavailableWeapons() {
  const bool variant_b = GameState::IsVariantB();
  const WeaponClassTable* classes = GameState::weapon_class_table.get();
  const GameManager* manager = GameState::game_manager.get();
  const WeaponItemTable* items = manager != nullptr ? manager->weapon_item_table.get() : nullptr;
  const auto& rows = GameState::stats.arena.character_rows;
  const int character = GameState::selected_character;
  const CharacterProgress* row =
      character >= 0 && static_cast<size_t>(character) < rows.size() ? &rows[static_cast<size_t>(character)] : nullptr;
  for (int id = 0; id < kNoWeapon; ++id) {
    bool remove = false;
    if (variant_b) {
      // A weapon the character's row does not know counts as locked.
      const bool locked = row == nullptr || static_cast<size_t>(id) >= row->weapon_states.size() ||
                          row->weapon_states[static_cast<size_t>(id)] == WeaponStateValue::Locked;
      const WeaponItemRecord* record = items != nullptr ? items->map.live_map().Get(WeaponId{id}) : nullptr;
      remove = locked || (record != nullptr && record->unlock_id != 0 && UnlockRegistry::IsNewUnlock(UnlockId{record->unlock_id}));
    } else {
      const int achievement = classes != nullptr ? classes->Get(WeaponId{id}).achievement_id : 0;
      remove = achievement != 0 && !AchievementRegistry::IsUnlocked(AchievementId{achievement});
    }
    if (remove) RemoveFromPool(weaponPool, weaponPoolTop, id);
  }
}

void RunShop::RemoveSpentWeapon33() {
  const Player* player = LivePlayer();
  if (player != nullptr) {
    // The search ends at the first empty slot, so it counts on group 4 being filled from slot 0
    // upwards.
    for (int j = 0; j < player->group_capacity[4]; ++j) {
      const WeaponBase* w = shop_detail::HeldAt(*player, 4, j);
      if (w == nullptr) break;
      // A type-33 weapon still in its first form can be raised.
      if (w->type_id == kWeaponReactiveEffect && !w->GetFormFlag()) return;
    }
  }
  RemoveFromPool(upgradePool, upgradePoolTop, 33);
}

// False means that nothing has changed: the player, the item's row and its place in the owned list
// are all checked before the first removal. The index found serves only as that proof of
// ownership.
bool RunShop::RemoveItem(int run_item_id) {
  Player* player = LivePlayer();
  const RunItemDataTable* table = GameState::run_item_table.get();
  const RunItemData* item = table != nullptr ? table->map.live_map().Get(RunItemId{run_item_id}) : nullptr;
  if (player == nullptr || !player->item_pool || item == nullptr) return false;
  int index = -1;
  if (!player->item_pool->FindIdIndex(run_item_id, index)) return false;
  // The owned list keeps the count; both icon rows are drawn again from it.
  player->item_pool->RemoveOwnedItem(run_item_id);
  RefreshRunItemIcons();
  for (const ModifierRecord& record : item->modifiers)
    RunModifiers::RemoveModifier(RunModifiers::DoubleIfAmplified(record), false);
  if (const auto* effects = item->effects.effects())
    for (const auto& effect : *effects) RunModifiers::RemoveOwnedCopy(*effect, effect->weapon_key);
  return true;
}

void RunShop::LevelUpAllOwnedItems() {
  const Player* player = LivePlayer();
  if (player == nullptr) return;
  ForEachHeld(*player, [](WeaponBase& w, int, int) {
    // A weapon at level 2 goes to 3. At level 4 a kind 1 weapon is refreshed from its data, and
    // the other kinds are left as they are.
    if (w.level < 4) {
      OwnedItem::SetLevel(w, w.level + 1, true);
    } else if (WeaponKindOf(w.type_id) == 1) {
      OwnedItem::RefreshFromData(w);
    }
  });
}

}  // namespace game
