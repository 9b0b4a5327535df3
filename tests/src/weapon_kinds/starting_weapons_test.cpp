// The starting weapons' level passives: one record per level change, the highest level's bonuses,
// a kill boost that lasts from the last kill, and the pellet doubling that never compounds.
#include <gtest/gtest.h>

#include "src/weapon_kinds/crit_damage_boost_weapon.h"
#include "src/weapon_kinds/double_boost_weapon.h"
#include "src/weapon_kinds/hit_boost_weapon.h"
#include "src/weapon_kinds/level_boost_weapon.h"
#include "src/weapon_kinds/pellet_doubling_weapon.h"
#include "src/weapons/weapon_ammo_counter.h"
#include "tests/src/weapons/combat_fixture.h"

namespace game {
namespace {

using engine::Ref;

class StartingWeaponsTest : public testing::CombatTest {
 protected:
  template <class W>
  Ref<W> Make(int type_id) {
    auto weapon = MakeWith<W>("weapon " + std::to_string(type_id));
    weapon->type_id = type_id;
    weapon->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
    weapon->level_stats = DefaultLevel();
    return weapon;
  }
  static bool Registered(const ModifierRecord& r) { return RunModifiers::FindModifierRecord(r).stat_key != 0; }
  // A level change as the framework makes it: the old level cleared, the new one set.
  template <class W>
  static void ChangeLevel(W& weapon, int from, int to) {
    weapon.OnLevelRemoved(from);
    weapon.OnLevelApplied(to);
  }
};

TEST_F(StartingWeaponsTest, TheFirstWeaponKeepsOneBoostForItselfAtEveryLevel) {
  auto weapon = Make<LevelBoostWeapon>(0);
  weapon->OnLevelApplied(3);
  const ModifierRecord quarter = weapon->passive;
  EXPECT_EQ(quarter.stat_key, 3);
  EXPECT_FLOAT_EQ(quarter.percent_value, 25.0f);
  EXPECT_EQ(quarter.condition_id, 2) << "for this weapon alone";
  EXPECT_FLOAT_EQ(quarter.threshold, static_cast<float>(weapon->serial));
  ChangeLevel(*weapon, 3, 4);
  EXPECT_FLOAT_EQ(weapon->passive.percent_value, 50.0f);
  // Records of one weapon and key add up in one entry: 50 there means the 25 % went first.
  EXPECT_FLOAT_EQ(RunModifiers::FindModifierRecord(weapon->passive).percent_value, 50.0f);
  const ModifierRecord half = weapon->passive;
  weapon->OnLevelRemoved(4);
  EXPECT_EQ(weapon->passive.stat_key, 0);
  EXPECT_FALSE(Registered(half)) << "a removed weapon leaves nothing behind";
}

TEST_F(StartingWeaponsTest, HighestLevelBonusesComeAndGoWithTheLevel) {
  auto crit = Make<CritDamageBoostWeapon>(13);
  auto twin = Make<DoubleBoostWeapon>(10);
  crit->OnLevelApplied(3);
  twin->OnLevelApplied(3);
  EXPECT_EQ(crit->passive.stat_key, 0) << "below the highest level: nothing";
  EXPECT_EQ(twin->passive.stat_key, 0);
  ChangeLevel(*crit, 3, 4);
  ChangeLevel(*twin, 3, 4);
  EXPECT_EQ(crit->passive.stat_key, 23);
  EXPECT_FLOAT_EQ(crit->passive.percent_value, 100.0f);
  EXPECT_EQ(twin->passive.stat_key, 31);
  EXPECT_FLOAT_EQ(twin->passive.flat_value, 1.0f);
  EXPECT_EQ(twin->passive_b.stat_key, 32);
  EXPECT_FLOAT_EQ(twin->passive_b.flat_value, 50.0f);
  for (const ModifierRecord* r : {&crit->passive, &twin->passive, &twin->passive_b}) EXPECT_TRUE(Registered(*r));
  const ModifierRecord crit_record = crit->passive;
  crit->OnLevelRemoved(4);
  EXPECT_FALSE(Registered(crit_record));
}

TEST_F(StartingWeaponsTest, AKillBoostLastsItsDurationFromTheLastKillWithOneRegistration) {
  auto weapon = Make<HitBoostWeapon>(1);
  weapon->OnLevelApplied(4);
  const ModifierRecord boost = weapon->passive.record;
  EXPECT_EQ(boost.stat_key, 65);
  EXPECT_FALSE(Registered(boost)) << "prepared, not yet in the run";
  weapon->OnKill({}, {});
  EXPECT_TRUE(weapon->passive_active);
  EXPECT_TRUE(Registered(boost));
  for (int i = 0; i < 60; ++i) weapon->Tick(kFrame);
  weapon->OnKill({}, {});  // a second kill 1 s later only refreshes the time left
  for (int i = 0; i < 170; ++i) weapon->Tick(kFrame);
  EXPECT_TRUE(weapon->passive_active) << "3.8 s after the first kill";
  for (int i = 0; i < 20; ++i) weapon->Tick(kFrame);
  EXPECT_FALSE(weapon->passive_active) << "3 s after the last kill";
  EXPECT_FALSE(Registered(boost));
  weapon->OnLevelRemoved(4);
  EXPECT_EQ(weapon->passive.record.stat_key, 0);
}

TEST_F(StartingWeaponsTest, PelletDoublingAtTheHighestLevelNeverCompounds) {
  auto weapon = Make<PelletDoublingWeapon>(11);
  weapon->level_stats.shots_per_direction = 6;
  weapon->OnLevelApplied(4);
  EXPECT_FLOAT_EQ(weapon->level_stats.shots_per_direction, 12.0f);
  // Set to level 4 again: the clear halves, the level row is written again, the set doubles.
  weapon->OnLevelRemoved(4);
  weapon->level_stats.shots_per_direction = 6;
  weapon->OnLevelApplied(4);
  EXPECT_FLOAT_EQ(weapon->level_stats.shots_per_direction, 12.0f);
  weapon->OnLevelRemoved(4);
  EXPECT_FLOAT_EQ(weapon->level_stats.shots_per_direction, 6.0f);
}

TEST(AmmoCounterDigits, TheDrumsShowHundredsTensAndUnits) {
  struct Case {
    int value;
    std::array<int, 3> digits;
  };
  for (const Case c : {Case{157, {1, 5, 7}}, Case{40, {0, 4, 0}}, Case{7, {0, 0, 7}}, Case{999, {9, 9, 9}},
                       Case{1234, {9, 9, 9}}, Case{-3, {0, 0, 0}}}) {
    EXPECT_EQ(WeaponAmmoCounter::Digits(c.value), c.digits) << c.value;
  }
}

}  // namespace
}  // namespace game
