// The starting weapons' shots and level passives: each kind's spread and projectile launch, one
// record per level change, the highest level's bonuses, a kill boost that lasts from the last kill,
// and the pellet doubling that never compounds.
#include <gtest/gtest.h>

#include "src/scene/player_input_state.h"
#include "src/weapon_kinds/crit_damage_boost_weapon.h"
#include "src/weapon_kinds/double_boost_weapon.h"
#include "src/weapon_kinds/hit_boost_weapon.h"
#include "src/weapon_kinds/level_boost_weapon.h"
#include "src/weapon_kinds/pellet_doubling_weapon.h"
#include "src/weapon_kinds/wide_hit_boost_weapon.h"
#include "src/weapons/weapon_ammo_counter.h"
#include "tests/src/weapons/combat_fixture.h"

namespace game {
namespace {

using engine::Ref;

// Builds weapons by hand and calls their level, kill, tick and fire methods directly, so each test
// decides the order of events itself.
class StartingWeaponsTest : public testing::CombatTest {
 protected:
  // Leaves the weapon with no level applied: a test must call OnLevelApplied before it can expect
  // a passive. The stats are the fixture's default row, whichever level is applied later.
  template <class W>
  Ref<W> Make(int type_id) {
    auto weapon = MakeWith<W>("weapon " + std::to_string(type_id));
    weapon->type_id = type_id;
    // Sized to the full upgrade count, all zero, so a test can set a single upgrade by index, as
    // the fan test does with 33 and 38.
    weapon->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
    weapon->level_stats = DefaultLevel();
    return weapon;
  }
  // A lookup that comes back with stat key 0 counts as not registered, so the record passed in
  // must still carry its own non-zero key.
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
  // Taken by value, because the next level change overwrites the weapon's passive.
  const ModifierRecord quarter = weapon->passive;
  EXPECT_EQ(quarter.stat_key, 3);
  EXPECT_FLOAT_EQ(quarter.percent_value, 25.0f);
  EXPECT_EQ(quarter.condition_id, 2) << "for this weapon alone";
  // The record names its weapon by serial, stored as a float in the threshold and read together
  // with condition 2.
  EXPECT_FLOAT_EQ(quarter.threshold, static_cast<float>(weapon->serial));
  EXPECT_EQ(quarter.scale_condition_id, 1);
  EXPECT_FLOAT_EQ(quarter.scale_factor, 1.0f);
  ChangeLevel(*weapon, 3, 4);
  EXPECT_FLOAT_EQ(weapon->passive.percent_value, 50.0f);
  // Records of one weapon and key add up in one entry: 50 there means the 25 % went first.
  EXPECT_FLOAT_EQ(RunModifiers::FindModifierRecord(weapon->passive).percent_value, 50.0f);
  // Removal resets the weapon's passive to key 0, so the lookup afterwards needs this copy to have
  // a real key to search for.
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
  // This kind holds two records at the highest level, and both have to reach the run, which the
  // loop below checks.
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
  // The passive here wraps its record: the level change only fills the record in, and the first
  // kill puts it into the run.
  const ModifierRecord boost = weapon->passive.record;
  EXPECT_EQ(boost.stat_key, 65);
  EXPECT_FALSE(Registered(boost)) << "prepared, not yet in the run";
  weapon->OnKill({}, {});
  EXPECT_TRUE(weapon->passive_active);
  EXPECT_TRUE(Registered(boost));
  for (int i = 0; i < 60; ++i) weapon->Tick(kFrame);
  weapon->OnKill({}, {});  // a second kill 1 s later only refreshes the time left
  // At 60 ticks a second, 170 ticks are about 2.8 s after the second kill and 3.8 s after the
  // first, so the boost survives only if that kill restarted the time. The 20 ticks that follow
  // make it about 3.2 s, past the 3 s duration.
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
  // Writing the row between the clear and the set matters. Were the row written before the clear,
  // 6 would be halved to 3 and doubled back to only 6; with no clear and no new row, 12 would grow
  // to 24.
  weapon->level_stats.shots_per_direction = 6;
  weapon->OnLevelApplied(4);
  EXPECT_FLOAT_EQ(weapon->level_stats.shots_per_direction, 12.0f);
  weapon->OnLevelRemoved(4);
  EXPECT_FLOAT_EQ(weapon->level_stats.shots_per_direction, 6.0f);
}

TEST_F(StartingWeaponsTest, HitscanKindsLaunchOneTrailBulletWithinTheirSpread) {
  // The camera sits at the weapon's mount looking down +z, so a bullet's flight is its shot direction.
  struct Case {
    Ref<WeaponBase> weapon;
    float spread;  // degrees, drawn on each axis for a single pellet
  };
  const Case cases[] = {{Make<LevelBoostWeapon>(0), 0.0f},     {Make<HitBoostWeapon>(1), 0.4f},
                        {Make<DoubleBoostWeapon>(10), 0.0f},   {Make<PelletDoublingWeapon>(11), 8.0f},
                        {Make<WideHitBoostWeapon>(14), 0.6f}};
  for (const Case& c : cases) {
    float widest = 0;
    for (int shot = 0; shot < 200; ++shot) {
      // Emptied before each shot, so the size check below counts this shot's bullets alone.
      c.weapon->active_bullets.clear();
      c.weapon->Fire(false);
      ASSERT_EQ(c.weapon->active_bullets.size(), 1u) << "type " << c.weapon->type_id << ": a projectile, no instant hit";
      // Keeps the largest angle from straight ahead over the 200 shots, which is then held against
      // the kind's spread.
      widest = std::max(widest, engine::Vector3::Angle(c.weapon->active_bullets[0].velocity, {0, 0, 1}));
    }
    if (c.spread == 0) {
      EXPECT_LT(widest, 0.01f) << "type " << c.weapon->type_id << " shoots straight";
    } else {
      // Both axes can reach their limit in one shot, so the widest angle is the spread times the
      // square root of two, about 1.415. For a spread of 8 degrees that allows about 11.33.
      EXPECT_LE(widest, c.spread * 1.415f + 0.01f) << "type " << c.weapon->type_id;
      // The lower bound catches a spread that is ignored or far too small: with 8 degrees, some
      // shot must stray more than 4.8.
      EXPECT_GT(widest, c.spread * 0.6f) << "type " << c.weapon->type_id;
    }
  }
}

TEST_F(StartingWeaponsTest, TheCritKindLaunchesFromItsPoolFanningOnlyWhileHeldOrAimed) {
  auto weapon = Make<CritDamageBoostWeapon>(13);
  // The held state of the fire button decides between one shell and a fan, so the player needs an
  // input object before the first shot.
  if (!player->input) player->input = MakeWith<PlayerInputState>("input");
  weapon->pool_prefab = MakeObject("shell prefab");
  weapon->upgrade_counts[33] = 1;  // a fan of three directions...
  weapon->upgrade_counts[38] = 1;  // ...that the shot may choose
  // Counts launches by what is missing from the pool: it is refilled with five inactive shells,
  // and two left afterwards mean three were launched. Five is more than the widest fan here, so
  // the pool never limits the count.
  auto launched = [&](auto fire) {
    weapon->pool.clear();
    for (int i = 0; i < 5; ++i) {
      auto shell = MakeObject("shell");
      shell->SetActive(false);
      weapon->pool.push_back(shell);
    }
    // Ammo and reload are reset for each run, so that an earlier shot can't hold up the next one.
    weapon->ammo = 10;
    weapon->reload_timer = 0;
    fire();
    return 5 - static_cast<int>(weapon->pool.size());
  };
  player->input->fire_a_held = false;
  EXPECT_EQ(launched([&] { weapon->Fire(false); }), 1);
  EXPECT_FLOAT_EQ(weapon->ammo, 9.0f) << "each shot spends one";
  player->input->fire_a_held = true;
  EXPECT_EQ(launched([&] { weapon->Fire(false); }), 3);
  player->input->fire_a_held = false;
  EXPECT_EQ(launched([&] { weapon->ExtraHookA(); }), 3) << "a turret aimed at its target fans";
  // The last round starts the reload.
  launched([&] {
    // Set inside the callback, because the helper has just put the ammo back to 10.
    weapon->ammo = 1;
    weapon->Fire(false);
  });
  EXPECT_LE(weapon->ammo, 0.0f);
  EXPECT_GT(weapon->reload_timer, 0.0f);
}

TEST_F(StartingWeaponsTest, TheWideKillBoostRaisesStatElevenForItsShorterTime) {
  auto weapon = Make<WideHitBoostWeapon>(14);
  weapon->OnLevelApplied(3);
  EXPECT_EQ(weapon->passive.record.stat_key, 0) << "below the highest level: nothing";
  // A kill below the highest level must not start a boost, since no record has been prepared.
  weapon->OnKill({}, {});
  EXPECT_FALSE(weapon->passive_active);
  ChangeLevel(*weapon, 3, 4);
  const ModifierRecord boost = weapon->passive.record;
  EXPECT_EQ(boost.stat_key, 11);
  EXPECT_FLOAT_EQ(boost.percent_value, 40.0f);
  EXPECT_EQ(boost.condition_id, 2);
  EXPECT_FLOAT_EQ(boost.threshold, static_cast<float>(weapon->serial));
  weapon->OnKill({}, {});
  EXPECT_TRUE(Registered(boost));
  // 145 ticks are about 2.4 s and the ten after them bring it to about 2.6 s, so the boost has to
  // end between the two.
  for (int i = 0; i < 145; ++i) weapon->Tick(kFrame);
  EXPECT_TRUE(weapon->passive_active) << "2.4 s after the kill";
  for (int i = 0; i < 10; ++i) weapon->Tick(kFrame);
  EXPECT_FALSE(weapon->passive_active);
  EXPECT_FALSE(Registered(boost));
  // Taken off while the boost runs: the record goes with it.
  weapon->OnKill({}, {});
  // Confirms that a new kill starts the boost again after it ran out; otherwise the removal below
  // would have nothing to take away.
  ASSERT_TRUE(Registered(boost));
  weapon->OnLevelRemoved(4);
  EXPECT_FALSE(Registered(boost));
  EXPECT_FALSE(weapon->passive_active);
}

TEST(AmmoCounterDigits, TheDrumsShowHundredsTensAndUnits) {
  struct Case {
    int value;
    // Hundreds first, then tens and units, with leading zeros kept: 40 reads 0, 4, 0.
    std::array<int, 3> digits;
  };
  // The last two cases lie outside what three drums can show: 1234 stops at 999 rather than
  // dropping its thousands to read 234, and -3 stops at zero.
  for (const Case c : {Case{157, {1, 5, 7}}, Case{40, {0, 4, 0}}, Case{7, {0, 0, 7}}, Case{999, {9, 9, 9}},
                       Case{1234, {9, 9, 9}}, Case{-3, {0, 0, 0}}}) {
    EXPECT_EQ(WeaponAmmoCounter::Digits(c.value), c.digits) << c.value;
  }
}

}  // namespace
}  // namespace game
