// The weapons held: candidate groups and the main-group balancing, gap search, the object from
// the ready pool or the prefab, initialisation, removal and the queries; weapon sets saved and
// rebuilt in the interleaved order.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "src/core/modifier_record.h"
#include "src/hud/game_hud.h"
#include "src/run/upgrade_levels.h"
#include "src/weapons/weapon_recoil.h"
#include "tests/src/weapons/combat_fixture.h"

namespace game {
namespace {

// The player gets hard capacities per group, while the main groups 0 and 1 also have soft limits
// that steer the balancing. Tests register weapons with Define and then add them through the
// player. One that needs more weapons in a group than these settings allow raises the capacity or
// the soft limit first.
class WeaponsHeldTest : public testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // Indexed by group: groups 2 and 3 take one weapon and group 4 takes two, so a further one is
    // refused until a test raises the number.
    player->group_capacity = {5, 5, 1, 1, 2};
    // Recoils exist for groups 0 to 3, which leaves a weapon in group 4 with none to link to.
    for (int g = 0; g < 4; ++g) player->recoils.push_back(MakeWith<WeaponRecoil>("recoil " + std::to_string(g)));
    player->upgrade_levels = std::make_shared<UpgradeLevels>();
  }
  // A prefab of weapon `id` whose class list is `groups`.
  void Define(int id, std::vector<int> groups, std::vector<int> tags = {}) {
    // A spawn needs both halves set up here: the class list supplies the candidate groups, and the
    // prefab map supplies the object when the ready pool has none.
    SetClasses(id, groups);
    auto prefab = MakeWith<WeaponBase>("prefab " + std::to_string(id));
    prefab->type_id = id;
    prefab->tag_ids = tags;
    prefab->game_object()->SetActive(false);
    classes->second_map.Add(WeaponId{id}, prefab->game_object());
  }
  // A refused spawn reads as -1, so the comparison fails with a plain value instead of
  // dereferencing a null reference.
  int GroupOf(const engine::Ref<WeaponBase>& w) { return w ? w->group : -1; }
};

TEST_F(WeaponsHeldTest, MainGroupsBalanceWithinTheirSoftLimits) {
  Define(1, {0, 1});
  // Both empty at limits 1 and 1: a tie goes to group 1, then group 1 is at its limit.
  EXPECT_EQ(GroupOf(player->SpawnWeapon(1, -1, false)), 1);
  EXPECT_EQ(GroupOf(player->SpawnWeapon(1, -1, false)), 0);
  // Group 1 at its limit: group 0 takes the weapon even when it holds more.
  EXPECT_EQ(GroupOf(player->SpawnWeapon(1, -1, false)), 0);
  player->group1_limit = 3;
  player->group0_limit = 3;
  // Group 0 holds 2 and group 1 holds 1, both below the limit of 3, so the group with fewer
  // weapons wins.
  EXPECT_EQ(GroupOf(player->SpawnWeapon(1, -1, false)), 1);
  EXPECT_EQ(player->group_count[0], 2);
  EXPECT_EQ(player->group_count[1], 2);

  Define(2, {0, 3});
  player->swap_first_groups = true;
  // The flag turns the class list 0, 3 into the candidates 3, 0. Group 3 takes the weapon although
  // group 0 still has room, with 2 of 5.
  EXPECT_EQ(GroupOf(player->SpawnWeapon(2, -1, false)), 3);
  EXPECT_EQ(player->candidate_scratch, (std::array<int, 2>{3, 0}));
}

TEST_F(WeaponsHeldTest, ARechoiceOntoAFullGroupAddsNothing) {
  Define(1, {0});
  Define(2, {1});
  player->group_capacity[0] = 1;
  // The class list names group 0, yet the tie between the empty main groups sends the weapon to
  // group 1. The next one then goes to group 0 and fills its capacity of 1.
  ASSERT_EQ(GroupOf(player->SpawnWeapon(1, -1, false)), 1);
  ASSERT_EQ(GroupOf(player->SpawnWeapon(1, -1, false)), 0);
  // Group 1 has room but sits at its soft limit, so the choice moves to group 0, which is full.
  EXPECT_FALSE(player->SpawnWeapon(2, -1, false));
  // A refused spawn must leave both the counts and the row itself as they were; a row that grew
  // without its count would break later slot lookups.
  EXPECT_EQ(player->group_count[0], 1);
  EXPECT_EQ(player->group_count[1], 1);
  EXPECT_EQ(player->weapons[0].size(), 1u);
  // No group of its class list has room.
  Define(3, {2});
  // Group 2 has capacity 1 and is not a main group, so there is no other group to fall back on for
  // the second copy.
  ASSERT_TRUE(player->SpawnWeapon(3, -1, false));
  EXPECT_FALSE(player->SpawnWeapon(3, -1, false));
}

