// The weapon shuffler: its reserve list, the pools by kind, the unpaused timer, the exchange with
// the carried-over upgrades, and the draws that find nothing.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "src/player/weapon_data_list.h"
#include "src/player/weapon_shuffler.h"
#include "src/weapon_kinds/level_boost_weapon.h"
#include "tests/src/weapons/combat_fixture.h"
#include "tests/support/achievement_index.h"

namespace game {
namespace {

Weapon_Data Entry(int id) {
  Weapon_Data d;
  d.weapon_id = id;
  return d;
}

TEST(WeaponDataListTest, GrowsAndAnswersMissesWithTheNoneEntry) {
  WeaponDataList list;
  ASSERT_EQ(list.items.size(), 6u);
  for (int id = 0; id < 8; ++id) list.Add(Entry(id));
  EXPECT_EQ(list.Count(), 8);
  EXPECT_EQ(list.items.size(), 8u);  // one entry longer at a time
  EXPECT_EQ(list.Get(7).weapon_id, 7);
  for (int index : {-1, 8, 100}) EXPECT_EQ(list.Get(index).weapon_id, 79) << index;
  EXPECT_THROW(list.GetChecked(8), std::out_of_range);
  EXPECT_EQ(list.FindById(42).weapon_id, 79);
  EXPECT_EQ(list.IndexOf(Entry(3)), 3);

  EXPECT_TRUE(list.RemoveById(3));
  EXPECT_FALSE(list.RemoveById(3));
  EXPECT_EQ(list.Count(), 7);
  EXPECT_EQ(list.Get(3).weapon_id, 4);  // the later entries moved down
  EXPECT_EQ(list.IndexOf(Entry(3)), -1);
  // The none entry is never in a list, so removing a miss changes nothing.
  EXPECT_FALSE(list.Remove(WeaponDataList::None()));
}

class WeaponShufflerTest : public testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    player->group_capacity = {2, 2, 2, 2, 2};
    shuffler = MakeWith<WeaponShuffler>("shuffler");
    shuffler->transform()->set_position({0, -50, 0});
  }

  // Weapon `id` of catalogue kind `kind`, placed in `groups`, with its upgrade options and its
  // start upgrade; its prefab's weapon component is a T.
  template <class T = WeaponBase>
  void Define(int id, int kind, std::vector<int> groups, std::vector<UpgradeOption> options = {},
              WeaponUpgradeId start = WeaponUpgradeId::None) {
    SetClasses(id, groups);
    Weaponary entry;
    entry.weapon_id = id;
    entry.category = kind;
    catalogue->map.Add(WeaponaryKey{id + 1}, entry);
    auto prefab = MakeWith<T>("prefab " + std::to_string(id));
    prefab->type_id = id;
    prefab->game_object()->SetActive(false);
    classes->second_map.Add(WeaponId{id}, prefab->game_object());
    WeaponUpgradeRecord upgrades;
    upgrades.start_upgrade = start;
    upgrades.upgrade_options = options;
    stats->map.Add(WeaponId{id}, upgrades);
  }
  // Every weapon of the default content with its catalogue kind, class list, upgrade options
  // and start upgrade.
  void DefineContentWeapons() {
    const auto content_classes = engine::Resources::Load<WeaponClassTable>("tables/weapon_classes");
    const auto content_catalogue = engine::Resources::Load<WeaponaryTable>("tables/weaponary");
    const auto content_stats = engine::Resources::Load<WeaponStatsTable>("tables/weapon_stats");
    ASSERT_TRUE(content_classes && content_catalogue && content_stats);
    for (int id = 0; id < kWeaponCount; ++id) {
      std::vector<int> groups;
      for (WeaponClass c : content_classes->GetClassIds(WeaponId{id})) groups.push_back(static_cast<int>(c));
      const std::vector<UpgradeOption>* options = content_stats->GetUpgradeOptions(WeaponId{id});
      Define(id, content_catalogue->GetByWeaponId(id).category, groups, options ? *options : std::vector<UpgradeOption>{},
             content_stats->GetStartUpgrade(WeaponId{id}));
    }
  }
  static UpgradeOption Option(int upgrade, int max_count) {
    UpgradeOption o;
    o.upgrade = static_cast<WeaponUpgradeId>(upgrade);
    o.max_count = max_count;
    return o;
  }
  // Sets the shuffler up as its first update does.
  void Prepare() {
    shuffler->Setup();
    shuffler->BuildPools();
    shuffler->needs_setup = false;
  }
  engine::Ref<WeaponBase> Held(int group, int slot) {
    const auto& row = player->weapons[static_cast<size_t>(group)];
    return slot < static_cast<int>(row.size()) ? row[static_cast<size_t>(slot)] : engine::Ref<WeaponBase>{};
  }
  int HeldTotal() {
    int n = 0;
    for (int c : player->group_count) n += c;
    return n;
  }

