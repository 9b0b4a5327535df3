// Weapons raised by the level-up screen's upgrade choices, which change the level without a level
// row and raise a weapon past the last one: the kinds' level records follow the raise, and what a
// kind does at the top row it keeps doing above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/animation/animator.h"
#include "src/core/ids.h"
#include "src/core/modifier_record.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/level_up_screen.h"
#include "src/weapon_kinds/effect_shot_weapon.h"
#include "src/weapon_kinds/random_mode_weapon.h"
#include "src/weapon_kinds/recharging_weapon.h"
#include "src/weapon_kinds/spinning_visual_weapon.h"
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

// Only a spinning weapon alone at the top level gets its bonus. The one holding it keeps it when
// an upgrade choice raises it past the top; a level set again at the top (as the shop and the level
// rewards do) while another is there takes it, and gives it back once it is alone there.
TEST_F(RaisedLevelsTest, TheSpinningWeaponsTopLevelBonusGoesOnlyToOneAloneAtTheTop) {
  auto bonus = [] {
    const RunModifiers* run = RunModifiers::Current();
    float percent = 0.0f;
    for (int i = 0; i < RunModifiers::record_count; ++i)
      if (run->records[static_cast<std::size_t>(i)].stat_key == 110)
        percent += run->records[static_cast<std::size_t>(i)].percent_value;
    return percent;
  };
  ASSERT_TRUE(LoadQuietArena());
  const Ref<SpinningVisualWeapon> first = HoldAs<SpinningVisualWeapon>(3);
  ASSERT_TRUE(first) << "weapon " << SpinningVisualWeapon::kTypeId << " plays the spinning kind";
  auto& room = player->group_capacity[static_cast<std::size_t>(first->group)];
  room = std::max(room, 2);
  ASSERT_TRUE(HoldAs<SpinningVisualWeapon>(3));
  // The upgrade choices raise the first of the type the player carries.
  const Ref<WeaponBase> chosen = player->FindWeaponByKey(SpinningVisualWeapon::kTypeId);
  ASSERT_TRUE(chosen);
  Ref<WeaponBase> other;
  for (const auto& group : player->weapons)
    for (const Ref<WeaponBase>& w : group)
      if (w && w != chosen && w->type_id == SpinningVisualWeapon::kTypeId) other = w;
  ASSERT_TRUE(other);
  Raise(*chosen);
  EXPECT_FLOAT_EQ(bonus(), 35.0f) << "the first at the top holds it";
  OwnedItem::SetLevel(*other, 4, true);
  EXPECT_FLOAT_EQ(bonus(), 35.0f) << "the second at the top adds nothing";
  Raise(*chosen);
  EXPECT_FLOAT_EQ(bonus(), 35.0f) << "raised past the top";
  OwnedItem::SetLevel(*chosen, chosen->level + 1, true);
  EXPECT_FLOAT_EQ(bonus(), 0.0f) << "set again at the top beside another";
  ASSERT_TRUE(player->RemoveWeapon(other->group, other->slot, true, true, false));
  OwnedItem::SetLevel(*chosen, chosen->level, true);
  EXPECT_FLOAT_EQ(bonus(), 35.0f) << "set again alone at the top";
}

// The slam's clip plays heavier slams from level 2 and the heaviest at the top; an upgrade choice
// moves it as a bought level does.
TEST_F(RaisedLevelsTest, TheSlamsClipFollowsTheLevelsThatUpgradeChoicesGive) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> held = Hold(kWeaponSlam, 1);
  auto* slam = dynamic_cast<RechargingWeapon*>(held.get());
  ASSERT_TRUE(slam && slam->animator) << "weapon " << kWeaponSlam << " plays the slam with its clip";
  for (const auto& [level, stage] : {std::pair{2, 1}, std::pair{3, 1}, std::pair{4, 2}, std::pair{5, 2}}) {
    Raise(*held);
    ASSERT_EQ(held->level, level);
    EXPECT_EQ(slam->animator->GetInteger("Level"), stage) << "level " << level;
  }
  // A level set moves the clip only when it keeps the weapon's state (as a bought level does); one
  // that starts the weapon afresh leaves the clip as it was.
  OwnedItem::SetLevel(*held, 2, false);
  EXPECT_EQ(slam->animator->GetInteger("Level"), 2) << "set afresh";
  OwnedItem::SetLevel(*held, 2, true);
  EXPECT_EQ(slam->animator->GetInteger("Level"), 1) << "set keeping its state";
}

// The random-mode weapon grants its mode's records by level; raised by an upgrade choice, the mode
// in force grants what the new level gives, and the next mode takes back just that.
TEST_F(RaisedLevelsTest, TheRandomModeWeaponsRecordsFollowARaiseAndLeaveWithTheirMode) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<RandomModeWeapon> weapon = HoldAs<RandomModeWeapon>(1);
  ASSERT_TRUE(weapon) << "weapon " << RandomModeWeapon::kTypeId << " plays the random-mode kind";
  // What the run's records of the modes' keys add up to, and what a mode grants at a level.
  static constexpr std::array<int, 7> kModeKeys{13, 17, 23, 39, 73, 86, 129};
  auto granted = [] {
    const RunModifiers* run = RunModifiers::Current();
    float sum = 0.0f;
    for (int i = 0; i < RunModifiers::record_count; ++i) {
      const ModifierRecord& r = run->records[static_cast<std::size_t>(i)];
      if (std::ranges::find(kModeKeys, r.stat_key) != kModeKeys.end()) sum += r.flat_value;
    }
    return sum;
  };
  auto grants = [](WeaponMode mode, int level) {
    float sum = 0.0f;
    for (const ModifierRecord& r : RandomModeWeapon::ModeRecords(mode, level)) sum += r.flat_value;
    return sum;
  };
  const float before = granted();
  // A mode whose records grow at level 2.
  StepUntil(60 * 200, [&] { return weapon->mode == WeaponMode::Mode1 || weapon->mode == WeaponMode::Mode2; });
  ASSERT_TRUE(weapon->mode == WeaponMode::Mode1 || weapon->mode == WeaponMode::Mode2);
  ASSERT_FLOAT_EQ(granted(), before + grants(weapon->mode, 1));
  Raise(*weapon);
  EXPECT_FLOAT_EQ(granted(), before + grants(weapon->mode, 2)) << "the mode in force grants the new level's";
  const float timer = weapon->mode_timer;
  StepUntil(60 * 20, [&] { return weapon->mode_timer < timer; });  // the next mode draw
  EXPECT_FLOAT_EQ(granted(), before + grants(weapon->mode, 2));
}

}  // namespace
}  // namespace game