TEST_F(WeaponsHeldTest, AddingInitialisesTheWeaponInOrder) {
  Define(4, {4}, {3, 6});
  auto stats_record = WeaponUpgradeRecord{};
  stats_record.start_upgrade = WeaponUpgradeId{5};
  stats->map.Add(WeaponId{4}, stats_record);
  // The clock and the serial get distinctive values before the spawn, so the checks below can tell
  // a copied value from a default one.
  player->clock_minutes = 2;
  player->clock_seconds = 7.5;
  player->weapon_serial = 9;
  auto w = player->SpawnWeapon(4, -1, false);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->group, 4);
  EXPECT_EQ(w->slot, 0);
  // The weapon takes the current serial and the counter moves on afterwards, so 9 goes to the
  // weapon and 10 waits for the next.
  EXPECT_EQ(w->serial, 9);
  EXPECT_EQ(player->weapon_serial, 10);
  EXPECT_FALSE(w->recoil);  // group 4 has no recoil
  EXPECT_EQ(w->acquired_minutes, 2);
  EXPECT_EQ(w->acquired_seconds, 7.5f);
  ASSERT_EQ(w->upgrade_counts.size(), 46u);
  EXPECT_EQ(w->UpgradeCount(5), 1);  // the starting upgrade
  // The sum proves that no other upgrade was counted along with the starting one.
  EXPECT_EQ(w->SumUpgradeCounts(), 1);
  EXPECT_EQ(w->bullet_lifetime, 1.0f);  // the model was refreshed
  // Both tags of the weapon, 3 and 6, raise their own level by one.
  EXPECT_EQ(player->upgrade_levels->levels[3], 1);
  EXPECT_EQ(player->upgrade_levels->levels[6], 1);
  EXPECT_TRUE(player->last_added_weapon == w);
  EXPECT_EQ(player->weapon_copies[4], 1);
  EXPECT_TRUE(w->game_object()->active_self());

  Define(5, {0});
  auto hand = player->SpawnWeapon(5, -1, false);
  // The index comes from the weapon's own group, because balancing may place a class 0 weapon in
  // either main group.
  EXPECT_TRUE(hand->recoil == player->recoils[static_cast<size_t>(hand->group)]);
}

// A weapon that joins a main group while group 1 already holds one brings the bonus level-ups of
// stat 1, whether it is spawned or an existing object is attached.
TEST_F(WeaponsHeldTest, AFurtherMainGroupWeaponBringsTheBonusLevelUps) {
  Define(1, {0, 1});
  Define(2, {2});
  // The modifier must be in place before the first weapon joins, since the bonus is worked out at
  // the moment of joining.
  RunModifiers::AddModifier(ModifierRecord(1, 2.0f, 0.0f));
  player->group0_limit = player->group1_limit = 5;
  struct Step {
    const char* what;
    int id;
    bool attach;
    int group;
    // A running total after the step, not the gain of that step: it goes 0, 2, 2, 4.
    int queued;
  };
  // The steps build on one another. The first weapon finds group 1 empty and earns nothing, the
  // second finds it occupied and earns 2, and the group 2 weapon leaves the total alone. The
  // attached weapon joins group 0 while both main groups hold one, and earns 2 more.
  const Step steps[] = {
      {"the first main weapon, into group 1", 1, false, 1, 0},
      {"the second main weapon, into group 0", 1, false, 0, 2},
      {"a group-2 weapon", 2, false, 2, 2},
      {"an attached main weapon", 1, true, 0, 4},
  };
  for (const Step& step : steps) {
    engine::Ref<WeaponBase> w;
    if (step.attach) {
      w = MakeWeapon(step.id);
      player->AttachWeapon(step.id, w);
    } else {
      w = player->SpawnWeapon(step.id, -1, false);
    }
    EXPECT_EQ(GroupOf(w), step.group) << step.what;
    EXPECT_EQ(player->queued_level_ups, step.queued) << step.what;
  }
  // This holds the bonus of a single join, 2, while the queue has already reached 4.
  EXPECT_EQ(player->weapon_bonus_levels, 2);
  EXPECT_EQ(player->weapon_bonus_source, 1);
}

