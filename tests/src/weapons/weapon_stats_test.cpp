// The weapon's formulas (stack curve, damage, cooldown, magazine, fire rate, bounce limit, the
// upgrade switches, the aim-assist radius), its damage meters and the upgrade values it shows.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/resources.h"
#include "engine/input/input_device.h"
#include "engine/input/player_input.h"
#include "engine/testing/input_driver.h"

#include "src/core/modifier_record.h"
#include "src/run/character_stats.h"
#include "src/scene/player_input_state.h"
#include "tests/src/weapons/combat_fixture.h"
#include "tests/support/default_texts.h"

namespace game {
namespace {

using testing::CombatTest;

class StackCurveTest : public ::testing::TestWithParam<std::pair<int, float>> {};

TEST_P(StackCurveTest, IsContinuousAcrossItsSteps) {
  EXPECT_FLOAT_EQ(WeaponBase::StackCurve(GetParam().first), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Steps, StackCurveTest,
                         ::testing::Values(std::pair{99, 99.0f}, std::pair{100, 100.0f}, std::pair{199, 174.25f},
                                           std::pair{200, 175.0f}, std::pair{499, 324.5f}, std::pair{500, 325.0f},
                                           std::pair{999, 449.75f}, std::pair{1000, 450.0f},
                                           std::pair{1999, 549.9f}, std::pair{2000, 550.0f},
                                           std::pair{2100, 551.0f}));

class WeaponStatsTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    CharacterStats::active = {};
    CharacterStats::active.crit_chance_bonus = -1;  // no critical hits unless a test wants them
  }
  void TearDown() override {
    CharacterStats::active = {};
    CombatTest::TearDown();
  }
};

TEST_F(WeaponStatsTest, DamageAddsTheUpgradeModifierStackAndDistanceTerms) {
  WeaponStatsRecord row;
  row.value_1 = 2;  // per damage upgrade
  row.value_10 = {5, 10};
  row.value_11 = {0.5f, 0.25f};
  row.value_26 = 0.1f;  // per whole second of sustained fire
  row.value_30 = {1.0f};
  row.value_31 = {20};
  SetStats(3, row);
  auto weapon = MakeWeapon(3);
  weapon->upgrade_counts[0] = 3;
  weapon->serial = 5;
  weapon->sustained_fire_time = 2.7f;
  // +50 % of key 102 for the weapon with serial 5 only: the serial is pushed as fact 2.
  RunModifiers::AddModifier(ModifierRecord(102, 0, 50, 0, 2, 5.0f, 0));
  // u + bonus = 16, x 1.5 = 24; sustained fire adds 2 whole seconds x 0.1 x 24; no near or far upgrade yet.
  EXPECT_FLOAT_EQ(weapon->ComputeDamage(7), 24.0f + 4.8f);
  EXPECT_FALSE(weapon->last_hit_critical);
  weapon->upgrade_counts[9] = 1;
  weapon->upgrade_counts[22] = 1;
  // Near: the first threshold at or past 7 is 10 -> 0.25 x 24; far: 20 -> 1.0 x 24.
  EXPECT_FLOAT_EQ(weapon->ComputeDamage(7), 24.0f + 6.0f + 24.0f + 4.8f);
  // Past every near threshold: no near bonus.
  EXPECT_FLOAT_EQ(weapon->ComputeDamage(15), 24.0f + 24.0f + 4.8f);
  weapon->serial = 4;
  EXPECT_FLOAT_EQ(weapon->ComputeDamage(30), 16.0f + 1.6f * 2);
  EXPECT_EQ(RunModifiers::fact_count, 0);
}

TEST_F(WeaponStatsTest, ACriticalHitAddsTheCriticalDamageOnTop) {
  auto weapon = MakeWeapon(3);
  CharacterStats::active.crit_chance_bonus = 0.995f;  // chance 1.005: one sure level, 0.005 rolled
  CharacterStats::active.crit_damage_bonus = 1.5f;    // critical damage 2.0
  const engine::Random::State before = engine::Random::state();
  const float r = engine::Random::Range(0.0f, 0.9999f);
  engine::Random::set_state(before);
  const float damage = weapon->ComputeDamage(0);
  EXPECT_TRUE(weapon->last_hit_critical);
  EXPECT_FLOAT_EQ(damage, 10.0f + 2.0f * 10.0f * (0.005f > r ? 2.0f : 1.0f));
}

struct CooldownCase {
  const char* name;
  float base;
  float key10_flat;  // percent points of cooldown bonus
  int category;
  bool free_reload;  // run modifier 58
  float expected;
};

class CooldownTest : public WeaponStatsTest, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(CooldownTest, FollowsTheBonusWithAFloor) {
  const CooldownCase& c = GetParam();
  Weaponary entry;
  entry.weapon_id = 3;
  entry.category = c.category;
  catalogue->map.Add(WeaponaryKey{4}, entry);
  WeaponLevelStats level = DefaultLevel();
  level.base_cooldown = c.base;
  auto weapon = MakeWeapon(3, level);
  if (c.key10_flat != 0) RunModifiers::AddModifier(ModifierRecord(10, c.key10_flat, 0));
  if (c.free_reload) RunModifiers::AddModifier(ModifierRecord(58, 1, 0));
  EXPECT_NEAR(weapon->GetCooldown(), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CooldownTest,
    ::testing::Values(CooldownCase{"no_bonus", 2, 0, 1, false, 2.0f},
                      CooldownCase{"bonus_divides", 2, 50, 1, false, 1.3333f},
                      CooldownCase{"malus_multiplies", 2, -50, 1, false, 3.0f},
                      CooldownCase{"zero_base_is_floored", 0, 0, 1, false, 0.0001f},
                      CooldownCase{"category_2_with_free_reload", 2, 0, 2, true, 0.0001f},
                      CooldownCase{"free_reload_needs_category_2", 2, 0, 1, true, 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponStatsTest, MagazineCountsUpgradesFactorAndTheGroupsModifier) {
  WeaponStatsRecord row;
  row.value_2 = 2.7f;  // truncated to 2 per magazine upgrade
  SetStats(3, row);
  auto weapon = MakeWeapon(3);
  weapon->upgrade_counts[2] = 3;
  weapon->group = 2;
  CharacterStats::active.amount_factor_bonus = 0.5f;
  // n = 2 x 3 + 6 = 12; + truncate(0.5 x 12) = 18; key 14 adds 1 for group 2 only.
  RunModifiers::AddModifier(ModifierRecord(14, 1, 0, 0, 1, 2.0f, 0));
  EXPECT_EQ(weapon->GetAmount(), 19);
  weapon->group = 1;
  EXPECT_EQ(weapon->GetAmount(), 18);
}

TEST_F(WeaponStatsTest, FireRateAddsLowHealthHoldFireAndTypeShots) {
  WeaponStatsRecord row;
  row.value_39 = 0.5f;
  SetStats(0, row);
  WeaponLevelStats level = DefaultLevel();
  level.base_fire_rate = 1;
  auto weapon = MakeWeapon(0, level);
  EXPECT_FLOAT_EQ(weapon->GetFireRate(), 1.0f);
  player->manual_fire_released = true;
  EXPECT_FLOAT_EQ(weapon->GetFireRate(), 7.0f);  // + 2, + 4 for type 0
  player->manual_fire_released = false;
  weapon->upgrade_counts[26] = 1;
  player->health = 20;  // 0.2 of the maximum
  EXPECT_FLOAT_EQ(weapon->GetFireRate(), 1.5f);
  weapon->upgrade_counts[32] = 2;
  EXPECT_FLOAT_EQ(weapon->GetFireRate(), 1.5f + 3.0f);
  weapon->level_stats.base_fire_rate = -1;  // fires every tick; the hold-fire shots do not apply
  player->manual_fire_released = true;
  EXPECT_FLOAT_EQ(weapon->GetFireRate(), -1.5f + 3.0f);
}

TEST_F(WeaponStatsTest, SmallQueriesReadTheirUpgradeAndRow) {
  WeaponStatsRecord row;
  row.value_5 = 3;
  row.value_7 = 2;
  row.value_8 = 1.9f;
  row.value_12 = 0.25f;
  row.value_13 = 4;
  row.value_40 = 0.1f;
  SetStats(3, row);
  auto weapon = MakeWeapon(3);
  weapon->level_stats.speed_bonus = 1;
  weapon->level_stats.area_bonus = 0.5f;
  weapon->area_bonus = 1;
  for (int i : {5, 6, 7, 10, 11, 27}) weapon->upgrade_counts[static_cast<size_t>(i)] = 2;
  EXPECT_FLOAT_EQ(weapon->GetProjectileValueA(), 2 * 3 + 2 * 1.0f);
  EXPECT_FLOAT_EQ(weapon->GetProjectileValueB(), 2 * 4 + 100.0f);
  EXPECT_FLOAT_EQ(weapon->GetAreaValue(), 2 * 2 + 0.5f + 1);
  EXPECT_FLOAT_EQ(weapon->GetDurationValue(), 0.5f);
  EXPECT_FLOAT_EQ(weapon->GetReductionFactor(), 0.8f);
  EXPECT_EQ(weapon->GetBounceLimit(nullptr), 2);
  // Key 103 counts the player's copies of the weapon id as scale 1.
  player->weapon_copies[3] = 3;
  RunModifiers::AddModifier(ModifierRecord(103, 1, 0, 0, 12, 3.0f, 0, 1, 1.0f));
  EXPECT_EQ(weapon->GetBounceLimit(nullptr), 2 + 3);
  EXPECT_EQ(weapon->GetBounceLimit(weapon.get()), 2 + 6);  // a target pushes the fact twice
  EXPECT_EQ(weapon->GetPierceLimit(), 0.0f);
}

struct HitMaskCase {
  int index;
  bool modifier_100;
  int level_kind;
  bool expected;
};

class HitMaskTest : public WeaponStatsTest, public ::testing::WithParamInterface<HitMaskCase> {};

TEST_P(HitMaskTest, SwitchesOffUpgradesUnderModifier100AndLevelKind13) {
  const HitMaskCase& c = GetParam();
  auto weapon = MakeWeapon(3);
  weapon->upgrade_counts[static_cast<size_t>(c.index)] = 1;
  if (c.modifier_100) RunModifiers::AddModifier(ModifierRecord(100, 1, 0));
  GameState::selected_constellation = c.level_kind;
  EXPECT_EQ(weapon->GetHitMask(c.index), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HitMaskTest,
                         ::testing::Values(HitMaskCase{12, false, 0, true}, HitMaskCase{12, true, 0, false},
                                           HitMaskCase{12, false, 13, false}, HitMaskCase{31, true, 0, false},
                                           HitMaskCase{31, false, 13, true}, HitMaskCase{13, true, 0, true},
                                           HitMaskCase{13, false, 13, false}, HitMaskCase{8, true, 13, true}));

TEST_F(WeaponStatsTest, AimAssistRadiusFollowsTheDeviceOption) {
  GameState::options.option_value_16 = 0.5f;
  GameState::options.option_value_17 = 2.0f;
  EXPECT_FLOAT_EQ(WeaponBase::GetInputDeviceFactor(), 0.5f * 4.999f + 0.001f);
  player->input = MakeWith<PlayerInputState>("input");
  // A gamepad name alone is not a gamepad scheme: the scheme of the paired devices decides.
  player->input->device_name = "GamepadFamily1";
  EXPECT_FLOAT_EQ(WeaponBase::GetInputDeviceFactor(), 0.5f * 4.999f + 0.001f);
  auto input = player->input->game_object()->AddComponent<engine::PlayerInput>();
  input->set_actions(engine::Resources::Load<engine::InputActionAsset>("input/player_actions_b"));
  engine::Ref<engine::InputDevice> pad = engine::testing::InputDriver::AddDevice("Gamepad", "pad");
  Step();  // the device connects at the next input update
  std::vector<engine::Ref<engine::InputDevice>> devices{pad};
  ASSERT_TRUE(input->SwitchCurrentControlScheme(devices));
  player->input->player_input = input;
  ASSERT_TRUE(player->input->IsGamepadScheme());
  EXPECT_FLOAT_EQ(WeaponBase::GetInputDeviceFactor(), 5.0f);  // clamped to 1
}

TEST_F(WeaponStatsTest, MetersRingOverSixtySecondsOfTheRunClock) {
  auto weapon = MakeWeapon(3);
  weapon->RecordDamage(-5);
  EXPECT_EQ(weapon->damage_total, 0.0f);
  weapon->AddActiveTime(2);
  weapon->RecordDamage(30);
  EXPECT_FLOAT_EQ(weapon->GetAverageDamagePerSecond(), 15.0f);
  weapon->SetHistorySecond(75);  // clamped to the last cell
  EXPECT_EQ(weapon->history_cursor, 59);
  EXPECT_FLOAT_EQ(weapon->damage_per_second, 15.0f);  // summed before the new cell is cleared
  weapon->AddActiveTime(1);
  weapon->RecordDamage(3);
  EXPECT_FLOAT_EQ(weapon->GetRecentDamagePerSecond(), 11.0f);
  weapon->SetHistorySecond(-3);
  EXPECT_EQ(weapon->history_cursor, 0);
  EXPECT_FLOAT_EQ(weapon->GetRecentDamagePerSecond(), 1.0f * 3 / 1);
  EXPECT_FLOAT_EQ(weapon->damage_total, 33.0f);
}

TEST_F(WeaponStatsTest, TimedBuffRunsOutAndLeavesTheRegistry) {
  auto weapon = MakeWeapon(3);
  TimedModifier buff(ModifierRecord(13, 2, 0), 0);
  buff.elapsed = 0.02f;  // seconds left
  RunModifiers::AddModifier(ModifierRecord(13, 6, 0));
  bool active = true;
  Step(1);
  WeaponBase::TickTimedModifier(*weapon, buff, active, 3);
  EXPECT_TRUE(active);
  Step(1);
  WeaponBase::TickTimedModifier(*weapon, buff, active, 3);
  EXPECT_FALSE(active);
  EXPECT_EQ(RunModifiers::GetModifiedStat(0, 13, true), 0.0f);  // removed entirely
}

TEST_F(WeaponStatsTest, UpgradeValuesShowTheWeaponsCurrentNumbers) {
  testing::LoadDefaultTexts();
  WeaponStatsRecord row;
  row.value_1 = 1.5f;   // damage per upgrade
  row.value_3 = 0.1f;   // critical chance per upgrade
  row.value_7 = 2;      // area per upgrade
  row.value_12 = 0.25f;  // duration per upgrade
  SetStats(3, row);
  WeaponLevelStats level = DefaultLevel();
  level.base_cooldown = 2;
  level.area_bonus = 0.5f;
  auto weapon = MakeWeapon(3, level);
  weapon->area_bonus = 1;
  CharacterStats::active.crit_chance_bonus = 0.04f;  // with the base 0.01: a chance of 0.05
  CharacterStats::active.crit_damage_bonus = 1.0f;   // with the base 0.5: 1.5
  RunModifiers::AddModifier(ModifierRecord(10, 50, 0));  // cooldown 2 / 1.5
  const std::pair<int, std::string> before_upgrades[] = {
      {3, "5%"},  // 0.05 must not truncate to 4
      {8, "No"},
      {12, "No"},
  };
  for (const auto& [index, expected] : before_upgrades)
    EXPECT_EQ(weapon->GetUpgradeValueText(index), expected) << "index " << index;

  for (int i : {0, 3, 4, 6, 8, 10, 12, 29, 34}) weapon->upgrade_counts[static_cast<size_t>(i)] = 2;
  weapon->upgrade_counts[29] = 4;
  const std::pair<int, std::string> cases[] = {
      {0, "3"},
      {1, "1.33s"},
      {3, "25%"},     // 2 x 0.1 + 0.001 + 0.05
      {4, "x2.7"},    // 1.5 + 2 x 0.1 + 1
      {6, "5.5 m"},   // 2 x 2 + 0.5 + 1
      {8, "Yes"},
      {10, "50%"},
      {12, "Yes"},
      {13, "No"},
      {29, "4"},
      {32, "0"},
      {35, "Yes"},  // 34 to 36 follow the switch of 34
      {36, "Yes"},
      {21, ""},
      {37, ""},
      {45, ""},
      {46, ""},
      {-1, ""},
  };
  for (const auto& [index, expected] : cases)
    EXPECT_EQ(weapon->GetUpgradeValueText(index), expected) << "index " << index;

  // A switch that a run modifier turns off reads as off.
  RunModifiers::AddModifier(ModifierRecord(100, 1, 0));
  EXPECT_EQ(weapon->GetUpgradeValueText(12), "No");
}

}  // namespace
}  // namespace game
