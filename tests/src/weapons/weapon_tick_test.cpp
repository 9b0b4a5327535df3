// The weapon's frame: shots per second independent of the frame rate with the carried remainder,
// the cap on shots per frame, reloads (delay, timer, instant and finished) and the fire timer they
// leave, the special start, the stop rules of SetFiring and the free-shot modifier.
#include <gtest/gtest.h>

#include <cmath>

#include "src/core/modifier_record.h"
#include "src/scene/debug_switches.h"
#include "src/scene/player_input_state.h"
#include "src/weapons/weapon_ammo_counter.h"
#include "tests/src/weapons/combat_fixture.h"

namespace game {
namespace {

// A kind whose fire only counts.
class CountingWeapon : public WeaponBase {
 public:
  int fired = 0;
  void Fire(bool /*automatic*/) override { ++fired; }
};

class WeaponTickTest : public testing::CombatTest {
 protected:
  engine::Ref<CountingWeapon> MakeCounting(float rate) {
    auto weapon = MakeWith<CountingWeapon>("counting weapon");
    weapon->type_id = 3;
    weapon->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
    weapon->level_stats = DefaultLevel();
    weapon->level_stats.base_fire_rate = rate;
    weapon->ammo = 6;
    return weapon;
  }
  // Ticks as the player's update does, frame by frame.
  void Tick(WeaponBase& weapon, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) {
      Step(1, dt);
      weapon.Tick(dt);
    }
  }
};

struct RateCase {
  float rate;
  int frames;
  float dt;
  int expected_shots;
  int most_per_frame;
};

class FireRateTest : public WeaponTickTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FireRateTest, ShotsPerSecondDoNotDependOnTheFrameRate) {
  const RateCase& c = GetParam();
  auto weapon = MakeCounting(c.rate);
  weapon->is_firing = true;  // a trigger pull started the firing
  int most_in_one_frame = 0;
  for (int i = 0; i < c.frames; ++i) {
    const int before = weapon->fired;
    Tick(*weapon, 1, c.dt);
    most_in_one_frame = std::max(most_in_one_frame, weapon->fired - before);
  }
  EXPECT_NEAR(weapon->fired, c.expected_shots, 1);
  EXPECT_EQ(most_in_one_frame, c.most_per_frame);
}

INSTANTIATE_TEST_SUITE_P(Rates, FireRateTest,
                         ::testing::Values(RateCase{25, 60, 1.0f / 60, 25, 1}, RateCase{25, 30, 1.0f / 30, 25, 1},
                                           RateCase{120, 60, 1.0f / 60, 120, 2},
                                           RateCase{120, 144, 1.0f / 144, 120, 1},
                                           RateCase{-1, 60, 1.0f / 60, 60, 1}));

TEST_F(WeaponTickTest, ContinuousFireAndAnAbsurdRateFireBoundedly) {
  auto weapon = MakeCounting(0);
  weapon->is_firing = true;
  Tick(*weapon, 10);
  EXPECT_EQ(weapon->fired, 0);  // rate 0: nothing
  weapon->upgrade_counts[15] = 1;  // continuous fire: once a frame whatever the rate
  Tick(*weapon, 10);
  EXPECT_EQ(weapon->fired, 10);
  weapon->upgrade_counts[15] = 0;
  weapon->level_stats.base_fire_rate = 1e9f;
  weapon->fired = 0;
  Tick(*weapon, 1);
  EXPECT_EQ(weapon->fired, WeaponBase::kMaxShotsPerTick);
  EXPECT_TRUE(std::isfinite(weapon->fire_accumulator));
  EXPECT_LE(weapon->fire_accumulator, 1e-8f);
}

TEST_F(WeaponTickTest, ReloadsLeaveAFireTimerThatAZeroRateCannotBreak) {
  auto weapon = MakeCounting(0);
  weapon->ammo = 1;
  weapon->StartReload();
  EXPECT_EQ(weapon->fire_accumulator, 0.0f);  // not 1 / 0
  weapon->FinishReload(0, true);
  EXPECT_EQ(weapon->fire_accumulator, 0.0f);
  EXPECT_EQ(weapon->ammo, 6.0f);
  weapon->level_stats.base_fire_rate = 4;
  weapon->ammo = 1;
  weapon->StartReload();
  EXPECT_FLOAT_EQ(weapon->fire_accumulator, 0.25f);
  weapon->level_stats.base_fire_rate = -2;  // every tick: no timer either
  weapon->FinishReload(3, true);
  EXPECT_EQ(weapon->fire_accumulator, 0.0f);
  EXPECT_EQ(weapon->ammo, 3.0f);
}