TEST_F(WeaponsHeldTest, AddingRefreshesTheSwapHintTheSlotIconsAndTheLights) {
  auto hud = MakeWith<GameHud>("hud");
  hud->set_enabled(false);
  hud->player = player;
  hud->weaponSwapHint = MakeObject("swap hint");
  // The hint and the icon start inactive, so finding them active later proves that adding a weapon
  // switched them on.
  hud->weaponSwapHint->SetActive(false);
  hud->weaponSlotVisual = MakeObject("group 2 icon");
  hud->weaponSlotVisual->SetActive(false);
  player->hud = hud;
  Define(4, {2});
  Define(1, {0});
  player->group_capacity[2] = 2;
  player->SpawnWeapon(4, 1, false);  // level 1: not yet at its evolution stage
  EXPECT_FALSE(hud->weaponSwapHint->active_self());
  EXPECT_TRUE(hud->weaponSlotVisual->active_self()) << "group 2 holds a weapon";
  // The second copy comes in at level 3 and turns the hint on; the first, at level 1, turned on
  // just the slot icon.
  player->SpawnWeapon(4, 3, false);
  EXPECT_TRUE(hud->weaponSwapHint->active_self());

  // An attached weapon dims the lights of its crowded hand like a spawned one.
  player->group0_limit = player->group1_limit = 5;
  player->SpawnWeapon(1, -1, false);
  auto lit = player->SpawnWeapon(1, -1, false);
  ASSERT_EQ(GroupOf(lit), 0);
  // The light belongs to a weapon that is already held, so the attach below has to update its
  // neighbours in the group and not just the newcomer.
  auto light = MakeWith<engine::Light>("light", lit->transform());
  lit->lights = {light};
  player->AttachWeapon(1, MakeWeapon(1));
  ASSERT_EQ(player->group_count[0], 2);
  EXPECT_FLOAT_EQ(light->intensity(), 0.78f);
}

TEST_F(WeaponsHeldTest, ALevelFillsAGapANewWeaponTakesTheCountSlot) {
  Define(6, {2});
  player->group_capacity[2] = 4;
  auto a = player->SpawnWeapon(6, -1, false);
  auto b = player->SpawnWeapon(6, -1, false);
  ASSERT_EQ(b->slot, 1);
  engine::Object::Destroy(a->game_object());  // a destroyed weapon is an empty slot
  Step(1);
  // A spawn with a level looks for the first empty slot and finds the one the destroyed weapon
  // left. The count was not lowered by the destruction, so it rises from 2 to 3 here.
  EXPECT_EQ(player->SpawnWeapon(6, 0, false)->slot, 0);
  // A new weapon, level -1, goes to the slot numbered by the count, which is 3, and leaves slot 2
  // empty.
  EXPECT_EQ(player->SpawnWeapon(6, -1, false)->slot, 3);
}

TEST_F(WeaponsHeldTest, ReadyObjectsComeFirstAndFurtherCopiesAreInstantiated) {
  Define(7, {2});
  player->group_capacity[2] = 3;
  auto ready = MakeWith<WeaponBase>("ready 7");
  ready->type_id = 7;
  // The pooled object starts inactive, so the active check after the spawn shows that taking it
  // from the pool switches it on.
  ready->game_object()->SetActive(false);
  player->weapon_pool.rows[7].instances = {ready};
  player->weapon_pool.rows[7].count = 1;
  auto first = player->SpawnWeapon(7, -1, true);
  EXPECT_TRUE(first == ready);
  EXPECT_TRUE(ready->game_object()->active_self());
  // The only ready object is in use: the second copy is a new one, not the same object twice.
  auto second = player->SpawnWeapon(7, -1, true);
  ASSERT_TRUE(second);
  EXPECT_FALSE(second == ready);
  EXPECT_EQ(player->group_count[2], 2);
}