  engine::Ref<WeaponShuffler> shuffler;
};

TEST_F(WeaponShufflerTest, PoolsHoldOneHiddenReserveOfEveryOfferedWeaponByKind) {
  Define(1, 1, {0, 1});
  Define(2, 1, {0, 1});
  Define(3, 2, {2, 3});
  Define(4, 3, {4});
  Define(5, 4, {4});  // another kind: never pooled
  Define(6, 2, {2, 3});
  // Weapon 6 waits for an achievement that is not unlocked.
  WeaponClassRecord gated = classes->Get(WeaponId{6});
  gated.achievement_id = 2;
  classes->map.Remove(WeaponId{6});
  classes->map.Add(WeaponId{6}, gated);
  Define(7, 1, {0});
  classes->second_map.Remove(WeaponId{7});  // no prefab

  Prepare();
  EXPECT_EQ(shuffler->pool_kind1.Count(), 2);
  EXPECT_EQ(shuffler->pool_kind2.Count(), 1);
  EXPECT_EQ(shuffler->pool_kind3.Count(), 1);
  const Weapon_Data reserve = shuffler->pool_kind2.Get(0);
  EXPECT_EQ(reserve.weapon_id, 3);
  ASSERT_TRUE(reserve.weapon);
  EXPECT_FALSE(reserve.weapon->game_object()->active_self());
  EXPECT_EQ(reserve.weapon->transform()->parent(), shuffler->holder_kind2->transform());
  EXPECT_EQ(shuffler->holder_kind2->transform()->parent(), shuffler->transform());

  AchievementRegistry::BuildIndexMap();
  GameState::achievements_unlocked.assign(static_cast<size_t>(AchievementRegistry::count()), false);
  GameState::achievements_unlocked[testing_support::DenseSlot(2)] = true;
  shuffler->Setup();
  shuffler->BuildPools();
  EXPECT_EQ(shuffler->pool_kind2.Count(), 2);
}

TEST_F(WeaponShufflerTest, ShufflesEveryPeriodOfUnpausedPlay) {
  Define(1, 1, {0, 1});
  Define(2, 1, {0, 1});
  Define(3, 1, {0, 1});
  player->SpawnWeapon(1, -1, false);
  const engine::Ref<WeaponBase> first = Held(1, 0);
  ASSERT_TRUE(first);

  Step();  // the first update sets the pools up
  EXPECT_FALSE(shuffler->needs_setup);
  player->paused = true;
  Step(600);  // ten seconds paused
  EXPECT_EQ(Held(1, 0), first);
  EXPECT_FLOAT_EQ(shuffler->timer, engine::Time::delta_time());
  player->paused = false;
  Step(250);
  EXPECT_EQ(Held(1, 0), first);
  EXPECT_GT(shuffler->timer, 4.0f);
  Step(60);  // five seconds of play have passed
  EXPECT_LT(shuffler->timer, 1.0f);
  ASSERT_EQ(HeldTotal(), 1);
  const engine::Ref<WeaponBase> now = Held(1, 0) ? Held(1, 0) : Held(0, 0);
  ASSERT_TRUE(now);
  EXPECT_NE(now, first);
  EXPECT_EQ(now->type_id, 2);
}

TEST_F(WeaponShufflerTest, AHeldWeaponGivesItsPlaceAndItsUpgradesToAnotherOfItsKind) {
  Define(1, 1, {0, 1}, {Option(0, 5), Option(4, 1)});
  Define(2, 1, {0, 1}, {Option(0, 2), Option(5, 1), Option(8, 3)});
  Define(9, 1, {0, 1});  // the pool's last entry: kind 1 never draws it
  Define(3, 2, {2, 3});
  player->group0_limit = player->group1_limit = 2;
  const engine::Ref<WeaponBase> old_hand = player->SpawnWeapon(1, -1, false);
  const engine::Ref<WeaponBase> side = player->SpawnWeapon(3, -1, false);
  ASSERT_TRUE(old_hand && side);
  old_hand->upgrade_applications = 3;
  Prepare();

  shuffler->Shuffle();
  // The kind-1 weapon became weapon 2 with three upgrades within their maxima; kind 2 had no
  // other weapon, so the side weapon stayed.
  EXPECT_EQ(HeldTotal(), 2);
  engine::Ref<WeaponBase> hand = Held(1, 0) ? Held(1, 0) : Held(0, 0);
  ASSERT_TRUE(hand);
  EXPECT_EQ(hand->type_id, 2);
  EXPECT_TRUE(hand->game_object()->active_self());
  EXPECT_EQ(hand->upgrade_applications, 3);
  const auto& counts = hand->upgrade_counts;
  EXPECT_EQ(counts[0] + counts[5] + counts[8], 3);
  EXPECT_LE(counts[0], 2);
  EXPECT_LE(counts[5], 1);
  EXPECT_EQ(old_hand->upgrade_applications, 0);
  EXPECT_FALSE(old_hand->game_object()->active_self());
  EXPECT_EQ(old_hand->transform()->position(), shuffler->transform()->position());
  EXPECT_EQ(shuffler->pool_kind1.FindById(1).weapon, old_hand);
  EXPECT_EQ(shuffler->pool_kind1.FindById(2).weapon_id, 79);
  EXPECT_EQ(Held(2, 0) ? Held(2, 0) : Held(3, 0), side);
  EXPECT_TRUE(side->game_object()->active_self());
}

