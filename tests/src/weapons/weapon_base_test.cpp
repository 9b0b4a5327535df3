// The weapon base: construction defaults, the instance pool, upgrades with immediate effects,
// level changes from the level rows, the type factory and the per-type tables.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"

#include <string>
#include <typeinfo>
#include <vector>

#include "src/core/weapon_tables.h"
#include "src/player/player_controller.h"
#include "src/profile/unlock_registry.h"
#include "src/weapons/owned_item.h"
#include "src/weapons/weapon_ammo_counter.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

// A weapon that records its hook calls in order.
class ProbeWeapon : public WeaponBase {
 public:
  // Holds the hook calls in the order they ran. The tests compare the whole vector, so an extra,
  // missing or swapped call fails as well as a wrong one.
  std::vector<std::string> calls;
  // The answer OnLevelApplied gives; setting it to false shows that SetLevel hands the hook's
  // result back to its caller.
  bool applied_result = true;

  // Records before running the base, so that a hook the base calls from inside lands after its own
  // "upgrade" entry.
  void ApplyUpgrade(int index) override {
    calls.push_back("upgrade " + std::to_string(index));
    WeaponBase::ApplyUpgrade(index);
  }
  void RefreshWeaponModel(bool keep) override {
    calls.push_back(std::string("refresh ") + (keep ? "keep" : "clear"));
    WeaponBase::RefreshWeaponModel(keep);
  }
  // Does not run the base hook: the result comes from applied_result alone.
  bool OnLevelApplied(int l) override {
    calls.push_back("applied " + std::to_string(l));
    return applied_result;
  }
  void OnLevelRemoved(int l) override { calls.push_back("removed " + std::to_string(l)); }
  void OnAmountUpgraded() override { calls.push_back("amount"); }
};

class WeaponBaseTest : public testing::GameStateTest {};

TEST_F(WeaponBaseTest, FreshWeaponHasItsDefaultsAndPrewarmsTenInstances) {
  auto prefab = MakeObject("pellet");
  auto weapon = MakeWith<WeaponBase>("gun");
  EXPECT_EQ(weapon->special_charge_time, 15.0f);
  EXPECT_EQ(weapon->special_duration, 3.0f);
  EXPECT_EQ(weapon->recoil_limit, 150.0f);
  EXPECT_EQ(weapon->tracer_intensity, 30.0f);
  EXPECT_EQ(weapon->tracer_color, (engine::Color{0.749f, 0.023f, 0.0f, 1.0f}));
  EXPECT_TRUE(weapon->show_reload_hint);
  EXPECT_EQ(weapon->pool_prewarm_count, 10);
  EXPECT_TRUE(weapon->upgrade_counts.empty());
  EXPECT_EQ(weapon->damage_history.size(), 60u);
  EXPECT_EQ(weapon->hit_buffer.size(), 64u);

  // The prefab has to be set before the first Step, because the pool is filled during that step;
  // without a prefab it stays empty.
  weapon->pool_prefab = prefab;
  Step();
  ASSERT_EQ(weapon->pool.size(), 10u);
  for (const auto& instance : weapon->pool) {
    ASSERT_TRUE(instance);
    EXPECT_FALSE(instance->active_self());
    // The pool holds copies; the prefab itself is never one of them.
    EXPECT_FALSE(instance == prefab);
  }
}