TEST_F(WeaponsHeldTest, RemovalKeepsTheLastHandWeaponShiftsTheRestAndRefunds) {
  Define(1, {0});
  Define(6, {2});
  player->group_capacity[2] = 3;
  auto hand = player->SpawnWeapon(1, -1, false);  // the main groups' balance puts it in group 1
  ASSERT_EQ(hand->group, 1);
  // This is the last weapon in the main groups, so an unforced removal is refused and the weapon
  // stays for the forced one at the end.
  EXPECT_FALSE(player->RemoveWeapon(1, 0, false, false, false));
  std::vector<engine::Ref<WeaponBase>> row;
  for (int i = 0; i < 3; ++i) row.push_back(player->SpawnWeapon(6, -1, false));
  row[0]->spent_gold = 15;
  // The tag is put on after the spawn, so its level has to be raised by hand for the removal to
  // have something to take back.
  row[0]->tag_ids = {2};
  player->upgrade_levels->levels[2] = 1;
  player->gold = 0;
  ASSERT_TRUE(player->RemoveWeapon(2, 0, false, false, false));
  // The share of 15 is 4.5, and the player receives a whole 4.
  EXPECT_EQ(player->gold, 4);  // 30 % of 15
  EXPECT_EQ(player->upgrade_levels->levels[2], 0);
  EXPECT_FALSE(row[0]->game_object()->active_self());
  EXPECT_TRUE(player->weapons[2][0] == row[1]);
  EXPECT_TRUE(player->weapons[2][1] == row[2]);
  // The later weapons move down one place and the freed last slot becomes an empty reference. The
  // row is not shortened, so slot 2 can still be read.
  EXPECT_FALSE(player->weapons[2][2]);
  // The stored slot has to follow the shift, here from 2 to 1, or the weapon would point at the
  // wrong place in its row.
  EXPECT_EQ(row[2]->slot, 1);
  EXPECT_EQ(player->group_count[2], 2);
  EXPECT_EQ(player->weapon_copies[6], 2);
  EXPECT_FALSE(player->RemoveWeapon(2, 2, false, false, false));  // an empty slot
  EXPECT_TRUE(player->RemoveWeapon(1, 0, true, true, false));      // forced
  EXPECT_FALSE(hand->game_object()->active_self());
}

TEST_F(WeaponsHeldTest, QueriesOverTheHeldWeapons) {
  Define(1, {0, 1}, {3});
  Define(2, {2}, {3, 3});
  Define(3, {4});
  player->group1_limit = player->group0_limit = 5;
  player->group_capacity[2] = 2;
  player->SpawnWeapon(1, -1, false);
  player->SpawnWeapon(1, -1, false);
  player->SpawnWeapon(2, -1, false);
  player->SpawnWeapon(3, -1, false);
  // The argument selects a set of groups and is not a group number: 0 counts all four weapons, 1
  // counts the two in the main groups, and 3 finds one although group 3 is empty. An unknown
  // selector counts nothing.
  EXPECT_EQ(player->CountEquippedInGroups(0), 4);
  EXPECT_EQ(player->CountEquippedInGroups(1), 2);
  EXPECT_EQ(player->CountEquippedInGroups(2), 1);
  EXPECT_EQ(player->CountEquippedInGroups(3), 1);
  EXPECT_EQ(player->CountEquippedInGroups(9), 0);
  // Both main groups hold weapon 1, so two objects make one distinct weapon.
  EXPECT_EQ(player->CountDistinctHandWeapons(), 1);
  // Weapon 1 twice counts once; weapon 2 lists the tag twice and counts twice.
  EXPECT_EQ(player->CountDistinctWeaponsWithTag(3), 3);
  EXPECT_TRUE(player->HasWeapon(2));
  EXPECT_FALSE(player->HasWeapon(9));
  EXPECT_TRUE(player->HasWeaponInGroups(3));
  EXPECT_EQ(player->CountWeaponsHeld(), 4);
  EXPECT_TRUE(player->HasFreeSlotInGroup(4));
  player->SpawnWeapon(2, -1, false);
  EXPECT_FALSE(player->HasFreeSlotInGroup(2));
  // A group number beyond the five groups answers false.
  EXPECT_FALSE(player->HasFreeSlotInGroup(7));
  EXPECT_TRUE(player->FindWeaponByKey(3) == player->weapons[4][0]);
}

