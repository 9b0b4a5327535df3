// The special ability's variants, its charge and end, and the skills' charges and recharge.
#include <gtest/gtest.h>

#include "src/enemies/enemy_manager.h"
#include "src/player/player_attachments.h"
#include "src/run/special_ability_data.h"
#include "src/weapon_kinds/sustained_fire_weapon.h"
#include "tests/src/player/player_run_fixture.h"

namespace game {
namespace {

using testing::PlayerRunTest;

// Presses the ability on a started player with a full meter and follows the meter, the cooldown
// and the effects. The chosen variant depends on game_variant and on the active modifiers, which
// Give adds.
class AbilityTest : public PlayerRunTest {
 protected:
  void SetUp() override {
    PlayerRunTest::SetUp();
    // Set before the player starts, so that he starts up under this variant.
    GameState::stats.game_variant = 1;
    StartedPlayer();
    player->ability_charge = player->ability_charge_max;
  }
  void TearDown() override {
    // The stats are shared by all tests, so the variant goes back to 0 for the next one.
    GameState::stats.game_variant = 0;
    PlayerRunTest::TearDown();
  }
  // Calls the ability directly instead of through a frame, so the timers still hold their full
  // starting values when a test reads them.
  void Press() {
    player->input->ability_pressed = true;
    player->TryUseAbility();
  }
  // Both values are 0: for these keys it is enough that the modifier is present.
  static void Give(int key) { RunModifiers::AddModifier(ModifierRecord(key, 0, 0)); }
};

TEST_F(AbilityTest, AMeterOnePointShortPlaysOnlyTheNotReadySound) {
  // An unchanged cooldown and boost timer show that the press was refused.
  player->ability_charge -= 1;
  Press();
  EXPECT_EQ(player->ability_cooldown, 0.0f);
  EXPECT_EQ(player->boost_timer, 0.0f);
}

struct VariantCase {
  const char* name;
  std::vector<int> keys;
  int variant;
};

class AbilityVariantTest : public AbilityTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(AbilityVariantTest, TheFirstActiveModifierOfTheListDecides) {
  for (int key : GetParam().keys) Give(key);
  // The modifiers can raise the maximum, 175 from 250 to 450 for example, so the meter has to be
  // refilled after they are given or the press would come up short.
  player->ability_charge_max = player->GetAbilityChargeMax();
  player->ability_charge = player->ability_charge_max;
  Press();
  EXPECT_EQ(player->ability_variant, GetParam().variant);
  EXPECT_EQ(player->ability_charge, 0.0f) << "every variant spends the whole meter";
  EXPECT_GT(player->ability_cooldown, 0.0f);
}

// The order of adding does not decide: 175 is given before 162 and 162 still wins, while 44 is
// checked ahead of both.
INSTANTIATE_TEST_SUITE_P(Variants, AbilityVariantTest,
                         ::testing::Values(VariantCase{"boost_by_default", {}, 0},
                                           VariantCase{"overdrive_before_summon", {175, 162}, 162},
                                           VariantCase{"enemy_timer", {169}, 169},
                                           VariantCase{"nova", {91}, 91},
                                           VariantCase{"pulse_before_the_variant_list", {162, 44}, 44}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AbilityTest, BoostReadiesSpecialsAndBuffsForItsDuration) {
  Press();
  EXPECT_EQ(player->boost_timer, 5.0f);
  EXPECT_EQ(RunModifiers::timed_count, 3);
  // A base of 100 on key 3 becomes 400 while the boost's timed modifiers run.
  EXPECT_FLOAT_EQ(RunModifiers::GetModifiedStat(100, 3, true), 400.0f);
  // The cooldown is the duration plus 0.1: 5 + 0.1 here, and just 0.1 for nova, which has no
  // duration.
  EXPECT_FLOAT_EQ(player->ability_cooldown, 5.1f);
  EXPECT_EQ(player->cam_fx_count, 1);
}

TEST_F(AbilityTest, NovaEmptiesTheMeterDirectly) {
  Give(91);
  int spent_events = 0;
  // A probe that counts the events raised when charge is spent. Nova writes the meter directly, so
  // listeners to that event do not hear of it.
  struct Counter : RunEffect {
    int* n;
    void Trigger() override { ++*n; }
  };
  Counter counter;
  counter.n = &spent_events;
  counter.event_id = static_cast<int>(RunEvent::AbilityChargeSpent);
  RunModifiers::RegisterOwner(&counter);
  Press();
  EXPECT_EQ(player->ability_charge, 0.0f);
  EXPECT_EQ(spent_events, 0) << "no charge change through AddAbilityCharge";
  EXPECT_FLOAT_EQ(player->ability_cooldown, 0.1f);
}

TEST_F(AbilityTest, VariantAChoosesTheRushWhichTheInputStarts) {
  GameState::stats.game_variant = 0;
  Press();
  // In this variant the press only selects the rush; the meter is spent by the separate activation
  // call below.
  EXPECT_EQ(player->ability_variant, 122);
  player->ActivateAbilityVariant(false);
  EXPECT_TRUE(player->ability_active);
  EXPECT_EQ(player->ability_charge, 0.0f);
  EXPECT_FLOAT_EQ(player->ability_cooldown, player->ability_time_left + 0.1f);
  // One second is longer than the rush lasts, so this single tick ends it and starts the
  // invulnerability that follows.
  player->TickActiveAbility(1.0f);
  EXPECT_FALSE(player->ability_active) << "the rush ran out";
  EXPECT_EQ(player->ability_invuln_timer, player->ability_invulnerability_time);
  EXPECT_EQ(player->cam_fx_count, 0) << "its camera effect is taken back";
}

TEST_F(AbilityTest, ChargeRulesOfModifiers195And94) {
  player->ability_charge = 50;
  Give(195);
  // Modifier 195 blocks gains but not losses: +2 leaves 50, -5 gives 45. Once 94 is held as well,
  // a gain of 100 leaves the meter at 0.
  player->AddAbilityCharge(2);
  EXPECT_EQ(player->ability_charge, 50.0f);
  player->AddAbilityCharge(-5);
  EXPECT_EQ(player->ability_charge, 45.0f);
  Give(94);
  player->AddAbilityCharge(100);
  EXPECT_EQ(player->ability_charge, 0.0f);
}

TEST_F(AbilityTest, ReachingTheMaximumShowsTheReadyMarkerAndSpendingHidesIt) {
  player->ability_charge = 0;
  // The marker starts from a known hidden state, so its appearance comes from the gain. Losing a
  // single point is enough to hide it again.
  hud->HideAbilityReady();
  player->AddAbilityCharge(player->ability_charge_max);
  EXPECT_TRUE(hud->abilityReadyMarker->active_self());
  player->AddAbilityCharge(-1);
  EXPECT_FALSE(hud->abilityReadyMarker->active_self());
}

TEST_F(AbilityTest, TheChargeMaximumFollowsTheAbilityModifiers) {
  EXPECT_EQ(player->GetAbilityChargeMax(), 250.0f);
  Give(175);
  EXPECT_EQ(player->GetAbilityChargeMax(), 450.0f);
  // Modifier 175 is still held here, so 400 is the maximum with both.
  Give(169);
  EXPECT_EQ(player->GetAbilityChargeMax(), 400.0f);
}

class SkillRechargeTest : public AbilityTest {
 protected:
  // Replaces the skill list after the player has started, giving two equal entries with room for 3
  // charges and a cooldown of 8.
  void SetUp() override {
    AbilityTest::SetUp();
    GameState::run_modifier_list = std::make_shared<SpecialAbilityTable>();
    GameState::run_modifier_list->entries.resize(2);
    for (SpecialAbilityData& e : GameState::run_modifier_list->entries) {
      e.max_charges = 3;
      e.base_cooldown = 8;
    }
  }
  SpecialAbilityData& Entry(int i) { return GameState::run_modifier_list->entries[static_cast<std::size_t>(i)]; }
};

TEST_F(SkillRechargeTest, AChargeComesBackWhenTheTimerRunsOut) {
  Entry(1).charges = 2;
  Entry(1).recharge_timer = 0.1f;
  // The change is added to the timer, so a negative one counts down: 0.1 - 0.3 passes zero and
  // returns a charge. The overshoot is dropped, as the next cooldown starts at 8 and not 7.8.
  player->AdvanceSkillRecharge(1, -0.3f);
  EXPECT_EQ(Entry(1).charges, 3);
  EXPECT_EQ(Entry(1).recharge_timer, 0.0f) << "full: the timer rests";
  Entry(1).charges = 1;
  Entry(1).recharge_timer = 0.1f;
  player->AdvanceSkillRecharge(1, -0.3f);
  EXPECT_EQ(Entry(1).charges, 2);
  EXPECT_EQ(Entry(1).recharge_timer, 8.0f) << "a fresh cooldown for the next one";
}

// An index below 1 reads the current skill entry, so index 0 never names entry 0 itself.
TEST_F(SkillRechargeTest, CooldownOfIndexZeroReadsTheCurrentEntryAndNeverDropsBelowHalfASecond) {
  // Differs from entry 0's cooldown of 8, so the result reveals which entry was read.
  Entry(1).base_cooldown = 20;
  GameState::current_skill_entry = 1;
  EXPECT_EQ(player->GetSkillCooldown(0), 20.0f);
  EXPECT_EQ(player->GetSkillCooldown(-3), 20.0f);
  GameState::current_skill_entry = 0;
  EXPECT_EQ(player->GetSkillCooldown(0), 8.0f);
  EXPECT_EQ(player->GetSkillCooldown(1), 20.0f);
  RunModifiers::AddModifier(ModifierRecord(135, 0, -99));
  EXPECT_EQ(player->GetSkillCooldown(1), 0.5f);
}

TEST_F(SkillRechargeTest, TheFrameRechargesEveryEntryWithATimer) {
  Entry(0).charges = 0;
  Entry(0).recharge_timer = 0.5f;
  // Takes elapsed time as a positive number, unlike AdvanceSkillRecharge: 0.5 falls to 0.25, and
  // the next 0.5 completes the charge.
  player->TickSkillRecharges(0.25f);
  EXPECT_EQ(Entry(0).recharge_timer, 0.25f);
  player->TickSkillRecharges(0.5f);
  EXPECT_EQ(Entry(0).charges, 1);
  EXPECT_EQ(Entry(0).recharge_timer, 8.0f);
}

TEST_F(SkillRechargeTest, SkillsSpendTheCurrentEntrysCharges) {
  Entry(0).max_charges = 1;  // a full entry: its recharge starts with the use
  Entry(0).charges = 1;
  player->StartGroundSlam();
  EXPECT_TRUE(player->slam_active);
  EXPECT_TRUE(player->god_flag);
  EXPECT_EQ(Entry(0).charges, 0);
  EXPECT_EQ(Entry(0).recharge_timer, 8.0f);
  player->god_flag = false;  // the slam protects until it lands
  player->UseChargeSacrifice();
  EXPECT_FLOAT_EQ(player->health, 95.0f) << "5 % of the health";
  EXPECT_FLOAT_EQ(RunModifiers::GetModifiedStat(0, 65, true), 25.0f);
  // With a skill already armed, arming again selects the next entry, from 0 to 1, and stays armed.
  player->skill_armed = true;
  player->ArmPlacedSkill();
  EXPECT_EQ(GameState::current_skill_entry, 1) << "an armed skill moves on to the next entry";
  EXPECT_TRUE(player->skill_armed);
}

TEST_F(AbilityTest, EnemyTimerAndPulseReachTheEnemyManager) {
  auto enemies = MakeWith<EnemyManager>("enemies");
  GameState::enemy_manager = enemies;
  // The manager is built by hand, so its variant is set here before the abilities reach it.
  enemies->is_variant_b = true;
  player->UseEnemyTimerAbility();
  EXPECT_EQ(enemies->freeze_remaining, 20.0f);
  EXPECT_EQ(Gauge(39)->maxValue, 20.0f);
  player->UsePulseAbility();
  EXPECT_EQ(enemies->pulse_remaining, enemies->pulse_duration);
  EXPECT_EQ(enemies->pulse_elapsed, enemies->pulse_interval) << "the first pulse falls on the next frame";
}

// The held turrets glow for the ability's duration, deployed or not; an ability without a duration
// leaves them as they are.
TEST_F(AbilityTest, TheAbilityMakesEveryHeldTurretGlowForItsDuration) {
  auto attachments = MakeWith<PlayerAttachments>("attachments");
  player->attachments = attachments;
  auto deployed = MakeWith<SustainedFireWeapon>("deployed turret");
  auto stored = MakeWith<SustainedFireWeapon>("stored turret");
  stored->game_object()->SetActive(false);
  auto plain = MakeWith<WeaponBase>("a deployable without a glow");
  // The list mixes a deployed turret, an inactive one, a weapon that cannot glow and an empty
  // slot; the ability has to pass over the last two.
  attachments->deployables = {deployed, stored, plain, {}};
  Press();  // the boost: 5 s
  for (const auto& turret : {deployed, stored}) {
    EXPECT_TRUE(turret->glowing) << turret->game_object()->name();
    EXPECT_FLOAT_EQ(turret->glow_timer, 5.0f) << turret->game_object()->name();
  }
  // Reset by hand, so that a glow started by the second press would show.
  deployed->glowing = false;
  deployed->glow_timer = 0;
  Give(148);  // the shop ability has no duration
  // The boost left a cooldown of 5.1 and an empty meter, either of which would refuse the second
  // press.
  player->ability_cooldown = 0;
  player->ability_charge = player->ability_charge_max;
  Press();
  // Without this check a refused press would pass too, since it also leaves the turrets dark.
  ASSERT_FLOAT_EQ(player->ability_cooldown, 0.1f) << "the shop ability ran";
  EXPECT_FALSE(deployed->glowing);
  EXPECT_EQ(deployed->glow_timer, 0.0f);
}

}  // namespace
}  // namespace game