TEST_F(WeaponBaseTest, PoolHandsOutTheFirstInstanceAndTakesReturnsBack) {
  auto weapon = MakeWith<WeaponBase>("gun");
  weapon->pool_prefab = MakeObject("pellet");
  // Two instances are enough here: the first spawn leaves one, the second empties the pool, and
  // the third has to make its own.
  weapon->pool_prewarm_count = 2;
  Step();
  // Kept before the spawn, which takes the instance out of the pool and moves the next one to the
  // front.
  const auto first = weapon->pool[0];
  const auto spawned = weapon->SpawnFromPool({1, 2, 3}, engine::Quaternion::identity());
  EXPECT_TRUE(spawned == first);
  EXPECT_TRUE(spawned->active_self());
  EXPECT_EQ(spawned->transform()->position(), (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(weapon->pool.size(), 1u);

  weapon->SpawnFromPool({}, engine::Quaternion::identity());
  const auto extra = weapon->SpawnFromPool({4, 0, 0}, engine::Quaternion::identity());
  ASSERT_TRUE(extra);  // an empty pool makes a new instance, not pooled
  EXPECT_TRUE(weapon->pool.empty());

  // The pool is empty at this point, so the size of 1 that follows is this instance alone,
  // switched off again.
  weapon->ReturnToPool(spawned);
  ASSERT_EQ(weapon->pool.size(), 1u);
  EXPECT_FALSE(spawned->active_self());

  // An instance destroyed elsewhere is skipped, not handed out.
  engine::Object::Destroy(spawned);
  Step();
  // The only instance returned to the pool was the destroyed one, so a valid result here must be
  // newly made from the prefab.
  const auto again = weapon->SpawnFromPool({}, engine::Quaternion::identity());
  EXPECT_TRUE(again);
  EXPECT_FALSE(again == spawned);
}

TEST_F(WeaponBaseTest, WithoutAPoolPrefabThePoolDoesNothing) {
  auto weapon = MakeWith<WeaponBase>("gun");
  Step();
  EXPECT_TRUE(weapon->pool.empty());
  EXPECT_FALSE(weapon->SpawnFromPool({}, engine::Quaternion::identity()));
  // An object from elsewhere is not taken in either: with no prefab set, a return leaves the pool
  // as it was.
  weapon->ReturnToPool(MakeObject("stray"));
  EXPECT_TRUE(weapon->pool.empty());
}

// One upgrade applied to a fresh weapon of the given type, followed by the effects expected of it.
// The values are filled in by position, so the order of the fields must match the case list.
struct UpgradeCase {
  int index;
  int type_id;
  bool counted;
  bool special_ready;
  bool amount_hook;
};

class ApplyUpgradeTest : public WeaponBaseTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(ApplyUpgradeTest, CountsAndAppliesTheImmediateEffect) {
  const UpgradeCase& c = GetParam();
  auto weapon = MakeWith<ProbeWeapon>("gun");
  // The ready glow and the shown ammo are both read back through the counter, so the weapon needs
  // one before the upgrade is applied.
  weapon->counter = weapon->game_object()->AddComponent<WeaponAmmoCounter>();
  // The ready glow lives in the third material of the counter's glow renderer.
  auto glow = MakeObject("glow")->AddComponent<engine::MeshRenderer>();
  auto m = engine::detail::NewObject<engine::Material>();
  glow->set_shared_materials({m, m, m});
  weapon->counter->glow_renderer = glow;
  weapon->type_id = c.type_id;
  // Above the counter's limit of 999, so that the upgrade with index 2 shows the cut and not the
  // plain ammo.
  weapon->ammo = 1234.0f;
  // Differs from the default of 15, so a special_timer of 7 proves that the upgrade fills it from
  // this weapon's own charge time.
  weapon->special_charge_time = 7.0f;
  // The qualified call goes past the probe's override, so no "upgrade" entry is recorded and calls
  // holds only the hooks the base itself triggers.
  weapon->WeaponBase::ApplyUpgrade(c.index);

  // Adding up all the counts also catches an upgrade that was counted under a wrong index.
  int total = 0;
  for (int n : weapon->upgrade_counts) total += n;
  EXPECT_EQ(total, c.counted ? 1 : 0);
  // The rejected indices, 46 and -1, are not looked up: for them the total of 0 is the whole
  // check.
  if (c.counted) {
    EXPECT_EQ(weapon->UpgradeCount(c.index), 1);
  }
  EXPECT_EQ(weapon->special_timer, c.special_ready ? 7.0f : 0.0f);
  EXPECT_EQ(weapon->counter->glow_state, c.special_ready);
  EXPECT_EQ(weapon->calls, c.amount_hook ? std::vector<std::string>{"amount"} : std::vector<std::string>{});
  // The magazine upgrade shows the ammo (at most 999) on the counter.
  EXPECT_EQ(weapon->counter->shown_value, c.index == 2 ? 999 : 0);
}

// 46 and -1 lie just outside the accepted range and change nothing. Index 2 calls the amount hook
// for type 9 but not for type 0, and index 5 on type 9 shows that the type alone does not call it.
INSTANTIATE_TEST_SUITE_P(SpecialIndices, ApplyUpgradeTest,
                         ::testing::Values(UpgradeCase{46, 0, false, false, false},
                                           UpgradeCase{-1, 0, false, false, false},
                                           UpgradeCase{38, 0, true, true, false},
                                           UpgradeCase{2, 0, true, false, false},
                                           UpgradeCase{2, 9, true, false, true},
                                           UpgradeCase{5, 9, true, false, false}));

TEST_F(WeaponBaseTest, FirstTrait42UpgradeRaisesTheHeldRecordAndEarnsItsUnlock) {
  GameState::stats.game_variant = 1;
  auto player = MakeWith<PlayerController>("player");
  GameState::player = player;
  auto a = MakeWith<WeaponBase>("a");
  auto b = MakeWith<WeaponBase>("b");
  // Both weapons must be in the player's list, since the record counts held weapons that have the
  // upgrade.
  player->weapons[0] = {a, b};
  // With a record of 1, the upgrade on the first weapon only equals it; the second weapon makes 2
  // and beats it.
  GameState::stats.stat_58 = 1;
  a->ApplyUpgrade(kUpgradeLingeringDamage);
  EXPECT_EQ(GameState::stats.stat_58, 1) << "one held weapon is no new record";
  EXPECT_FALSE(UnlockRegistry::IsUnlocked(kUnlockLingeringWeaponsHeld));
  b->ApplyUpgrade(kUpgradeLingeringDamage);
  EXPECT_EQ(GameState::stats.stat_58, 2);
  EXPECT_TRUE(UnlockRegistry::IsUnlocked(kUnlockLingeringWeaponsHeld));
  // Two held weapons have the upgrade by now, so if b's second application were counted, the
  // record would jump from 0 to 2.
  GameState::stats.stat_58 = 0;
  b->ApplyUpgrade(kUpgradeLingeringDamage);
  EXPECT_EQ(GameState::stats.stat_58, 0) << "only the first application of the upgrade counts";
  // The player reference is static and would otherwise outlast this test.
  GameState::player = {};
}

// A player whose level map gives weapon type 3 five rows.
class SetLevelTest : public WeaponBaseTest {
 protected:
  void SetUp() override {
    WeaponBaseTest::SetUp();
    player = MakeWith<PlayerController>("player");
    GameState::player = player;
    auto table = engine::detail::NewObject<WeaponItemTable>();
    WeaponItemRecord record;
    for (int i = 0; i < 5; ++i) {
      WeaponLevelRow row;
      // Row i carries upgrade 0 i + 1 times and upgrade 7 once, so the count of upgrade 0 tells
      // which row was applied: 5 means row 4.
      row.upgrades = {{WeaponUpgradeId{0}, i + 1}, {WeaponUpgradeId{7}, 1}};
      // Each value encodes its row and column as 10 * i + v. Row 4 holds 40 to 48, so reading 41
      // means column 1 of the last row.
      for (int v = 0; v < 9; ++v) row.stats.values[static_cast<size_t>(v)] = 10.0f * i + v;
      record.levels.push_back(row);
    }
    table->map.Add(WeaponId{3}, record);
    // SetLevel finds its rows in the map of GameState::player, so the map has to be built before a
    // test changes the level.
    WeaponItemTable::BuildLevelMap(*table, player->weapon_level_map);
    weapon = MakeWith<ProbeWeapon>("gun");
    weapon->type_id = 3;
  }
  void TearDown() override {
    GameState::player = {};
    WeaponBaseTest::TearDown();
  }

  engine::Ref<PlayerController> player;
  engine::Ref<ProbeWeapon> weapon;
};

TEST_F(SetLevelTest, LevelPastTheRowsUsesTheLastRow) {
  // Level 7 is past the five rows and becomes 4, the last index. The stored level and the hook
  // both get this clamped number, not the one asked for.
  EXPECT_TRUE(OwnedItem::SetLevel(*weapon, 7, false));
  EXPECT_EQ(weapon->level, 4);
  EXPECT_EQ(weapon->UpgradeCount(0), 5);
  EXPECT_EQ(weapon->UpgradeCount(7), 1);
  EXPECT_EQ(weapon->level_stats.damage_bonus, 40.0f);
  EXPECT_EQ(weapon->level_stats.amount_bonus, 41);
  EXPECT_EQ(weapon->level_stats.extra_value, 48.0f);
  EXPECT_EQ(weapon->calls.back(), "applied 4");
  EXPECT_TRUE(weapon->level_initialised);
}

TEST_F(SetLevelTest, SecondChangeRemovesTheOldLevelFirstAndResetsTheCounters) {
  OwnedItem::SetLevel(*weapon, 2, false);
  // Row 2 has upgrade 0 three times, and each is a separate ApplyUpgrade call. The model is
  // refreshed after the upgrades and the hook comes last; no "removed" entry appears, because no
  // level was applied before.
  const std::vector<std::string> first{"upgrade 0", "upgrade 0", "upgrade 0", "upgrade 7", "refresh clear", "applied 2"};
  EXPECT_EQ(weapon->calls, first);

  // Taken outside the level rows, to show that the next level change rebuilds the counts from its
  // row instead of adding to them.
  weapon->ApplyUpgrade(12);
  weapon->upgrade_applications = 3;
  weapon->calls.clear();
  // The true flag keeps upgrade_applications and also reaches the refresh as "keep"; the later
  // call with false sets the number back to 0.
  OwnedItem::SetLevel(*weapon, 0, true);
  const std::vector<std::string> second{"removed 2", "upgrade 0", "upgrade 7", "refresh keep", "applied 0"};
  EXPECT_EQ(weapon->calls, second);
  EXPECT_EQ(weapon->UpgradeCount(12), 0);  // upgrades taken after the level are cleared
  EXPECT_EQ(weapon->UpgradeCount(0), 1);
  EXPECT_EQ(weapon->upgrade_applications, 3);  // kept on request

  OwnedItem::SetLevel(*weapon, 1, false);
  EXPECT_EQ(weapon->upgrade_applications, 0);
}

TEST_F(SetLevelTest, TypeWithoutRowsKeepsItsStatsButStillChangesLevel) {
  // The map has rows for type 3 only, so there are none to read stats or upgrades from.
  weapon->type_id = 8;
  weapon->level_stats.base_cooldown = 2.5f;
  // Filled with ones, so that a sum of 0 afterwards proves the counts are cleared even when no row
  // refills them.
  weapon->upgrade_counts.assign(46, 1);
  weapon->applied_result = false;
  EXPECT_FALSE(OwnedItem::SetLevel(*weapon, 6, false));
  // Without rows there is no last index to clamp to, so the level stays at 6 as asked.
  EXPECT_EQ(weapon->level, 6);
  EXPECT_EQ(weapon->SumUpgradeCounts(), 0);
  EXPECT_EQ(weapon->level_stats.base_cooldown, 2.5f);
  const std::vector<std::string> calls{"refresh clear", "applied 6"};
  EXPECT_EQ(weapon->calls, calls);
}

TEST_F(SetLevelTest, NegativeLevelReadsTheFirstRow) {
  OwnedItem::SetLevel(*weapon, -3, false);
  // -3 is raised to 0, and the weapon stores the raised level. Row 0 gives upgrade 0 once and a
  // damage_bonus of 0.
  EXPECT_EQ(weapon->level, 0);
  EXPECT_EQ(weapon->UpgradeCount(0), 1);
  EXPECT_EQ(weapon->level_stats.damage_bonus, 0.0f);
}

TEST_F(SetLevelTest, RefreshSetsTheTrailLifeByTypeAndClearsStacksUnlessKept) {
  weapon->stack_count = 4;
  // The flag is passed on to RefreshWeaponModel, which leaves stack_count alone when it is true
  // but still sets bullet_lifetime.
  OwnedItem::SetLevel(*weapon, 0, true);
  EXPECT_EQ(weapon->stack_count, 4);
  EXPECT_EQ(weapon->bullet_lifetime, 1.0f);
  weapon->type_id = 39;
  weapon->RefreshWeaponModel(false);
  EXPECT_EQ(weapon->stack_count, 0);
  EXPECT_EQ(weapon->bullet_lifetime, 3.0f);
}

TEST_F(SetLevelTest, ElapsedTimeComesFromThePlayersRunClock) {
  player->clock_minutes = 3;
  player->clock_seconds = 12.5;
  weapon->acquired_minutes = 1;
  weapon->acquired_seconds = 40.0f;
  // The clock stands at 3 * 60 + 12.5 = 192.5 s and the weapon was taken at 1 * 60 + 40 = 100 s,
  // which leaves 92.5 s. The total keeps the half second, while the text and held_seconds drop it.
  EXPECT_EQ(weapon->UpdateElapsed(), "1:32");
  EXPECT_EQ(weapon->held_time_total, 92.5f);
  EXPECT_EQ(weapon->held_minutes, 1);
  EXPECT_EQ(weapon->held_seconds, 32.0f);
}

struct TypeTableCase {
  int type_id;
  int order;
  float a, b, c, d;
};

// Uses the plain gtest base, as the tables are static functions of the type id and need no weapon
// or game state.
class TypeTablesTest : public ::testing::TestWithParam<TypeTableCase> {};

TEST_P(TypeTablesTest, OrderAndRatingBars) {
  const TypeTableCase& t = GetParam();
  EXPECT_EQ(WeaponBase::GetTypeOrder(t.type_id), t.order);
  EXPECT_FLOAT_EQ(WeaponBase::GetTypeCoefficient(t.type_id), t.a);
  EXPECT_FLOAT_EQ(WeaponBase::GetTypeCoefficientB(t.type_id), t.b);
  EXPECT_FLOAT_EQ(WeaponBase::GetTypeCoefficientC(t.type_id), t.c);
  EXPECT_FLOAT_EQ(WeaponBase::GetTypeCoefficientD(t.type_id), t.d);
}

// The order does not follow the id: type 11 comes second and type 7 fourteenth. Types 16 and 79
// share order 27 and the same 0.04 for all four bars.
INSTANTIATE_TEST_SUITE_P(Types, TypeTablesTest,
                         ::testing::Values(TypeTableCase{0, 0, 0.2f, 0.4f, 0.6f, 0.9f},
                                           TypeTableCase{11, 1, 1.0f, 0.2f, 0.2f, 0.7f},
                                           TypeTableCase{7, 13, 0.6f, 0.9f, 1.0f, 0.1f},
                                           TypeTableCase{29, 18, 0.8f, 0.3f, 0.1f, 0.6f},
                                           TypeTableCase{28, 15, 0.9f, 0.4f, 0.3f, 0.6f},
                                           TypeTableCase{16, 27, 0.04f, 0.04f, 0.04f, 0.04f},
                                           TypeTableCase{79, 27, 0.04f, 0.04f, 0.04f, 0.04f}));

struct EvolutionCase {
  int type_id;
  int level;
  int special_upgrades;
  bool evolved;
};

class EvolutionTest : public WeaponBaseTest, public ::testing::WithParamInterface<EvolutionCase> {};

TEST_P(EvolutionTest, StageByTypeLevelOrSpecialUpgrade) {
  const EvolutionCase& e = GetParam();
  auto weapon = MakeWith<WeaponBase>("gun");
  weapon->type_id = e.type_id;
  weapon->level = e.level;
  for (int i = 0; i < e.special_upgrades; ++i) weapon->ApplyUpgrade(38);
  EXPECT_EQ(weapon->IsAtEvolutionStage(), e.evolved);
}

// The level needed depends on the type: 2 is enough for type 13, while type 15 needs 4. Type 20
// does not evolve even at level 9 but does with one upgrade 38, which in turn does nothing for
// type 4 at level 2.
INSTANTIATE_TEST_SUITE_P(Types, EvolutionTest,
                         ::testing::Values(EvolutionCase{13, 2, 0, true}, EvolutionCase{13, 1, 0, false},
                                           EvolutionCase{15, 3, 0, false}, EvolutionCase{15, 4, 0, true},
                                           EvolutionCase{4, 2, 1, false}, EvolutionCase{29, 3, 0, true},
                                           EvolutionCase{20, 9, 0, false}, EvolutionCase{20, 0, 1, true}));

struct LockedStartCase {
  int weapon;
  int variant;
  int selected_start;  // variant B's chosen starting weapon
  int state_count;     // entries of the per-character state array
  int changed;         // character whose state is not "owned" (-1: every present one is owned)
  int changed_state;
  bool expected;
};

class LockedStartWeaponTest : public WeaponBaseTest, public ::testing::WithParamInterface<LockedStartCase> {};

TEST_P(LockedStartWeaponTest, TrueWhenACharacterStartingWithItIsNotOwned) {
  const LockedStartCase& c = GetParam();
  GameState::stats.game_variant = c.variant;
  // The chosen start is static, so it is saved here and put back at the end for the tests that
  // follow.
  const int saved_start = GameState::selected_start_index;
  GameState::selected_start_index = c.selected_start;
  // State 2 is "owned"; every entry starts with it, and the case then changes at most one. With 26
  // entries the last index is 25, so character 26 has no state and counts as not owned.
  GameState::character_states.assign(static_cast<std::size_t>(c.state_count), 2);
  if (c.changed >= 0) GameState::character_states[static_cast<std::size_t>(c.changed)] = c.changed_state;
  // An EXPECT and not an ASSERT, because a failed ASSERT would leave the function before the saved
  // start is restored.
  EXPECT_EQ(WeaponBase::IsStartWeaponOfLockedCharacter(c.weapon), c.expected);
  GameState::selected_start_index = saved_start;
}

INSTANTIATE_TEST_SUITE_P(
    States, LockedStartWeaponTest,
    ::testing::Values(LockedStartCase{0, 0, 14, 27, -1, 0, false},   // character 0 owned
                      LockedStartCase{0, 0, 14, 27, 0, 1, true},     // unlocked is not owned
                      LockedStartCase{0, 0, 14, 27, 0, 0, true},     // locked
                      LockedStartCase{0, 0, 14, 27, 1, 0, false},    // another character's weapon
                      LockedStartCase{42, 0, 14, 26, -1, 0, true},   // character 26 has no entry
                      LockedStartCase{42, 0, 14, 0, -1, 0, true},    // no profile array at all
                      LockedStartCase{16, 0, 14, 0, -1, 0, false},   // nobody starts with it
                      LockedStartCase{79, 0, 14, 0, -1, 0, false},   // "none" is nobody's
                      LockedStartCase{5, 1, 5, 27, 20, 0, true},     // variant B: the chosen weapon for all
                      LockedStartCase{0, 1, 5, 27, 20, 0, false}));

// A class the type table names for no id.
class StandInKind : public WeaponBase {};

TEST_F(WeaponBaseTest, FactoryBuildsTheRegisteredKindOfAnIdAndTheBaseForEveryOther) {
  // An id the weapon-id map gives no class yet (the last of them once every kind is built).
  int unnamed_id = -1;
  // Stops at the first id whose class name is still the base's; unnamed_id stays -1 if there is
  // none.
  for (int id = 0; id < kWeaponCount && unnamed_id < 0; ++id)
    if (WeaponBase::KindClassNameForType(id) == "WeaponBase") unnamed_id = id;
  if (unnamed_id < 0) GTEST_SKIP() << "every weapon id has its class";
  EXPECT_EQ(WeaponBase::KindClassNameForType(17), "LaserLineWeapon");
  EXPECT_EQ(WeaponBase::KindClassNameForType(unnamed_id), "WeaponBase");
  // The type table names another class for 5, and the base class for the id it names no class for.
  EXPECT_FALSE(WeaponBase::RegisterWeaponKind<StandInKind>("StandInKind", {5, unnamed_id}));
  // One error for each of the two refused ids.
  EXPECT_EQ(LoggedOfType(engine::LogType::Error).size(), 2u);

  // Type ids 4 and 17 share one kind, which registers itself as its layer loads.
  for (int id : {4, 17}) EXPECT_EQ(WeaponBase::GetComponentTypeForWeapon(id).name, "LaserLineWeapon") << id;
  WeaponBase* built = WeaponBase::GetComponentTypeForWeapon(17).add(*MakeObject("built"));
  ASSERT_NE(built, nullptr);
  // typeid of the dereferenced pointer gives the class of the object itself, not the WeaponBase
  // the pointer is declared with.
  EXPECT_NE(typeid(*built), typeid(WeaponBase)) << "the kind's own class";
  // The unnamed id still gives the base, so the refused registration left nothing behind. The ids
  // 79 and -1 also fall back to it.
  for (int id : {unnamed_id, 79, -1}) EXPECT_EQ(WeaponBase::GetComponentTypeForWeapon(id).name, "WeaponBase") << id;
  WeaponBase* base = WeaponBase::GetComponentTypeForWeapon(unnamed_id).add(*MakeObject("base"));
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(typeid(*base), typeid(WeaponBase));
}

}  // namespace
}  // namespace game