TEST_F(WeaponsHeldTest, LevelScaledLimitsNeverShrinkAndReadLevel16AtMost) {
  // Pairs of a starting level and the limit that holds from it. The row for level 20 exists to
  // show that the limits do not reach it.
  player->group0_limit_table = {LevelLimit{0, 1}, LevelLimit{5, 2}, LevelLimit{10, 3}, LevelLimit{16, 4},
                                LevelLimit{20, 5}};
  player->group1_limit_table = player->group0_limit_table;
  player->level = 30;
  player->UpdateLevelScaledLimits();
  // Level 30 is read as 16, which gives 4 and not the 5 of the last row.
  EXPECT_EQ(player->group0_limit, 4);
  EXPECT_TRUE(player->IsLevelChoice(5, false));  // the choice reads the level itself
  player->level = 6;
  player->UpdateLevelScaledLimits();
  // Level 6 falls in the row that starts at 5 and would give 2, but the limit reached earlier
  // stays.
  EXPECT_EQ(player->group1_limit, 4);  // never lowered
  EXPECT_TRUE(player->IsLevelChoice(2, true));
  RunModifiers::AddModifier(ModifierRecord(55, 1, 0));
  player->level = 0;
  player->UpdateLevelScaledLimits();
  // With modifier 55 active both limits come to 5, even at level 0, whose own row gives 1.
  EXPECT_EQ(player->group0_limit, 5);
  EXPECT_EQ(player->group1_limit, 5);
}

TEST_F(WeaponsHeldTest, WeaponSetsRebuildInTheInterleavedOrderWithTheirPackages) {
  for (int id : {5, 6, 7, 33}) Define(id, {0, 1, 2});
  WeaponItemRecord item;
  item.refresh_upgrades = {WeaponUpgradeId{4}};
  SetItem(6, item);
  // Four parallel tables indexed by group and slot; the entries at one position describe one
  // weapon. They are sized by the prepare call first and then filled with the empty markers.
  PlayerController::WeaponSetRows ids, levels, refreshes, forms;
  PlayerController::PrepareWeaponSet(ids, levels, refreshes, forms);
  PlayerController::ClearWeaponSet(ids, levels, refreshes, forms);
  ASSERT_EQ(ids[0].size(), 5u);
  EXPECT_EQ(ids[0][0], PlayerController::kNoWeapon);
  EXPECT_EQ(levels[0][0], -1);
  ids[1][0] = 5;
  ids[0][0] = 6;
  // Two refreshes of a weapon whose item record lists upgrade 4 should give that upgrade a count
  // of 2.
  refreshes[0][0] = 2;
  ids[1][2] = 7;  // after an empty slot
  ids[2][0] = 33;
  forms[2][0] = -1;
  player->group0_limit = player->group1_limit = 5;
  player->RestoreWeaponSet(ids, levels, refreshes, forms);
  // Serials are handed out in spawn order, so they reveal the order of the rebuild. A weapon that
  // is not held gives -1.
  auto serial_of = [&](int id) { return player->FindWeaponByKey(id) ? player->FindWeaponByKey(id)->serial : -1; };
  // Slot by slot, group 1 comes before group 0, and the empty slot does not end the pass: 5, then
  // 6, then 7 from slot 2. Group 2 follows after the main groups.
  EXPECT_EQ(serial_of(5), 0);
  EXPECT_EQ(serial_of(6), 1);
  EXPECT_EQ(serial_of(7), 2);
  EXPECT_EQ(serial_of(33), 3);
  auto six = player->FindWeaponByKey(6);
  EXPECT_EQ(six->UpgradeCount(4), 2);
  EXPECT_EQ(six->upgrade_applications, 2);
  EXPECT_FALSE(player->restoring_weapons);

  PlayerController::WeaponSetRows saved_ids, saved_levels, saved_refreshes, saved_forms;
  PlayerController::PrepareWeaponSet(saved_ids, saved_levels, saved_refreshes, saved_forms);
  PlayerController::ClearWeaponSet(saved_ids, saved_levels, saved_refreshes, saved_forms);
  PlayerController::SaveWeaponSet(saved_ids, saved_levels, saved_refreshes, saved_forms);
  // The place is read from the weapon itself, since the rebuild may put it elsewhere than the row
  // it was listed in.
  EXPECT_EQ(saved_refreshes[six->group][six->slot], 2);
  EXPECT_EQ(saved_ids[six->group][six->slot], 6);
  const auto form = player->FindWeaponByKey(33);
  // The form went in as -1 and is saved as 0.
  EXPECT_EQ(saved_forms[form->group][form->slot], 0);
}

