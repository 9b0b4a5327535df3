// Weapons raised by the level-up screen's upgrade choices, which change the level without a level
// row and raise a weapon past the last one: the kinds' level records follow the raise, and what a
// kind does at the top row it keeps doing above it.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "src/core/ids.h"
#include "src/core/modifier_record.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/level_up_screen.h"
#include "src/weapon_kinds/effect_shot_weapon.h"
#include "src/weapon_kinds/recharging_weapon.h"
#include "src/weapons/owned_item.h"
#include "tests/src/weapon_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

class RaisedLevelsTest : public testing::KindArenaTest {
 protected:
  // One upgrade choice taken for the weapon on the level-up screen.
  void Raise(const WeaponBase& weapon) {
    ASSERT_TRUE(player->level_up_screen);
    const int before = weapon.level;
    player->level_up_screen->ApplyUpgradeChoice({1, weapon.type_id, kUpgradeDamage});
    ASSERT_EQ(weapon.level, before + 1);
  }
  // What the run's records add up to; in a quiet arena only the held weapon changes them.
  static float RunRecords() {
    const RunModifiers* run = RunModifiers::Current();
    float sum = 0.0f;
    for (int i = 0; i < RunModifiers::record_count; ++i) {
      const ModifierRecord& r = run->records[static_cast<std::size_t>(i)];
      sum += r.flat_value + r.percent_value;
    }
    return sum;
  }
};

struct OwnRecordRow {
  const char* name;
  int weapon_id;
};

class RaisedOwnRecordsTest : public RaisedLevelsTest, public ::testing::WithParamInterface<OwnRecordRow> {};

TEST_P(RaisedOwnRecordsTest, ARaiseToTheTopRowGivesItsRecordOnceAndARaisePastItKeepsIt) {
  const OwnRecordRow& row = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = Hold(row.weapon_id, 3);
  ASSERT_TRUE(weapon);
  const float at_three = RunRecords();
  Raise(*weapon);
  const float at_four = RunRecords();
  EXPECT_GT(at_four, at_three) << "the raise to the top row brings its record";
  // A second raise, past the rows: the record stays, neither lost nor doubled.
  Raise(*weapon);
  EXPECT_FLOAT_EQ(RunRecords(), at_four);
  // Set to its top row again (as the shop does), it holds that same record once.
  OwnedItem::SetLevel(*weapon, 4, true);
  EXPECT_FLOAT_EQ(RunRecords(), at_four);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RaisedOwnRecordsTest,
                         ::testing::Values(OwnRecordRow{"level_boost", kWeaponLevelBoost},  // a record at every level
                                           OwnRecordRow{"tinted_shot", kWeaponTintedShot},
                                           OwnRecordRow{"spin_up", kWeaponSpinUp},
                                           OwnRecordRow{"swing", kWeaponSwing},
                                           OwnRecordRow{"crit_strike", kWeaponCritStrike},
                                           OwnRecordRow{"pointer_beam", kWeaponPointerBeam},
                                           OwnRecordRow{"bonus_shot", kWeaponBonusShot},
                                           OwnRecordRow{"joint_beam", kWeaponJointBeam},
                                           OwnRecordRow{"shield_fed", kWeaponShieldFed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaisedLevelsTest, PastTheTopRowTheDiscsOwnKillsStillShortenItsCharge) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> held = Hold(kWeaponDiscThrow, 4);
  auto* disc = dynamic_cast<RechargingWeapon*>(held.get());
  ASSERT_NE(disc, nullptr) << "weapon " << kWeaponDiscThrow << " plays a recharging kind";
  Raise(*held);
  const Ref<Enemy> enemy = EnemyAt(6.0f);
  ASSERT_TRUE(enemy);
  disc->charge_timer = 5.0f;
  player->OnEnemyKilled(held, enemy, 1.0f);
  EXPECT_FLOAT_EQ(disc->charge_timer, 4.0f);
}

TEST_F(RaisedLevelsTest, PastTheTopRowACloseKillStillPutsTheBuffInForce) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = Hold(kWeaponCloseHitBuff, 4);
  ASSERT_TRUE(weapon);
  Raise(*weapon);
  const Ref<Enemy> enemy = EnemyAt(2.0f);
  ASSERT_TRUE(enemy);
  ASSERT_EQ(RunModifiers::FindActiveModifier(37).stat_key, 0);
  player->OnEnemyKilled(weapon, enemy, 1.0f);
  EXPECT_EQ(RunModifiers::FindActiveModifier(37).stat_key, 37) << "the close kill's timed bonus";
}

TEST_F(RaisedLevelsTest, PastTheTableTheShieldFedWeaponKeepsGivingShields) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = Hold(kWeaponShieldFed, 4);
  ASSERT_TRUE(weapon);
  Raise(*weapon);
  Step(60 * 7);  // past the layer the top row gave
  EXPECT_GT(player->shield_layer_count, 0);
}

// The effect-shot weapon's shared run effect is withdrawn with its top row and registered again
// by the next level: a raise past the top row must leave it registered.
TEST_F(RaisedLevelsTest, PastTheTopRowTheEffectShotWeaponKeepsItsSharedEffect) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = Hold(kWeaponEffectShot, 4);
  ASSERT_TRUE(weapon);
  const auto* shooter = dynamic_cast<const EffectShotWeapon*>(weapon.get());
  ASSERT_TRUE(shooter && shooter->linked_effect) << "the prefab links an effect";
  const std::type_info& effect_type = typeid(*shooter->linked_effect);
  ASSERT_NE(RunModifiers::FindOwnerOfType(effect_type), nullptr);
  Raise(*weapon);
  Step(2);
  EXPECT_NE(RunModifiers::FindOwnerOfType(effect_type), nullptr);
}

}  // namespace
}  // namespace game
