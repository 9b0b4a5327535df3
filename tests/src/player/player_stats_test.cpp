// The player's stat getters and the critical roll: caps and cap states, the guaranteed-critical
// timer, the bonus redirect, the reload-pair bonus, the paid slot advance, and facts that survive
// the queries made while they are pushed.
#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "src/core/modifier_record.h"
#include "src/profile/achievement_registry.h"
#include "src/run/character_stats.h"
#include "tests/src/weapons/combat_fixture.h"

namespace game {
namespace {

class PlayerStatsTest : public testing::CombatTest {
 protected:
  // The bonuses sit in one static record. It is cleared after the base set-up and again before the
  // base tear-down, so a bonus set by one test cannot change the getters read by the next.
  void SetUp() override {
    CombatTest::SetUp();
    CharacterStats::active = {};
  }
  void TearDown() override {
    CharacterStats::active = {};
    CombatTest::TearDown();
  }
  // The roll RollCritical will draw next, without using it up.
  static float NextRoll() {
    // Restoring the saved state makes the following draw repeat this one. The range must match the
    // one the critical roll draws from, and no other draw may come between this call and the roll,
    // or the predicted number is stale.
    const engine::Random::State s = engine::Random::state();
    const float r = engine::Random::Range(0.0f, 0.9999f);
    engine::Random::set_state(s);
    return r;
  }
};

// A chance offset of 2 or more holds whole sure levels; what remains is compared with the roll.
struct CritCase {
  const char* name;
  float chance_above_roll;  // the chance is the next roll plus this
  bool critical;
  int levels;  // critical damage levels added
};

class CriticalRollTest : public PlayerStatsTest, public ::testing::WithParamInterface<CritCase> {};

TEST_P(CriticalRollTest, EachWholeHundredPercentIsALevelAndTheRestIsRolled) {
  const CritCase& c = GetParam();
  CharacterStats::active.crit_damage_bonus = 1.0f;  // critical damage 1.5
  const float r = NextRoll();
  // With a roll of 0.4, an offset of 2.05 gives chance 2.45: two sure levels, and the rest of 0.45
  // beats 0.4 for a third. An offset of 1.95 gives 2.35, whose rest of 0.35 misses. A roll near
  // either end shifts the whole part but not the total: 0.97 + 2.05 = 3.02 is three sure levels
  // and a miss.
  CharacterStats::active.crit_chance_bonus = r + c.chance_above_roll - 0.01f;  // the getter adds 0.01
  bool critical = false;
  // The result is the critical damage times the levels, so a miss returns 0 and three levels
  // return 4.5.
  EXPECT_FLOAT_EQ(player->RollCritical(nullptr, critical), 1.5f * static_cast<float>(c.levels));
  EXPECT_EQ(critical, c.critical);
  // One roll counts as one critical hit, however many levels it adds.
  EXPECT_EQ(GameState::stats.critical_hits, c.critical ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CriticalRollTest,
                         ::testing::Values(CritCase{"below_the_roll", -0.05f, false, 0},
                                           CritCase{"above_the_roll", 0.05f, true, 1},
                                           CritCase{"two_sure_levels_rest_misses", 2.0f - 0.05f, true, 2},
                                           CritCase{"two_sure_levels_rest_hits", 2.0f + 0.05f, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerStatsTest, ContinuousDamageSpreadsTheChanceOverFramesAndTheFiveThousandthUnlocks) {
  AchievementRegistry::BuildIndexMap();
  auto weapon = MakeWeapon(3);
  weapon->level_stats.base_fire_rate = -1;  // hits every frame
  Step(1);                                  // a 1/60 s frame
  // Peeked after the weapon is made and the frame has run, directly before the roll it predicts.
  const float r = NextRoll();
  // Chance 1.0 scaled by 50 / 60: a roll above 0.8333 misses.
  CharacterStats::active.crit_chance_bonus = 0.99f;
  // One short of 5000, so a single critical reaches the achievement's count.
  GameState::stats.critical_hits = 4999;
  bool critical = false;
  player->RollCritical(weapon.get(), critical);
  // Either outcome is valid here, as the roll is not fixed; the unlock is therefore checked only
  // when the roll was critical.
  EXPECT_EQ(critical, 50.0f / 60.0f > r);
  if (critical) {
    EXPECT_TRUE(AchievementRegistry::IsUnlocked(AchievementId{45}));
  }
  GameState::stats.critical_hits = 4999;
  // 1.51 scaled by 50 / 60 is still about 1.26, so the first level is sure whatever the roll. The
  // counter was set back because the roll before may have raised it.
  CharacterStats::active.crit_chance_bonus = 1.5f;  // above 1: always critical
  player->RollCritical(weapon.get(), critical);
  EXPECT_TRUE(critical);
  EXPECT_EQ(GameState::stats.critical_hits, 5000);
  EXPECT_TRUE(AchievementRegistry::IsUnlocked(AchievementId{45}));
}

TEST_F(PlayerStatsTest, GuaranteedCriticalTimerLiftsAChanceBelowOne) {
  CharacterStats::active.crit_chance_bonus = 0.29f;
  EXPECT_FLOAT_EQ(player->GetCriticalChance(nullptr), 0.3f);
  // The running timer acts as a floor of 1.0: it lifts 0.3 but leaves the 1.4 below untouched.
  player->guaranteed_crit_timer = 0.2f;
  EXPECT_FLOAT_EQ(player->GetCriticalChance(nullptr), 1.0f);
  CharacterStats::active.crit_chance_bonus = 1.39f;
  EXPECT_FLOAT_EQ(player->GetCriticalChance(nullptr), 1.4f);
  // Once it ran out, the critical damage getter refills it from stat 96.
  player->guaranteed_crit_timer = 0;
  RunModifiers::AddModifier(ModifierRecord(96, 3, 0));
  // This getter has a side effect: reading the damage is what restarts the timer, here with the
  // modifier's 3.
  EXPECT_FLOAT_EQ(player->GetCriticalDamage(nullptr), 0.5f);
  EXPECT_FLOAT_EQ(player->guaranteed_crit_timer, 3.0f);
}

TEST_F(PlayerStatsTest, ArmourAndDodgeStopAtTheirCaps) {
  CharacterStats::active.armor_bonus = 1.2f;
  // With false the value is held between 0 and the cap; with true the negative sum comes back as
  // it is.
  EXPECT_FLOAT_EQ(player->GetArmor(false), 0.8f);
  EXPECT_EQ(player->stat_cap_states[StatCapStates::kArmorDodge], StatCapStates::kReached);
  CharacterStats::active.armor_bonus = -0.3f;
  EXPECT_FLOAT_EQ(player->GetArmor(false), 0.0f);
  EXPECT_FLOAT_EQ(player->GetArmor(true), -0.3f);
  EXPECT_EQ(player->stat_cap_states[StatCapStates::kArmorDodge], 0);
  // Stat 128 moves the cap: 80 + 20 percent points.
  CharacterStats::active.armor_bonus = 1.2f;
  RunModifiers::AddModifier(ModifierRecord(128, 20, 0));
  EXPECT_FLOAT_EQ(player->GetArmor(false), 1.0f);
  // Stat 128 is still in force here, and a dodge of 0.9 stops at 0.5.
  CharacterStats::active.dodge_bonus = 0.9f;
  EXPECT_FLOAT_EQ(player->GetDodgeChance(), 0.5f);
}

TEST_F(PlayerStatsTest, ClassBonusRedirectAndTheReloadPair) {
  CharacterStats::active.class_a_damage_bonus = 0.1f;
  CharacterStats::active.class_b_damage_bonus = 0.2f;
  CharacterStats::active.class_c_damage_bonus = 0.3f;
  // Three different bonuses show which one is read: under the redirect A takes C's 0.3 and B takes
  // A's 0.1, while passing false still gives each its own.
  player->class_bonus_redirect = true;
  EXPECT_FLOAT_EQ(player->GetClassDamageBonusA(true), 0.3f);
  EXPECT_FLOAT_EQ(player->GetClassDamageBonusB(true), 0.1f);
  EXPECT_FLOAT_EQ(player->GetClassDamageBonusA(false), 0.1f);
  EXPECT_FLOAT_EQ(player->GetClassDamageBonusB(false), 0.2f);

  CharacterStats::active.reload_alternation_damage = true;
  // The bonus needs a change between groups 0 and 1, in either direction. A repeat gives none, and
  // neither does coming from group 5, though the group changed.
  for (auto [last, now, bonus] : {std::tuple{0, 1, 0.05f}, std::tuple{1, 0, 0.05f}, std::tuple{1, 1, 0.0f},
                                  std::tuple{5, 1, 0.0f}}) {
    player->last_action_group = last;
    player->action_group = now;
    EXPECT_FLOAT_EQ(player->GetDamageMultiplier(), bonus) << last << "," << now;
  }
}

TEST_F(PlayerStatsTest, NoHitStreakKeepsItsFactsThroughTheMagazineQuery) {
  auto weapon = MakeWeapon(3);
  weapon->serial = 4;
  weapon->ammo = 2;  // 4 rounds short of the magazine of 6
  // The counter is stored encoded, so a test has to write it through EncodeCounter.
  player->no_hit_counter = PlayerController::EncodeCounter(200);
  // 0.01 points per streak kill (scale 5) and 1 point per missing round of the weapon (scale 16).
  RunModifiers::AddModifier(ModifierRecord(65, 0.01f, 0, 0, 0, 0, 0, 5, 1.0f));
  RunModifiers::AddModifier(ModifierRecord(65, 1, 0, 1, 2, 4.0f, 0, 16, 1.0f));
  // The streak gives 200 * 0.01 = 2 points and the four missing rounds give 4; 6 points make 0.06.
  // Without a weapon the second modifier adds nothing and 0.02 remains.
  EXPECT_NEAR(player->GetNoHitStreakBonus(weapon.get()), (200 * 0.01f + 4) * 0.01f, 1e-6f);
  EXPECT_NEAR(player->GetNoHitStreakBonus(nullptr), 200 * 0.01f * 0.01f, 1e-6f);
  EXPECT_FLOAT_EQ(player->GetNoHitBonus(), 0.2f);
  // 200 gives 0.2 but 500 gives 0.3, so the bonus does not stay proportional to the streak.
  player->no_hit_counter = PlayerController::EncodeCounter(500);
  EXPECT_FLOAT_EQ(player->GetNoHitBonus(), 0.3f);
}

TEST_F(PlayerStatsTest, SlotAdvanceChargesAtLeastOneGoldAndRaisesTheLimitWhenReached) {
  // The price is 50 * (1 + factor): 0.5 is raised to 1, then 100, then 50. The factor of 0 has to
  // come last, because the purchase after the loop relies on the price of 50.
  for (auto [factor, price] : {std::pair{-0.99f, 1}, std::pair{1.0f, 100}, std::pair{0.0f, 50}}) {
    CharacterStats::active.slot_price_factor = factor;
    player->gold = 500;
    player->gold_fraction = 0;
    player->BuySlotAdvance(9, false, -1);  // a cell past the table: paid, nothing advanced
    EXPECT_EQ(player->gold, 500 - price) << factor;
  }
  player->gold = 100;
  // Paying 50 from 100 leaves 50, and the stored fraction then pays out one gold: 51, with 0.3
  // kept.
  player->gold_fraction = 1.3f;
  player->level = 2;
  // The advance lowers the cell's level from 3 to 2. The player is already at level 2, so the
  // group 0 limit becomes 2 within the same call.
  player->group0_limit_table[1] = {3, 2};
  player->BuySlotAdvance(1, false, -1);
  EXPECT_EQ(player->gold, 51);
  EXPECT_NEAR(player->gold_fraction, 0.3f, 1e-6f);
  EXPECT_EQ(player->group0_limit_table[1].level, 2);
  EXPECT_EQ(player->group0_limit, 2);
  EXPECT_EQ(player->group1_limit, 1);
}

TEST_F(PlayerStatsTest, DropAmountOfOneMayMultiplyOthersNever) {
  CharacterStats::active.drop_multiply_chance_bonus = 1.0f;  // capped at 0.4
  EXPECT_FLOAT_EQ(player->GetDropMultiplyChance(), 0.4f);
  float two = 2;
  EXPECT_FLOAT_EQ(player->RollDropMultiplier(two), 2.0f);
  // Peeked after the call with two, so a draw made there cannot shift the prediction.
  const engine::Random::State s = engine::Random::state();
  const float r = engine::Random::value();
  engine::Random::set_state(s);
  float one = 1;
  // The amount is changed in place through the reference: a roll under 0.4 turns 1 into 5.
  player->RollDropMultiplier(one);
  EXPECT_FLOAT_EQ(one, 0.4f > r ? 5.0f : 1.0f);
}

}  // namespace
}  // namespace game