// The group-wide calls on the held weapons: two of the main groups and one of group 2.
class GroupCallsTest : public WeaponsHeldTest {
 protected:
  void SetUp() override {
    WeaponsHeldTest::SetUp();
    for (int g : {0, 1, 2}) {
      // The weapons are placed straight into the rows, without balancing or the effects of a
      // spawn, so the group and the count have to be set by hand.
      auto w = MakeWeapon(3);
      w->group = g;
      w->ammo = 2;
      player->weapons[static_cast<size_t>(g)] = {w};
      player->group_count[static_cast<size_t>(g)] = 1;
      held.push_back(w);
    }
  }
  std::vector<engine::Ref<WeaponBase>> held;  // groups 0, 1 and 2
};

TEST_F(GroupCallsTest, TheAllReloadingTimerStartsWhenTheLastMainWeaponStartsReloading) {
  held[2]->StartReload();
  held[0]->StartReload();
  EXPECT_EQ(player->all_reloading_timer, 0.0f) << "group 1 still has ammo; group 2 does not count";
  held[1]->StartReload();
  EXPECT_FLOAT_EQ(player->all_reloading_timer, 0.1f);
  // A single main weapon never starts it.
  player->all_reloading_timer = 0;
  held[0]->FinishReload(0, true);
  // Group 1 now counts as empty while its weapon object is still reloading. The count is therefore
  // what keeps the timer at 0.
  player->group_count[1] = 0;
  held[0]->ammo = 2;
  held[0]->StartReload();
  EXPECT_EQ(player->all_reloading_timer, 0.0f);
}

TEST_F(GroupCallsTest, StoppingTheMainWeaponsEndsTheirFireAndFillsTheirMagazines) {
  for (const auto& w : held) {
    w->is_firing = true;
    w->StartReload();
    // Set again after StartReload, so there is a firing flag to clear whatever the reload did to
    // it.
    w->is_firing = true;
  }
  player->StopPrimaryWeapons();
  for (int g : {0, 1}) {
    EXPECT_FALSE(held[static_cast<size_t>(g)]->is_firing) << g;
    EXPECT_EQ(held[static_cast<size_t>(g)]->reload_timer, 0.0f) << g;
    // The reload is ended with a full magazine, not merely paused: the timer is 0 and the ammo
    // equals GetAmount.
    EXPECT_EQ(held[static_cast<size_t>(g)]->ammo, static_cast<float>(held[static_cast<size_t>(g)]->GetAmount())) << g;
  }
  EXPECT_TRUE(held[2]->is_firing) << "group 2 goes on";
  EXPECT_GT(held[2]->reload_timer, 0.0f);
}

TEST_F(GroupCallsTest, ReadyingTheWeaponsLetsEveryWaitingOneFireAtItsNextTick) {
  // The time between two shots; an accumulator that has reached it lets the weapon fire.
  const float interval = 1.0f / held[0]->GetFireRate();
  held[0]->fire_accumulator = 0.2f * interval;
  held[1]->fire_accumulator = -1.0f;  // held back on purpose
  held[2]->fire_accumulator = 1.5f * interval;
  player->ReadyAllWeapons();
  // An accumulator between zero and one interval is raised to exactly one interval, here from 0.2.
  // A negative one is left alone, and one already past the interval, 1.5, is not cut back.
  EXPECT_FLOAT_EQ(held[0]->fire_accumulator, interval);
  EXPECT_FLOAT_EQ(held[1]->fire_accumulator, -1.0f);
  EXPECT_FLOAT_EQ(held[2]->fire_accumulator, 1.5f * interval);
}

}  // namespace
}  // namespace game
