// The weapons held: adding a weapon to a group and slot, removing one, the queries over the held
// weapons and the group-wide calls.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/app/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/math/quaternion.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/collection_book.h"
#include "src/profile/unlock_registry.h"
#include "src/run/run_modifiers.h"
#include "src/run/stats_panel.h"
#include "src/run/upgrade_levels.h"
#include "src/run_ui/run_shop.h"
#include "src/weapons/owned_item.h"
#include "src/weapons/weapon_base.h"
#include "src/weapons/weapon_recoil.h"

namespace game {

namespace {

constexpr const char* kGroupSound = "weapon_group_first";
constexpr const char* kFullLoadoutSound = "weapon_full_loadout";

// Without a sound player the cue is dropped silently.
void PlaySound(const char* name) {
  if (GameState::sound_player) GameState::sound_player->PlaySound(name, 0, 1.0f);
}

// An out-of-range slot gives an empty reference, which callers treat as "no object here". The
// group is not checked.
engine::Ref<engine::GameObject> SlotObject(const std::array<FWeaponVisualSlot, PlayerController::kGroupCount>& slots,
                                           int group, int slot) {
  const auto& objects = slots[static_cast<size_t>(group)].game_objects;
  return slot >= 0 && slot < static_cast<int>(objects.size()) ? objects[static_cast<size_t>(slot)]
                                                              : engine::Ref<engine::GameObject>{};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Adding weapons

int PlayerController::SpawnGroupFor(int weapon_id) const {
  // Walks the weapon's classes in table order and settles on the first whose group has room. It
  // changes nothing, so it can be asked before a weapon is actually added; -1 means there is no
  // place.
  const WeaponClassTable* classes = GameState::weapon_class_table.get();
  if (classes == nullptr || weapon_id < 0 || weapon_id >= kWeaponCount) return -1;
  // Read in place: the level-up screen asks for every weapon. Swapped, the first two trade places
  // and only they are tried.
  const WeaponClassRecord* row = classes->Find(WeaponId{weapon_id});
  if (row == nullptr) return -1;
  const std::vector<WeaponClass>& listed = row->classes;
  // A weapon with a single class has nothing to swap and keeps its normal list.
  const bool swapped = swap_first_groups && listed.size() > 1;
  // The span below only points at its data, so this array has to live as long as the loop that
  // reads it.
  const std::array<WeaponClass, 2> first_two = {swapped ? listed[1] : WeaponClass{}, swapped ? listed[0] : WeaponClass{}};
  const std::span<const WeaponClass> candidates = swapped ? std::span<const WeaponClass>(first_two) : std::span<const WeaponClass>(listed);
  auto has_room = [&](int g) {
    return group_count[static_cast<size_t>(g)] < group_capacity[static_cast<size_t>(g)];
  };
  for (WeaponClass candidate : candidates) {
    const int c = static_cast<int>(candidate);
    // Room is tested in the listed group first, so a full group 0 is skipped here even when group
    // 1 has space, unless group 1 is listed as well.
    if (c < 0 || c >= kGroupCount || !has_room(c)) continue;
    int g = c;
    if (g == 0 || g == 1) {
      // The main groups balance against each other within their soft limits.
      if (group_count[1] < group1_limit && group_count[0] < group0_limit) {
        // Ties go to group 1: counts of 2 and 2 choose group 1, while 1 in group 0 and 2 in group
        // 1 choose group 0.
        g = group_count[0] >= group_count[1] ? 1 : 0;
      }
      // A group standing exactly at its soft limit sends the weapon to the other one. Group 1 is
      // tested first, so with both at their limits the choice is group 0.
      if (group_count[1] == group1_limit) {
        g = 0;
      } else if (group_count[0] == group0_limit) {
        g = 1;
      }
      // The re-choice may land on a full group: never store a weapon beyond a group's capacity.
      if (!has_room(g)) return -1;
    }
    return g;
  }
  return -1;
}

// Finds a group and slot, takes a pooled or new object, mounts it, gives it its level, and only
// then counts it and reports the gain. A negative level_arg means the starting upgrade. On failure
// an empty reference comes back and no slot or count has changed.
engine::Ref<WeaponBase> PlayerController::SpawnWeapon(int weapon_id, int level_arg, bool from_pool) {
  const WeaponClassTable* classes = GameState::weapon_class_table.get();
  if (classes == nullptr || weapon_id < 0 || weapon_id >= kWeaponCount) return {};
  if (swap_first_groups) {
    const std::vector<WeaponClass> candidates = classes->GetClassIds(WeaponId{weapon_id});
    if (candidates.size() > 1) candidate_scratch = {static_cast<int>(candidates[1]), static_cast<int>(candidates[0])};
  }
  const int g = SpawnGroupFor(weapon_id);
  if (g < 0) return {};
  auto& row = weapons[static_cast<size_t>(g)];
  const int capacity = group_capacity[static_cast<size_t>(g)];
  // MountWeapon writes to the slot by index, so the row must already reach the group's capacity.
  if (static_cast<int>(row.size()) < capacity) row.resize(static_cast<size_t>(capacity));
  int slot = group_count[static_cast<size_t>(g)];
  // With a given level the first empty place is taken; otherwise the weapon goes in at the current
  // count. With slots 0 and 2 filled, a given level leads to slot 1.
  if (level_arg >= 0) {
    for (int s = 0; s < capacity; ++s) {
      if (!row[static_cast<size_t>(s)]) {
        slot = s;
        break;
      }
    }
  }

  engine::Ref<WeaponBase> weapon;
  if (from_pool) {
    // The ready objects of an id run out (ten at most): further copies are instantiated.
    weapon = WeaponModelPool::GetInactive(weapon_pool, weapon_id);
    // An object that is still active is already in use, so it is passed over and a new one is
    // instantiated below.
    if (weapon && weapon->game_object()->active_self()) weapon = {};
    if (weapon) {
      weapon->game_object()->SetActive(true);
      weapon->transform()->set_local_position(engine::Vector3::zero());
      // A pooled object may have been used before, so its position and firing state are reset.
      weapon->SetFiring(false, false);
    }
  }
  if (!weapon) {
    engine::Ref<engine::GameObject> prefab = classes->GetPrefab(WeaponId{weapon_id});
    if (engine::Ref<engine::GameObject> spawned = prefab ? engine::Object::Instantiate(prefab) : engine::Ref<engine::GameObject>{}) {
      weapon = spawned->GetComponent<WeaponBase>();
      if (weapon) {
        spawned->SetActive(true);
      } else {
        // An instance without a weapon component would otherwise stay in the scene with no owner.
        engine::Object::Destroy(spawned);
      }
    }
  }
  if (!weapon) {
    engine::Debug::LogError("player: weapon " + std::to_string(weapon_id) + " has no prefab with a weapon component");
    return {};
  }

  // Mounting comes before everything that follows, because placing the model and applying the
  // level work on a weapon that already knows its group, slot and recoil.
  MountWeapon(weapon, g, slot);
  if ((g == 0 || g == 1) && model_mounts.size() > static_cast<size_t>(g) && model_mounts[static_cast<size_t>(g)]) {
    weapon->rest_local_position = model_mounts[static_cast<size_t>(g)]->transform()->local_position();
  }
  if (g == 0 || g == 1) PlaceWeaponModel(*weapon, g, slot);
  // Cleared before the level is applied, so that counts from an earlier use of a pooled object do
  // not carry over.
  weapon->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
  weapon->serial = weapon_serial++;
  // Tells AttachWeapon later that this weapon has stats of its own, so that it is not reset to the
  // first level.
  weapon->held_before = true;
  if (level_arg < 0) {
    const WeaponStatsTable* stats = GameState::weapon_stats_table.get();
    // Without a stats table the upgrade falls back to None.
    const WeaponUpgradeId start = stats != nullptr ? stats->GetStartUpgrade(WeaponId{weapon_id}) : WeaponUpgradeId::None;
    weapon->ApplyUpgrade(static_cast<int>(start));
    weapon->RefreshWeaponModel(false);
  } else {
    OwnedItem::SetLevel(*weapon, level_arg, false);
  }
  // Every tag on the weapon raises its upgrade level by one; RemoveWeapon lowers them again unless
  // told not to refund.
  if (upgrade_levels) {
    for (int tag : weapon->tag_ids) upgrade_levels->LevelUp(tag);
  }

  // From here on the group count includes the new weapon, which the hand offsets, the lights and
  // the full-loadout cue below rely on.
  CountMountedWeapon(weapon, weapon_id, g);
  // Indexed by the type_id the object carries, which is also what RemoveWeapon uses to take the
  // copy off again.
  if (weapon->type_id >= 0 && weapon->type_id < kWeaponCount) ++weapon_copies[static_cast<size_t>(weapon->type_id)];

  // Any offsets set while the model was placed used the old count, so they are computed again now
  // that the weapon is counted.
  UpdateHandOffsets();

  RecordWeaponGained(weapon_id);
  if (GameState::IsVariantB() && classes->HasClass(WeaponId{weapon_id}, 4)) {
    GameState::RecordWeaponSeen(weapon_id);
    UnlockRegistry::CheckGroup(kUnlockGroupClassFourWeapons);
  }
  // Tested after the copy count went up, so the tenth copy of weapon id 0 is the one that meets
  // it.
  if (weapon_copies[0] == 10) UnlockRegistry::UnlockGroup(kUnlockGroupTenFirstWeaponCopies);
  CueFullLoadout();
  if (GameHud* h = hud.get()) {
    if (weapon->IsAtEvolutionStage()) h->SetWeaponSwapHint(true);
    h->RefreshWeaponSlotIcons();
  }
  RunModifiers::NotifyModifierOwners(8);
  return weapon;
}

// Groups 0 and 1 are interchangeable: a weapon listed only for group 0 also fits group 1. Groups
// 2, 3 and 4 need an exact match.
bool PlayerController::WeaponFitsGroup(int weapon_id, int group) const {
  const WeaponClassTable* classes = GameState::weapon_class_table.get();
  if (classes == nullptr || group < 0 || group >= kGroupCount) return false;
  const bool hand = group == 0 || group == 1;
  for (WeaponClass c : classes->GetClassIds(WeaponId{weapon_id})) {
    const int k = static_cast<int>(c);
    if (k == group || (hand && (k == 0 || k == 1))) return true;
  }
  return false;
}

// Mounts an existing object instead of creating one. A group of 0 or more forces that group,
// provided the weapon fits it; a negative one tries the weapon's classes in order. Unlike
// SpawnGroupFor it does not balance the main groups, but takes the first with room.
void PlayerController::AttachWeapon(int weapon_id, engine::Ref<WeaponBase> weapon, int group) {
  const WeaponClassTable* classes = GameState::weapon_class_table.get();
  if (!weapon || classes == nullptr) return;
  std::vector<WeaponClass> candidates = classes->GetClassIds(WeaponId{weapon_id});
  if (swap_first_groups && candidates.size() > 1) std::swap(candidates[0], candidates[1]);
  // A forced group replaces the whole list, so no other group is tried when it is full.
  if (group >= 0) candidates = {WeaponClass{group}};
  for (WeaponClass candidate : candidates) {
    const int g = static_cast<int>(candidate);
    if (g < 0 || g >= kGroupCount || (group >= 0 && !WeaponFitsGroup(weapon_id, g))) continue;
    const int capacity = group_capacity[static_cast<size_t>(g)];
    if (group_count[static_cast<size_t>(g)] >= capacity) continue;
    auto& row = weapons[static_cast<size_t>(g)];
    if (static_cast<int>(row.size()) < capacity) row.resize(static_cast<size_t>(capacity));
    // RemoveWeapon closes gaps, so after it the place at the count is the first free one.
    const int slot = group_count[static_cast<size_t>(g)];
    weapon->game_object()->SetActive(true);
    MountWeapon(weapon, g, slot);
    if (!weapon->held_before) {
      // An object the player never held starts as every added weapon does, at its first level
      // row (without it the weapon has no stats to fire with) and with a serial of its own.
      weapon->held_before = true;
      weapon->serial = weapon_serial++;
      OwnedItem::SetLevel(*weapon, 0, false);
    } else {
      // A weapon placed again keeps its upgrades and gets back the level effects it gave up
      // when it left the player.
      weapon->RefreshWeaponModel(false);
      // The counterpart of the OnLevelRemoved call in RemoveWeapon. A weapon that never had a
      // level has no effects to put back.
      if (weapon->level_initialised) weapon->OnLevelApplied(weapon->level);
    }
    if (weapon->type_id >= 0 && weapon->type_id < kWeaponCount) ++weapon_copies[static_cast<size_t>(weapon->type_id)];
    if (g == 0 || g == 1) PlaceWeaponModel(*weapon, g, slot);
    // Raises the group count, so the fullness tests below already include this weapon.
    CountMountedWeapon(weapon, weapon_id, g);
    // The rest pose of the two main recoils follows how full the groups are.
    WeaponRecoil* recoil0 = recoils.size() > 0 ? recoils[0].get() : nullptr;
    WeaponRecoil* recoil1 = recoils.size() > 1 ? recoils[1].get() : nullptr;
    // Full is measured against capacity, not against the soft limits used for balancing.
    const bool full0 = group_count[0] >= group_capacity[0];
    const bool full1 = group_count[1] >= group_capacity[1];
    for (WeaponRecoil* r : {recoil0, recoil1}) {
      if (r == nullptr) continue;
      // The same offset UpdateHandOffsets gives a full hand, here applied only when both hands are
      // full.
      if (full0 && full1) r->rest_position.x = 0.05f;
      if (group_count[4] == 1) r->rest_position.y = -0.03f;
    }
    // The tilts differ by side: the first recoil needs a full hand and at least one group 4
    // weapon, the second a full hand and exactly two.
    if (recoil0 != nullptr && full0 && group_count[4] > 0) recoil0->rest_euler.z = -15.0f;
    if (recoil1 != nullptr && full1 && group_count[4] == 2) recoil1->rest_euler.z = -15.0f;
    // Stops after the first successful placement; otherwise the same object would be mounted in
    // every listed group with room.
    break;
  }
  RecordWeaponGained(weapon_id);
  CueFullLoadout();
}

// Ties the weapon to its place: group mount, slot visual, parent, recoil and the time it was
// acquired. The row must already be long enough for the slot. Counting is left to
// CountMountedWeapon, so callers need both.
void PlayerController::MountWeapon(const engine::Ref<WeaponBase>& weapon, int g, int slot) {
  if (const auto& mount = model_mounts.size() > static_cast<size_t>(g) ? model_mounts[static_cast<size_t>(g)]
                                                                       : engine::Ref<engine::GameObject>{}) {
    // RemoveWeapon turns the mount off when a group empties, so the first weapon back has to turn
    // it on again.
    mount->SetActive(true);
    weapon->mount = mount;
  }
  const engine::Ref<engine::GameObject> visual = SlotObject(slot_visuals, g, slot);
  if (visual) visual->SetActive(true);
  weapons[static_cast<size_t>(g)][static_cast<size_t>(slot)] = weapon;
  if (const engine::Ref<engine::GameObject> parent = SlotObject(slot_parents, g, slot)) {
    weapon->transform()->SetParent(parent->transform(), false);
  }
  // Without a visual the transform is emptied, so the weapon does not keep pointing at an earlier
  // slot.
  weapon->slot_transform = visual ? visual->transform() : engine::Ref<engine::Transform>{};
  weapon->group = g;
  // The shop and the view models read the slot: a placed weapon is where it says it is.
  weapon->slot = slot;
  // Group 4 has no recoil assigned here; the weapon keeps whatever reference it had.
  if (g != 4 && recoils.size() > static_cast<size_t>(g)) weapon->recoil = recoils[static_cast<size_t>(g)];
  weapon->acquired_minutes = clock_minutes;
  weapon->acquired_seconds = static_cast<float>(clock_seconds);
}

// Shared by SpawnWeapon and AttachWeapon, so both raise the count at the same point, after the
// bonus levels have been decided.
void PlayerController::CountMountedWeapon(const engine::Ref<WeaponBase>& weapon, int weapon_id, int g) {
  last_added_weapon = weapon;
  RunModifiers::NotifyModifierOwners(5);
  if (g == 0 || g == 1) {
    ApplyWeaponMaterials();
    // A further main-group weapon brings its bonus level-ups.
    if (group_count[1] > 0) GrantWeaponBonusLevels(weapon_id, 0);
  }
  // Raised only now because the bonus test above must see group 1 without this weapon. The very
  // first weapon in group 1 therefore brings no bonus, while a second one does.
  ++group_count[static_cast<size_t>(g)];
  // The count is already raised, so 1 means the group was empty until now.
  if ((g == 2 || g == 3) && group_count[static_cast<size_t>(g)] == 1) PlaySound(kGroupSound);
}

// Needs the new group count, because both the light dimming and the distinct-weapon count go by
// it.
void PlayerController::RecordWeaponGained(int weapon_id) {
  CollectionBook::Discover(CollectionBook::EntryIndexOfWeapon(WeaponId{weapon_id}));
  DimWeaponLights();
  int& most_hand_weapons = GameState::stats.stat_17;  // the profile's most distinct main-group weapons
  // Only ever rises: dropping from seven distinct weapons to four leaves the record at seven. Two
  // copies of one id count once.
  most_hand_weapons = std::max(most_hand_weapons, CountDistinctHandWeapons());
  if (!GameState::IsVariantB()) {
    // Compared with the record rather than with the present hand, so the sixth distinct weapon
    // meets the first test and the tenth the second.
    if (most_hand_weapons > 5) AchievementRegistry::Unlock(kAchievementSixHandWeapons);
    if (most_hand_weapons > 9) AchievementRegistry::Unlock(kAchievementTenHandWeapons);
  }
}

// These are minimums over all five groups, independent of the capacities, and they are checked
// after every gain.
void PlayerController::CueFullLoadout() {
  if (group_count[0] >= 5 && group_count[1] >= 5 && group_count[2] >= 1 && group_count[3] >= 1 &&
      group_count[4] >= 2) {
    PlaySound(kFullLoadoutSound);
  }
}

// Takes a weapon out without destroying it: it is silenced, switched off and parked in storage, so
// that AttachWeapon can mount it again. The row is then closed up and the counts, models and
// displays are refreshed. False means nothing was changed.
bool PlayerController::RemoveWeapon(int g, int s, bool no_refund, bool force, bool refresh_shop) {
  if (g < 0 || g >= kGroupCount) return false;
  // The last main-group weapon cannot go. The held counts decide: the shop's bought counts miss
  // the weapons that did not come from the shop.
  if (!force) {
    // With one weapon in group 1 and none in group 0 the removal is refused; a weapon in the other
    // hand is enough to allow it.
    if (g == 1 && group_count[1] == 1 && group_count[0] == 0) return false;
    if (g == 0 && group_count[0] == 1 && group_count[1] == 0) return false;
  }
  auto& row = weapons[static_cast<size_t>(g)];
  if (s < 0 || s >= static_cast<int>(row.size()) || !row[static_cast<size_t>(s)]) return false;
  // A copy of the reference, because the row entry is cleared further down while the weapon is
  // still needed.
  engine::Ref<WeaponBase> weapon = row[static_cast<size_t>(s)];
  // Sounds, firing and bullets are ended while the object is still active; switching it off comes
  // afterwards.
  weapon->StopTypeSound();
  weapon->SetReloadSound(false);
  weapon->SetFiring(false, false);
  weapon->RecycleActiveBullets();
  weapon->RefreshSlotObjects();
  weapon->game_object()->SetActive(false);
  if (const engine::Ref<engine::GameObject> visual = SlotObject(slot_visuals, g, s)) visual->SetActive(false);
  if (weapon_storage) weapon->transform()->SetParent(weapon_storage, false);
  if (weapon->type_id >= 0 && weapon->type_id < kWeaponCount) {
    // Held at 0 or above, so a surplus removal cannot push the copy count negative.
    int& copies = weapon_copies[static_cast<size_t>(weapon->type_id)];
    copies = std::max(copies - 1, 0);
  }
  // Gives up what the level brought to the player; AttachWeapon applies it again if the weapon
  // returns.
  weapon->OnLevelRemoved(weapon->level);
  weapon->OnEquipLevel(weapon->level);
  if (!no_refund) {
    // Thirty percent of the gold spent, cut down to a whole number: 105 spent returns 31.
    AddGold(static_cast<int>(0.3f * static_cast<float>(weapon->spent_gold)), 0.0f);
    if (upgrade_levels) {
      // Undoes the LevelUp that SpawnWeapon made for each tag. With no_refund the levels stay,
      // along with the gold.
      for (int tag : weapon->tag_ids) upgrade_levels->LevelDown(tag);
    }
  }
  // The shop counts the weapons bought per group; weapons that came otherwise (the starting ones,
  // level-ups) were never counted, so the count stops at 0.
  RunShop* run_shop = shop.get();
  if (run_shop != nullptr) {
    int& bought = run_shop->weaponsBoughtPerGroup[static_cast<size_t>(g)];
    bought = std::max(bought - 1, 0);
  }
  // The weapons behind the gap move forward one slot.
  const int count = group_count[static_cast<size_t>(g)];
  row[static_cast<size_t>(s)] = {};
  // Removing slot 1 from A, B, C leaves A, C. Each moved weapon gets its new slot number, visual
  // and parent, since other code finds it through those and not through the row alone.
  for (size_t k = static_cast<size_t>(s); k + 1 < row.size(); ++k) {
    row[k] = row[k + 1];
    WeaponBase* moved = row[k].get();
    if (moved == nullptr) continue;
    moved->slot = static_cast<int>(k);
    const engine::Ref<engine::GameObject> visual = SlotObject(slot_visuals, g, static_cast<int>(k));
    moved->slot_transform = visual ? visual->transform() : engine::Ref<engine::Transform>{};
    if (const engine::Ref<engine::GameObject> parent = SlotObject(slot_parents, g, static_cast<int>(k))) {
      moved->transform()->SetParent(parent->transform(), false);
      moved->transform()->set_local_position(engine::Vector3::zero());
    }
    // The removed weapon's visual was switched off above, but the next weapon now stands in that
    // slot.
    if (visual) visual->SetActive(true);
  }
  // Copying forward leaves the last entry of a full row in place twice, so the final one is
  // cleared.
  row.back() = {};
  // The slot the last weapon left is empty now.
  if (const engine::Ref<engine::GameObject> visual = SlotObject(slot_visuals, g, count - 1);
      visual && (count - 1 >= static_cast<int>(row.size()) || !row[static_cast<size_t>(count - 1)])) {
    visual->SetActive(false);
  }
  // Lowered only after the old count has been used to find the visual of the last slot.
  group_count[static_cast<size_t>(g)] = std::max(count - 1, 0);
  // An empty group hides its whole mount; MountWeapon shows it again.
  if (group_count[static_cast<size_t>(g)] == 0 && model_mounts.size() > static_cast<size_t>(g) &&
      model_mounts[static_cast<size_t>(g)]) {
    model_mounts[static_cast<size_t>(g)]->SetActive(false);
  }
  // The weapon that moved into the hand's first slot is the one the single-weapon display modes
  // draw, and the others fire from its mount.
  if (g <= 1) RefreshAllWeaponModels();
  // The shop, the HUD and the stats are refreshed after the row and count are final, so they do
  // not show the removed weapon.
  if (refresh_shop && run_shop != nullptr) run_shop->Refresh(true);
  if (GameHud* h = hud.get()) {
    // The hint is worked out afresh, because the removed weapon may have been the only one at that
    // stage.
    h->SetWeaponSwapHint(HasWeaponAtEvolutionStage());
    h->RefreshWeaponSlotIcons();
    if (StatsPanel* rows = h->statsPanel.get()) rows->RefreshStatRows();
  }
  // Fewer weapons in a hand means brighter lights and a different fill, so both are recomputed
  // from the lowered count.
  DimWeaponLights();
  UpdateHandOffsets();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Queries

int PlayerController::CountEquippedInGroups(int kind) const {
  // The kinds are 0 for all groups, 1 for the two hands, 2 for groups 2 and 3, and 3 for group 4.
  // An unknown kind gives 0.
  switch (kind) {
    case 0: return group_count[0] + group_count[1] + group_count[2] + group_count[3] + group_count[4];
    case 1: return group_count[0] + group_count[1];
    case 2: return group_count[2] + group_count[3];
    case 3: return group_count[4];
    default: return 0;
  }
}

namespace {

// Every held weapon, groups in order and slots in order up to the capacity.
template <class F>
void ForEachHeld(const PlayerController& p, F&& f) {
  for (int g = 0; g < PlayerController::kGroupCount; ++g) {
    const auto& row = p.weapons[static_cast<size_t>(g)];
    // Going up to the capacity instead of the count also reaches a weapon that sits behind a gap.
    const int n = std::min(p.group_capacity[static_cast<size_t>(g)], static_cast<int>(row.size()));
    for (int s = 0; s < n; ++s) {
      if (WeaponBase* w = row[static_cast<size_t>(s)].get()) f(*w, g);
    }
  }
}

// Every equipped weapon: slots below the group counts.
template <class F>
void ForEachEquipped(const PlayerController& p, F&& f) {
  for (int g = 0; g < PlayerController::kGroupCount; ++g) {
    const auto& row = p.weapons[static_cast<size_t>(g)];
    // Stops at the count, so with a gap in the row a weapon behind it can be left out, unlike in
    // ForEachHeld.
    const int n = std::min(p.group_count[static_cast<size_t>(g)], static_cast<int>(row.size()));
    for (int s = 0; s < n; ++s) {
      if (WeaponBase* w = row[static_cast<size_t>(s)].get()) f(*w, g);
    }
  }
}

}  // namespace

// With several copies the first in group and slot order wins, because later matches are ignored
// once one is found.
engine::Ref<WeaponBase> PlayerController::FindWeaponByKey(int weapon_id) const {
  engine::Ref<WeaponBase> found;
  ForEachHeld(*this, [&](WeaponBase& w, int) {
    if (!found && w.type_id == weapon_id) found = engine::Ref<WeaponBase>(&w);
  });
  return found;
}

namespace {

// Weapon ids met so far, without a heap set: a flag per catalogue id, and a short list for ids
// outside it (a held group has far fewer weapons than the list's places).
class SeenWeaponIds {
 public:
  // True the first time an id is offered.
  bool Insert(int id) {
    if (id >= 0 && id < kWeaponCount) {
      const bool first = !catalogue_[static_cast<size_t>(id)];
      catalogue_[static_cast<size_t>(id)] = true;
      return first;
    }
    // Only the places filled so far are searched, so the zeros in the unused rest never match an
    // id.
    if (std::find(others_.begin(), others_.begin() + other_count_, id) != others_.begin() + other_count_) return false;
    // Once the list is full, a new id is still reported as first but no longer remembered.
    if (other_count_ < others_.size()) others_[other_count_++] = id;
    return true;
  }

 private:
  std::array<bool, kWeaponCount> catalogue_{};
  std::array<int, 32> others_{};
  size_t other_count_ = 0;
};

}  // namespace

// The group test comes before Insert, so weapons outside the hands do not use up an id. Two copies
// of one weapon and one of another give 2.
int PlayerController::CountDistinctHandWeapons() const {
  SeenWeaponIds ids;
  int n = 0;
  ForEachEquipped(*this, [&](WeaponBase& w, int g) {
    if (g <= 1 && ids.Insert(w.type_id)) ++n;
  });
  return n;
}

int PlayerController::CountDistinctWeaponsWithTag(int tag) const {
  // A weapon listing the tag twice counts twice; a second weapon of the same id does not.
  SeenWeaponIds seen;
  int n = 0;
  ForEachEquipped(*this, [&](WeaponBase& w, int) {
    // Only the first weapon of an id has its tags read; its copies are skipped whole.
    if (!seen.Insert(w.type_id)) return;
    n += static_cast<int>(std::count(w.tag_ids.begin(), w.tag_ids.end(), tag));
  });
  return n;
}

// Counts a group 0 weapon only if it is the sole copy over all groups: the same id held twice adds
// nothing, not even 1.
int PlayerController::CountGroup0WeaponsOwned() const {
  int n = 0;
  ForEachHeld(*this, [&](WeaponBase& w, int g) {
    if (g == 0 && w.type_id >= 0 && w.type_id < kWeaponCount && weapon_copies[static_cast<size_t>(w.type_id)] == 1) ++n;
  });
  return n;
}

// Works per weapon, not per id, so two copies of one id in the hands add 2.
int PlayerController::CountGroup01WeaponsOwned() const {
  int n = 0;
  ForEachHeld(*this, [&](WeaponBase& w, int g) {
    if (g <= 1 && w.type_id >= 0 && w.type_id < kWeaponCount && weapon_copies[static_cast<size_t>(w.type_id)] >= 1) ++n;
  });
  return n;
}

// Looks at the current player's weapons; without a player the answer is false.
bool PlayerController::HasWeaponAtEvolutionStage() {
  const PlayerController* player = PlayerController::Current();
  if (player == nullptr) return false;
  bool any = false;
  ForEachEquipped(*player, [&](WeaponBase& w, int) { any = any || w.IsAtEvolutionStage(); });
  return any;
}

bool PlayerController::HasAnyWeaponOf() const {
  // Stops at the first listed id that is held.
  for (int id : {0, 1, 3, 4, 6, 7, 10, 14, 24, 39, 42}) {
    if (HasWeapon(id)) return true;
  }
  return false;
}

// Sums each weapon's damage over its own active time: 300 damage in 60 units of time adds 5. A
// weapon that has not been active is skipped, which also avoids dividing by zero.
float PlayerController::GetWeaponValueSum() const {
  float sum = 0;
  ForEachHeld(*this, [&](WeaponBase& w, int) {
    if (w.active_time_total > 0) sum += w.damage_total / w.active_time_total;
  });
  return sum;
}

// Adds the rate each weapon keeps itself, whereas GetWeaponValueSum derives one from totals.
float PlayerController::GetTotalDamagePerSecond() const {
  float sum = 0;
  ForEachHeld(*this, [&](WeaponBase& w, int) { sum += w.damage_per_second; });
  return sum;
}

int PlayerController::SumWeaponCopiesA() const {
  return weapon_copies[2] + weapon_copies[5] + weapon_copies[8] + weapon_copies[25];
}

// Goes through the weapon's classes in order. A hand class needs the profile state 2, class 4
// needs none, and class 2 or 3 ends the search with false. A weapon already held is not available.
bool PlayerController::IsWeaponAvailable(int weapon_id) const {
  const WeaponClassTable* classes = GameState::weapon_class_table.get();
  if (classes == nullptr) return false;
  const std::vector<int>& states = GameState::character_states;  // the profile's weapon states
  for (WeaponClass c : classes->GetClassIds(WeaponId{weapon_id})) {
    const int k = static_cast<int>(c);
    bool allows = false;
    if (k == 0 || k == 1) {
      // The states are listed by type order, not by weapon id; an order outside the list counts as
      // not allowed.
      const int order = WeaponBase::GetTypeOrder(weapon_id);
      allows = order >= 0 && order < static_cast<int>(states.size()) && states[static_cast<size_t>(order)] == 2;
    } else if (k == 2 || k == 3) {
      return false;
    } else if (k == 4) {
      allows = true;
    }
    if (allows && !HasWeapon(weapon_id)) return true;
  }
  return false;
}

void PlayerController::BroadcastSequenceStep() {
  ForEachHeld(*this, [](WeaponBase& w, int) { w.OnSequenceStep(); });
}

void PlayerController::ResetWeaponSequences() {
  ForEachEquipped(*this, [](WeaponBase& w, int) { w.OnSequenceReset(); });
}

// Only group 4 weapons hear about the damage, and only those below the group count.
void PlayerController::NotifyGroup4Hurt(float amount) {
  const auto& row = weapons[4];
  const int n = std::min(group_count[4], static_cast<int>(row.size()));
  for (int s = 0; s < n; ++s) {
    if (WeaponBase* w = row[static_cast<size_t>(s)].get()) w->OnPlayerHurt(amount);
  }
}

bool PlayerController::HasWeapon(int weapon_id) const {
  bool found = false;
  ForEachHeld(*this, [&](WeaponBase& w, int) { found = found || w.type_id == weapon_id; });
  return found;
}

// Takes a tag, not a weapon id, and is true if any equipped weapon lists it.
bool PlayerController::HasWeaponInGroups(int tag) const {
  bool found = false;
  ForEachEquipped(*this, [&](WeaponBase& w, int) {
    found = found || std::find(w.tag_ids.begin(), w.tag_ids.end(), tag) != w.tag_ids.end();
  });
  return found;
}

int PlayerController::CountWeaponsHeld() const {
  int n = 0;
  ForEachHeld(*this, [&](WeaponBase&, int) { ++n; });
  return n;
}

// The range test comes first, so a bad group gives false and never reaches the arrays.
bool PlayerController::HasFreeSlotInGroup(int group) const {
  return group >= 0 && group < kGroupCount &&
         group_count[static_cast<size_t>(group)] < group_capacity[static_cast<size_t>(group)];
}

// ---------------------------------------------------------------------------------------------
// Group-wide calls

void PlayerController::StopPrimaryWeapons() {
  ForEachEquipped(*this, [](WeaponBase& w, int g) {
    // Returns from the callback for this weapon only; the walk itself goes on.
    if (g > 1) return;
    w.SetFiring(false, false);
    w.FinishReload(0, false);
  });
}

// Lifts the accumulator to one full firing interval: at a rate of 4 it becomes 0.25. Larger values
// are kept, negative ones are left alone, and a rate of 0 or less is skipped before the division.
void PlayerController::ReadyAllWeapons() {
  ForEachEquipped(*this, [](WeaponBase& w, int) {
    const float rate = w.GetFireRate();
    if (rate <= 0) return;
    const float interval = 1.0f / rate;
    if (w.fire_accumulator >= 0 && w.fire_accumulator < interval) w.fire_accumulator = interval;
  });
}

// Needs at least two hand weapons, and one that is not reloading is enough to prevent the timer.
// ApplyWeaponMaterials sets the timer back to 0.
void PlayerController::CheckPrimaryReloading() {
  if (group_count[0] + group_count[1] <= 1) return;
  bool all = true;
  ForEachEquipped(*this, [&](WeaponBase& w, int g) {
    if (g <= 1 && w.reload_timer < 0.0001f) all = false;
  });
  if (all) all_reloading_timer = 0.1f;
}

void PlayerController::ApplyWeaponMaterials() {
  all_reloading_timer = 0;
  const GameManager* manager = GameState::game_manager.get();
  if (manager == nullptr) return;
  ForEachEquipped(*this, [manager](WeaponBase& w, int g) {
    // Groups beyond the hands yield null here and are skipped, as are hand weapons without a
    // renderer.
    engine::Renderer* renderer = g <= 1 ? w.model_renderer.get() : nullptr;
    if (renderer == nullptr) return;
    // The list is edited as a local copy, so it has to be handed back to the renderer to take
    // effect.
    std::vector<engine::Ref<engine::Material>> materials = renderer->shared_materials();
    if (materials.size() < 2) return;
    // Only the second material changes, which is why a list with fewer than two is left alone.
    materials[1] = w.reload_timer > 0 ? manager->counter_reload_material : manager->counter_material;
    renderer->set_shared_materials(materials);
  });
}

void PlayerController::SelectWeaponRule(bool rule) {
  offer_held_weapons = rule;
  // The button of the chosen rule is the one that can still be pressed.
  for (int i = 0; i < 2; ++i) {
    // Button 0 stands for false and button 1 for true: choosing true enables button 1 and disables
    // button 0.
    if (engine::Button* b = weapon_rule_buttons[static_cast<size_t>(i)].get()) b->set_interactable((i == 1) == rule);
  }
}

// Every call adds listeners, so calling it again on the same buttons would make one click select
// the rule twice.
void PlayerController::ListenToWeaponRuleButtons() {
  const engine::Ref<PlayerController> self(this);
  for (int i = 0; i < 2; ++i) {
    engine::Button* b = weapon_rule_buttons[static_cast<size_t>(i)].get();
    if (b == nullptr) continue;
    // The index is captured by value because the loop variable is gone when the click arrives; the
    // player reference is tested before use.
    b->on_click().AddListener([self, i] {
      if (self) self->SelectWeaponRule(i == 1);
    });
  }
}

// Empty references and summons already in the list are ignored, so each appears once.
void PlayerController::AddSummon(engine::Ref<engine::Object> summon) {
  if (summon && std::find(summons.begin(), summons.end(), summon) == summons.end()) summons.push_back(summon);
}

// Removing a summon that is not listed changes nothing.
void PlayerController::RemoveSummon(engine::Ref<engine::Object> summon) {
  summons.erase(std::remove(summons.begin(), summons.end(), summon), summons.end());
}

// Objects and positions are parallel lists: entry i of one belongs to entry i of the other.
void PlayerController::AddTrackedObject(engine::Ref<engine::Transform> object, bool flag) {
  if (!object) return;
  tracked_objects.push_back(object);
  // Brings the positions to the length the objects had before this one, so that the new position
  // lands at the same index.
  tracked_positions.resize(tracked_objects.size() - 1);
  tracked_positions.push_back(object->position());
  // One flag serves the whole list, so the latest call decides it.
  tracked_flag = flag;
}

// Closes both lists up in step and keeps their order: removing A from A, B, A leaves B with its
// own position.
void PlayerController::RemoveTrackedObject(engine::Ref<engine::Object> tracked) {
  // Matches the lengths first, so that every index the loop reads exists in both lists.
  tracked_positions.resize(tracked_objects.size());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < tracked_objects.size(); ++i) {
    if (tracked_objects[i] == tracked) continue;
    tracked_objects[kept] = tracked_objects[i];
    tracked_positions[kept] = tracked_positions[i];
    ++kept;
  }
  tracked_objects.resize(kept);
  tracked_positions.resize(kept);
}

// Finds the last table row whose level has been reached and accepts only the choice after it. With
// rows for levels 1, 5 and 10, a player at level 6 is at index 1, so only choice 2 is true. If no
// row is reached, the index stays 0.
bool PlayerController::IsLevelChoice(int choice, bool second) const {
  const auto& table = second ? group1_limit_table : group0_limit_table;
  int c = 0;
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    if (table[static_cast<size_t>(i)].level <= level) c = i;
  }
  return choice == c + 1;
}


}  // namespace game