TEST_F(WeaponShufflerTest, AWeaponPlacedAheadOfTheVisitDoesNotPushAnUnvisitedOneOut) {
  Define(1, 1, {1, 0});
  Define(2, 1, {1, 0});
  Define(3, 1, {1, 0});
  Define(4, 1, {1, 0});
  Define(9, 1, {1, 0});
  player->group0_limit = player->group1_limit = 2;
  const engine::Ref<WeaponBase> a = player->SpawnWeapon(1, -1, false);
  const engine::Ref<WeaponBase> b = player->SpawnWeapon(2, -1, false);
  ASSERT_NE(a->group, b->group);
  Prepare();

  shuffler->Shuffle();
  // Group 0's replacement goes to group 1 first; group 1's old weapon was still exchanged.
  EXPECT_EQ(HeldTotal(), 2);
  std::set<WeaponBase*> held;
  for (int g = 0; g < 2; ++g)
    for (const auto& w : player->weapons[static_cast<size_t>(g)])
      if (w) held.insert(w.get());
  EXPECT_EQ(held.size(), 2u);
  EXPECT_FALSE(held.count(a.get()));
  EXPECT_FALSE(held.count(b.get()));
  EXPECT_FALSE(a->game_object()->active_self());
  EXPECT_FALSE(b->game_object()->active_self());
}

// The default content's hand weapons, first-hand-only and second-hand-only ones mixed in both
// hands as the hand balance places them, shuffled round after round: the player keeps every
// weapon in its group, each weapon says the slot it sits in (the shop sells by it), the owned
// counts follow what is held, and no upgrade appears that no pick or carry-over gave.
TEST_F(WeaponShufflerTest, ShufflesOfTheContentsHandWeaponsLoseNoneAndKeepTheBooksStraight) {
  DefineContentWeapons();
  player->group_capacity = {5, 5, 1, 1, 2};
  player->group0_limit = player->group1_limit = 2;
  const engine::Ref<WeaponBase> second_hand_only = player->SpawnWeapon(11, 0, false);
  for (int id : {0, 1, 12}) ASSERT_TRUE(player->SpawnWeapon(id, 0, false)) << id;
  ASSERT_EQ(second_hand_only->group, 1);
  ASSERT_EQ(player->group_count, (std::array<int, 5>{2, 2, 0, 0, 0}));
  ASSERT_EQ(player->weapons[0][0]->type_id, 0) << "a first-hand-only weapon balanced into the first hand";
  Prepare();

  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    shuffler->Shuffle();
    EXPECT_EQ(player->group_count, (std::array<int, 5>{2, 2, 0, 0, 0}));
    std::array<int, kWeaponCount> held{};
    for (int g = 0; g < PlayerController::kGroupCount; ++g) {
      for (int s = 0; s < player->group_count[static_cast<size_t>(g)]; ++s) {
        const engine::Ref<WeaponBase> w = Held(g, s);
        ASSERT_TRUE(w) << "group " << g << " slot " << s;
        EXPECT_EQ(w->group, g);
        EXPECT_EQ(w->slot, s);
        EXPECT_TRUE(w->game_object()->active_self());
        int upgrades = 0;
        for (int c : w->upgrade_counts) upgrades += c;
        EXPECT_EQ(upgrades, w->upgrade_applications) << "weapon " << w->type_id;
        ++held[static_cast<size_t>(w->type_id)];
      }
    }
    EXPECT_EQ(player->weapon_copies, held);
  }
}