TEST_F(WeaponTickTest, AnEmptyMagazineWaitsHalfASecondThenReloadsOverTheCooldown) {
  auto weapon = MakeCounting(2);
  weapon->counter = weapon->game_object()->AddComponent<WeaponAmmoCounter>();
  weapon->counter->Bind(weapon->GetAmount(), weapon);
  weapon->ammo = 1;
  weapon->ConsumeAmmo(true, 1);
  EXPECT_FLOAT_EQ(weapon->reload_delay, 0.5f);
  EXPECT_FLOAT_EQ(weapon->reload_timer, 1.0f);  // the cooldown
  EXPECT_FALSE(weapon->counter->counting) << "the count-up waits for the delay";
  Tick(*weapon, 30);
  EXPECT_NEAR(weapon->reload_delay, 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(weapon->reload_timer, 1.0f);  // the timer waits for the delay
  Tick(*weapon, 30);
  EXPECT_NEAR(weapon->reload_timer, 0.5f, 0.02f);
  EXPECT_TRUE(weapon->counter->counting) << "counting up since the delay ended";
  Tick(*weapon, 33);
  EXPECT_EQ(weapon->reload_timer, 0.0f);
  EXPECT_EQ(weapon->ammo, 6.0f);
  EXPECT_FALSE(weapon->counter->counting);
  EXPECT_EQ(weapon->counter->shown_value, 6);
  EXPECT_GT(weapon->active_time_total, 1.0f);
  // A full magazine does not start a reload.
  weapon->StartReload();
  EXPECT_EQ(weapon->reload_timer, 0.0f);
}

TEST_F(WeaponTickTest, FreeShotsAndMagazineLimits) {
  auto weapon = MakeCounting(2);
  RunModifiers::AddModifier(ModifierRecord(66, 1, 0));
  weapon->ConsumeAmmo(true, 1);
  EXPECT_EQ(weapon->ammo, 6.0f);
  weapon->upgrade_counts[WeaponBase::kSpecialFireUpgrade] = 1;
  Tick(*weapon, 3);
  EXPECT_EQ(weapon->special_timer, -1.0f);  // the charge is held while the modifier is in force
  weapon->SetAmmo(50);
  EXPECT_EQ(weapon->ammo, 6.0f);
  // A duration value of 0: an instant reload never happens.
  weapon->ammo = 0;
  weapon->reload_timer = 0.7f;
  for (int i = 0; i < 50; ++i) weapon->TryInstantReload();
  EXPECT_EQ(weapon->reload_timer, 0.7f);
}

// The developer panel's no-cooldown switch: no recovery time and no ammunition spent.
TEST_F(WeaponTickTest, TheNoCooldownSwitchSpendsNothing) {
  auto weapon = MakeCounting(2);
  DebugSwitches switches;
  switches.noWeaponCooldown = true;
  GameState::debug_switches = &switches;
  weapon->ConsumeAmmo(true, 1);
  EXPECT_EQ(weapon->ammo, 6.0f);
  EXPECT_EQ(weapon->reload_timer, 0.0f);
  EXPECT_FLOAT_EQ(weapon->GetCooldown(), DebugSwitches::kNoCooldown);
  switches.noWeaponCooldown = false;
  weapon->ConsumeAmmo(true, 1);
  EXPECT_EQ(weapon->ammo, 5.0f);
  GameState::debug_switches = nullptr;
}

TEST_F(WeaponTickTest, SpecialStartsWhenChargedAndEndsWhenItsTimeRunsOut) {
  auto weapon = MakeCounting(2);
  weapon->upgrade_counts[WeaponBase::kSpecialFireUpgrade] = 1;
  weapon->special_timer = 10;
  EXPECT_FALSE(weapon->TryStartSpecial());  // 15 s of charge needed
  weapon->special_timer = 15;
  ASSERT_TRUE(weapon->TryStartSpecial());
  EXPECT_TRUE(weapon->special_active);
  EXPECT_TRUE(weapon->fire_blocked);
  EXPECT_EQ(weapon->special_timer, -3.0f);
  weapon->TryFireNow();  // blocked while the special starts
  EXPECT_EQ(weapon->fired, 0);
  Tick(*weapon, 200);  // 3 s: back to 0, the fire input is up, the special ends
  EXPECT_FALSE(weapon->special_active);
  EXPECT_FALSE(weapon->is_firing);
  EXPECT_GT(weapon->fired, 0);  // it fired at its rate while the special ran
}

struct SetFiringCase {
  const char* name;
  bool special;
  bool fire_held;
  bool keep_held;
  bool conditional;
  bool stops;           // is_firing cleared
  bool special_after;
};

class SetFiringTest : public WeaponTickTest, public ::testing::WithParamInterface<SetFiringCase> {};

TEST_P(SetFiringTest, StopsUnlessARunningSpecialIsKept) {
  const SetFiringCase& c = GetParam();
  auto weapon = MakeCounting(2);
  player->input = MakeWith<PlayerInputState>("input");
  player->input->fire_a_held = c.fire_held;
  weapon->is_firing = true;
  weapon->special_active = c.special;
  weapon->sustained_fire_time = 2;
  weapon->SetFiring(c.keep_held, c.conditional);
  EXPECT_EQ(!weapon->is_firing, c.stops);
  EXPECT_EQ(weapon->special_active, c.special_after);
  EXPECT_EQ(weapon->sustained_fire_time, c.stops ? 0.0f : 2.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetFiringTest,
    ::testing::Values(SetFiringCase{"unconditional", true, true, false, false, true, false},
                      SetFiringCase{"conditional_keeps_special", true, false, false, true, false, true},
                      SetFiringCase{"conditional_without_special", false, false, false, true, true, false},
                      SetFiringCase{"held_special_input_up", true, false, true, true, true, false},
                      SetFiringCase{"held_special_input_down", true, true, true, true, false, false},
                      SetFiringCase{"held_without_special", false, true, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