// A weapon whose level gives the run a passive takes it along when the shuffle takes the weapon
// away, and the weapon that comes in brings its own.
TEST_F(WeaponShufflerTest, ALevelPassiveLeavesWithItsWeapon) {
  Define<LevelBoostWeapon>(1, 1, {0, 1});
  Define<LevelBoostWeapon>(2, 1, {0, 1});
  Define(9, 1, {0, 1});  // the pool's last entry: kind 1 never draws it
  // The boost in force for the weapon of that serial: the kind's own stat (3) under the condition
  // that reads the weapon (2).
  auto passives_of = [](const WeaponBase& w) {
    const RunModifiers& run = *RunModifiers::Current();
    float percent = 0;
    for (int i = 0; i < run.record_count; ++i) {
      const ModifierRecord& r = run.records[static_cast<size_t>(i)];
      if (r.stat_key == 3 && r.condition_id == 2 && r.threshold == static_cast<float>(w.serial)) percent += r.percent_value;
    }
    return percent / 25.0f;  // one boost below the top level
  };
  const engine::Ref<WeaponBase> boost = player->SpawnWeapon(1, 2, false);
  ASSERT_TRUE(boost);
  ASSERT_EQ(passives_of(*boost), 1);
  Prepare();

  shuffler->Shuffle();
  const engine::Ref<WeaponBase> now = Held(1, 0);
  ASSERT_TRUE(now);
  ASSERT_EQ(now->type_id, 2);
  EXPECT_NE(now->serial, boost->serial) << "a weapon new to the player gets a serial of its own";
  EXPECT_EQ(passives_of(*boost), 0) << "the boost left with its weapon";
  EXPECT_EQ(passives_of(*now), 1) << "the weapon that came in starts at its first level";
}

// A draw that finds nothing (no other weapon of the kind, or a reserve object that is gone)
// leaves the player the old weapon with its upgrades.
class WeaponShufflerFailedDrawTest : public WeaponShufflerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WeaponShufflerFailedDrawTest, KeepsTheOldWeaponAndItsUpgrades) {
  const bool reserve_destroyed = GetParam();
  Define(3, 2, {2, 3}, {Option(1, 4)});
  if (reserve_destroyed) Define(6, 2, {2, 3}, {Option(1, 4)});
  const engine::Ref<WeaponBase> side = player->SpawnWeapon(3, -1, false);
  side->upgrade_applications = 2;
  Prepare();
  if (reserve_destroyed) engine::Object::Destroy(shuffler->pool_kind2.FindById(6).weapon->game_object());
  Step();  // the destruction takes effect

  shuffler->Shuffle();
  EXPECT_EQ(HeldTotal(), 1);
  EXPECT_EQ(Held(2, 0), side);
  EXPECT_TRUE(side->game_object()->active_self());
  EXPECT_EQ(side->upgrade_applications, 2);
  EXPECT_EQ(shuffler->pool_kind2.FindById(3).weapon_id, 79);
}

INSTANTIATE_TEST_SUITE_P(EmptyPoolOrGoneReserve, WeaponShufflerFailedDrawTest, ::testing::Bool());

TEST_F(WeaponShufflerTest, TheCarryOverStopsWhenEveryUpgradeIsAtItsMaximum) {
  Define(1, 1, {0, 1});
  Define(2, 1, {0, 1}, {Option(0, 1), Option(3, 1)});
  Define(9, 1, {0, 1});
  const engine::Ref<WeaponBase> old_hand = player->SpawnWeapon(1, -1, false);
  old_hand->upgrade_applications = 5;
  Prepare();

  shuffler->Shuffle();
  engine::Ref<WeaponBase> hand = Held(1, 0) ? Held(1, 0) : Held(0, 0);
  ASSERT_TRUE(hand);
  ASSERT_EQ(hand->type_id, 2);
  EXPECT_EQ(hand->upgrade_applications, 2);
  EXPECT_EQ(hand->upgrade_counts[0], 1);
  EXPECT_EQ(hand->upgrade_counts[3], 1);
  EXPECT_EQ(old_hand->upgrade_applications, 0);
}

TEST_F(WeaponShufflerTest, KindOneDrawsSkipThePoolsLastEntry) {
  for (int id = 1; id <= 3; ++id) Define(id, 1, {0, 1});
  Define(4, 2, {2, 3});
  Define(5, 2, {2, 3});
  Prepare();
  std::set<int> kind1, kind2;
  for (int i = 0; i < 200; ++i) {
    kind1.insert(shuffler->PickRandom(1).first);
    kind2.insert(shuffler->PickRandom(2).first);
  }
  EXPECT_EQ(kind1, (std::set<int>{1, 2}));
  EXPECT_EQ(kind2, (std::set<int>{4, 5}));
  EXPECT_EQ(shuffler->PickRandom(3), (std::pair<int, int>{79, 0}));  // an empty pool
  EXPECT_EQ(shuffler->PickRandom(4), (std::pair<int, int>{79, -1}));
}

}  // namespace
}  // namespace game
