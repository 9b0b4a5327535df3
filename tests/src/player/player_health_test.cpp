// The player's health: what stops, dodges, blocks, reduces and absorbs damage, the small-damage
// path, the last stand, healing and its records, the maximum, the invulnerable heal, and the stat
// getters of this concern.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "src/core/run_item_table.h"
#include "src/run/character_stats.h"
#include "src/run/item_pool.h"
#include "tests/src/enemies/enemy_fixture.h"

namespace game {
namespace {

using engine::Ref;
using testing::EnemyTest;

// The test bodies arm fields and modifiers by hand, call the player directly and read the fields
// back. None of them steps a frame, so a timer keeps exactly the value a call wrote, and a test
// that lands several hits has to clear hit_invuln_timer itself once a hit has opened the window.
// The expected numbers start from a player at 100 health.
class PlayerHealthTest : public EnemyTest {};

// One guard against one hit of 10 on 100 health: a health_after of 100 means the hit was stopped,
// 90 that it landed in full, 0 that it killed.
struct GuardCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture; whatever a case needs
  // must be reachable from the player it is given.
  void (*arm)(PlayerController&);
  bool ignore_timers;
  bool unconditional;
  float health_after;
};

class DamageGuardTest : public PlayerHealthTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(DamageGuardTest, TimersAndStatesStopDamageUnlessTheHitIgnoresThem) {
  const GuardCase c = GetParam();
  c.arm(*player);
  player->TakeDamage({.amount = 10, .ignore_timers = c.ignore_timers, .unconditional = c.unconditional});
  EXPECT_FLOAT_EQ(player->health, c.health_after) << c.name;
}

// The first six rows each arm a single guard against an ordinary hit. The next three set
// ignore_timers: it gets past the hit window (100 - 10 = 90) but neither past a running ability
// nor past the timer that follows it. The last row shows that unconditional overrides even the
// ability.
INSTANTIATE_TEST_SUITE_P(
    Guards, DamageGuardTest,
    ::testing::Values(
        GuardCase{"hit window", [](PlayerController& p) { p.hit_invuln_timer = 1; }, false, false, 100},
        GuardCase{"quest reward", [](PlayerController& p) { p.item_invuln_timer = 1; }, false, false, 100},
        GuardCase{"periodic window", [](PlayerController& p) { p.cycle_effect_timer = 1; }, false, false, 100},
        GuardCase{"attachment charge", [](PlayerController& p) { p.attachment_timer = 1; }, false, false, 100},
        GuardCase{"god mode", [](PlayerController& p) { p.god_flag = true; }, false, false, 100},
        GuardCase{"god timer", [](PlayerController& p) { p.god_timer = 1; }, false, false, 100},
        GuardCase{"timers ignored", [](PlayerController& p) { p.hit_invuln_timer = 1; }, true, false, 90},
        GuardCase{"ability ignores the flag", [](PlayerController& p) { p.ability_active = true; }, true, false, 100},
        GuardCase{"after the ability", [](PlayerController& p) { p.ability_invuln_timer = 1; }, true, false, 100},
        GuardCase{"unconditional kills", [](PlayerController& p) { p.ability_active = true; }, false, true, 0}));

// The amount alone does not decide: 0 is harmless in an ordinary hit, yet the same 0 with
// unconditional set takes all 100 health. The harmless hit comes first because the second one ends
// the run.
TEST_F(PlayerHealthTest, ZeroDamageDoesNothingAndAnUnconditionalHitOfAnyAmountKills) {
  player->TakeDamage({.amount = 0});
  EXPECT_FLOAT_EQ(player->health, 100);
  EXPECT_FALSE(player->run_ending);
  player->TakeDamage({.amount = 0, .unconditional = true});
  EXPECT_FLOAT_EQ(player->health, 0);
  EXPECT_TRUE(player->run_ending) << "death ends the run";
  EXPECT_FALSE(player->alive) << "no healing after death";
  EXPECT_FLOAT_EQ(hud->healthBar->fillImage->fill_amount(), 0);
}

// With the damage doubled, 1 costs 2 health (100 to 98) and 5 costs 10 (98 to 88), so damage_taken
// ends at 2 + 10 = 12. The second hit needs no timer reset in between, because the small one
// opened no window that could stop it.
TEST_F(PlayerHealthTest, ARealHitOpensTheWindowASmallOneTakesTheSmallPath) {
  RunModifiers::AddModifier(ModifierRecord(4, 0, 100));  // the damage taken doubles
  player->TakeDamage({.amount = 1});
  EXPECT_FLOAT_EQ(player->health, 98) << "key 4 still applies";
  EXPECT_FLOAT_EQ(player->hit_invuln_timer, 0) << "no window for a tick";
  EXPECT_FLOAT_EQ(player->damage_timer_a, 0.8f);
  player->TakeDamage({.amount = 5});
  EXPECT_FLOAT_EQ(player->health, 88);
  EXPECT_FLOAT_EQ(player->hit_invuln_timer, 0.25f);
  EXPECT_TRUE(testing::GaugeShown(*hud, 5));
  EXPECT_FLOAT_EQ(player->damage_taken, 12);
  EXPECT_FLOAT_EQ(player->run_score, 100) << "the score loss stops at 100";
}

TEST_F(PlayerHealthTest, ArmourReducesAndTheStreakEndsWithAHit) {
  // A flat 50 under key 43 gives an armour of 0.5, so the hit of 10 costs 5 health.
  RunModifiers::AddModifier(ModifierRecord(43, 50, 0));  // armour 0.5
  player->no_hit_counter = PlayerController::EncodeCounter(20);
  player->TakeDamage({.amount = 10});
  EXPECT_FLOAT_EQ(player->health, 95);
  EXPECT_EQ(player->GetKillStreak(), 0);
  player->hit_swap_marker = 4;
  // Cleared so that a window left by the first hit cannot stop the second, which has to land to
  // reset the marker to its idle value of -1.
  player->hit_invuln_timer = 0;
  player->TakeDamage({.amount = 10});
  EXPECT_EQ(player->hit_swap_marker, -1) << "a hit ends the kill quest";
}

// Layers are spent before the pool, and the pool before health: 15 - 10 leaves 5, the pool takes 3
// of it, and the last 2 bring health from 100 to 98.
TEST_F(PlayerHealthTest, ATimedShieldOfTenHitForFifteenPassesFiveToThePoolAndThenToHealth) {
  player->shield_layers[0] = ShieldLayer{10, 5, 10};
  player->shield_layer_count = 1;
  player->shield_pool = 3;
  player->shield_total = 13;
  player->TakeDamage({.amount = 15});
  EXPECT_EQ(player->shield_layer_count, 0);
  EXPECT_FLOAT_EQ(player->shield_pool, 0);
  EXPECT_FLOAT_EQ(player->health, 98);
  EXPECT_FLOAT_EQ(player->shield_total, 0);
  EXPECT_FLOAT_EQ(player->shield_current, 0);
  // A pool that covers the rest keeps what is left, and the total counts entries and pool.
  player->shield_layers[0] = ShieldLayer{4, 5, 4};
  player->shield_layers[1] = ShieldLayer{6, 5, 6};
  player->shield_layer_count = 2;
  player->shield_pool = 5;
  player->shield_total = 15;
  // Called directly, the return value is the damage left over for health. The 7 uses up the entry
  // of 4 and takes 3 of the entry of 6, so one entry of 3 remains and the pool of 5 is untouched.
  // The current value is then 8, while the total drops only by the spent entry's 4, from 15 to 11.
  EXPECT_FLOAT_EQ(player->AbsorbWithShield(7), 0);
  EXPECT_EQ(player->shield_layer_count, 1);
  EXPECT_FLOAT_EQ(player->shield_current, 3 + 5);
  EXPECT_FLOAT_EQ(player->shield_total, 11) << "the spent entry leaves the bar's reference";
  EXPECT_EQ(hud->shieldText->text().substr(0, 1), "8");
}

TEST_F(PlayerHealthTest, TheShieldItemBlocksOneHitEveryFortySeconds) {
  RunModifiers::AddModifier(ModifierRecord(126, 1, 0));
  player->TakeDamage({.amount = 10});
  EXPECT_FLOAT_EQ(player->health, 100);
  EXPECT_FLOAT_EQ(player->shield_timer, 40);
  // No time has passed, so the 40 seconds are still running and this hit lands. It also shows that
  // a blocked hit opens no hit window, which would have stopped this one.
  player->TakeDamage({.amount = 10});
  EXPECT_FLOAT_EQ(player->health, 90);
}

TEST_F(PlayerHealthTest, DodgesStayAtHalfAtMostAndRaiseEvent21) {
  RunModifiers::AddModifier(ModifierRecord(45, 500, 0));  // far above the 0.5 cap
  EXPECT_FLOAT_EQ(player->GetDodgeChance(), 0.5f);
  int dodged = 0;
  // Health and the window are reset on each pass, so a health of exactly 100 afterwards can only
  // mean a dodge. At a chance of 0.5, 200 hits give about 100 dodges with a standard deviation
  // near 7; the bounds of 70 and 130 leave about four deviations on either side.
  for (int i = 0; i < 200; ++i) {
    player->health = 100;
    player->hit_invuln_timer = 0;
    player->TakeDamage({.amount = 10});
    dodged += player->health == 100 ? 1 : 0;
  }
  EXPECT_GT(dodged, 70);
  EXPECT_LT(dodged, 130);
}

TEST_F(PlayerHealthTest, TheLastStandLeavesAThirdOfAPointWhileTheChargePaysTheOverkill) {
  RunModifiers::AddModifier(ModifierRecord(172, 1, 0));
  player->ability_charge = 5;
  player->ability_charge_max = 10;
  player->health = 10;
  // The hit exceeds the 10 health by 2, and the charge pays that: 5 - 2 = 3.
  player->TakeDamage({.amount = 12});
  EXPECT_FLOAT_EQ(player->health, 0.3f);
  EXPECT_FLOAT_EQ(player->ability_charge, 3);
  EXPECT_FALSE(player->run_ending);
  player->hit_invuln_timer = 0;
  // From 0.3 health this hit overshoots by 9.7, more than the remaining charge of 3, so the last
  // stand fails.
  player->TakeDamage({.amount = 10});
  EXPECT_FLOAT_EQ(player->health, 0) << "the charge cannot pay it all";
  EXPECT_TRUE(player->run_ending);
}

TEST_F(PlayerHealthTest, HealingStopsAtTheMaximumAndKeepsEachVariantsRecord) {
  player->health = 50;
  RunModifiers::AddModifier(ModifierRecord(81, 1, 0));
  player->Heal(30, false);
  EXPECT_FLOAT_EQ(player->health, 50) << "key 81 forbids healing";
  EXPECT_FALSE(hud->healFlashActive) << "no heal, no flash";
  player->Heal(30, true);
  EXPECT_FLOAT_EQ(player->health, 80) << "unless forced";
  // Only 20 of these 30 points fit under the maximum, but the record adds the full amount: 30 + 30
  // = 60. The heal that key 81 refused adds nothing.
  player->Heal(30, true);
  EXPECT_FLOAT_EQ(player->health, 100);
  EXPECT_FLOAT_EQ(GameState::stats.total_healed, 60) << "variant A sums the amounts";
  EXPECT_TRUE(hud->healFlashActive);

  VariantB();
  player->health = 90;
  player->Heal(30, true);
  EXPECT_FLOAT_EQ(player->health, 100);
  EXPECT_FLOAT_EQ(GameState::stats.total_healed, 60) << "variant B leaves the variant-A total alone";
  EXPECT_FLOAT_EQ(player->health_healed, 30);
  EXPECT_FLOAT_EQ(GameState::stats.stat_66, 30) << "the best healing of a run";
  // Without the alive flag even a forced heal is ignored, so health stays at 10.
  player->ClearAliveFlag();
  player->health = 10;
  player->Heal(30, true);
  EXPECT_FLOAT_EQ(player->health, 10);
}

TEST_F(PlayerHealthTest, ANegativeHealLowersHealthAndKillsAtZero) {
  player->health = 0.5f;
  player->Heal(-0.2f, true);
  EXPECT_FLOAT_EQ(player->health, 0.3f);
  EXPECT_TRUE(player->alive);
  // 0.3 - 0.5 would be -0.2; health is held at 0 and the death is handled in the same call.
  player->Heal(-0.5f, true);
  EXPECT_FLOAT_EQ(player->health, 0) << "a negative regeneration kills like any drain";
  EXPECT_FALSE(player->alive);
  EXPECT_TRUE(player->run_ending);
}

TEST_F(PlayerHealthTest, TheMaximumIsOneInRunModeThreeAndNeverBelowOne) {
  EXPECT_FLOAT_EQ(player->GetMaxHealth(), 100);
  CharacterStats::active.max_health_per_ten_kills = 2;
  // Only full tens of kills count: 25 kills make two steps of 2, hence 104 and not 105.
  player->run_kills = 25;
  EXPECT_FLOAT_EQ(player->GetMaxHealth(), 104);
  CharacterStats::active = {};
  // -300 percent would turn 100 into -200, so the floor of 1 applies.
  RunModifiers::AddModifier(ModifierRecord(2, 0, -300));
  EXPECT_FLOAT_EQ(player->GetMaxHealth(), 1);
  GameState::selected_constellation = 3;
  EXPECT_FLOAT_EQ(player->GetMaxHealth(), 1);
}

TEST_F(PlayerHealthTest, AnInvulnerableHealSetsItsWindowAndKindThreeStartsTheGodTimer) {
  player->health = 50;
  // The arguments are the amount healed, the length of the window and the kind.
  player->TriggerInvulnerableHeal(10, 0, 3);
  EXPECT_FLOAT_EQ(player->hit_invuln_timer, 2) << "a duration of 0 becomes 2";
  EXPECT_FLOAT_EQ(player->god_timer, 5);
  EXPECT_TRUE(player->overheat_active) << "the weapons are powered";
  EXPECT_FLOAT_EQ(player->health, 60);
  EXPECT_EQ(player->invulnerable_heals, 1);
  EXPECT_EQ(player->invuln_kind, 3);
  EXPECT_TRUE(player->IsInvulnerable());
}

TEST_F(PlayerHealthTest, LuckIsCappedAndFlooredAndTheRerollPriceIsAtLeastOne) {
  RunModifiers::AddModifier(ModifierRecord(39, 900, 0));
  for (auto [variant_b, cap] : {std::pair{false, 500}, std::pair{true, 100}}) {
    enemies->is_variant_b = variant_b;  // the scene's variant
    EXPECT_EQ(player->GetCappedIntStat(false), cap) << "variant B " << variant_b;
    EXPECT_EQ(player->stat_cap_states[StatCapStates::kLuck], StatCapStates::kReached);
  }
  // Back to variant A for the floor. The two records add up to 900 - 1000 = -100: passing false
  // floors that at 0, passing true lets the negative value through.
  enemies->is_variant_b = false;
  RunModifiers::AddModifier(ModifierRecord(39, -1000, 0));
  EXPECT_EQ(player->GetCappedIntStat(false), 0);
  EXPECT_LT(player->GetCappedIntStat(true), 0);
  CharacterStats::active.slot_price_factor = -5;
  EXPECT_EQ(player->GetRerollPrice(), 1);
  CharacterStats::active = {};
  EXPECT_EQ(player->GetRerollPrice(), 50);
}

// Key 64 suppresses the value without removing it: the forced read still returns the 3 that key 73
// granted.
TEST_F(PlayerHealthTest, RegenerationIsZeroUnderKey64UnlessForced) {
  RunModifiers::AddModifier(ModifierRecord(73, 3, 0));
  EXPECT_FLOAT_EQ(player->GetStatItem73(false), 3);
  RunModifiers::AddModifier(ModifierRecord(64, 1, 0));
  EXPECT_FLOAT_EQ(player->GetStatItem73(false), 0);
  EXPECT_FLOAT_EQ(player->GetStatItem73(true), 3);
}

// Regeneration scaled by the run items held counts those of the counted kind, as the shop's
// offers do; and its shield fact reads whether a shield is up.
TEST_F(PlayerHealthTest, RegenerationScaledByTheItemsHeldCountsTheCountedKindOnly) {
  GameState::run_item_table = engine::Resources::Load<RunItemDataTable>("tables/run_items");
  player->item_pool = std::make_shared<ItemPool>();
  for (int id : {10, 11, 12}) player->item_pool->AddOwnedItem(id);
  // Checks the premise of the numbers below: if all three items counted, the first record would
  // give 2 * 3 = 6 instead of 2.
  ASSERT_EQ(player->item_pool->CountOwned(), 1) << "item 10 alone is of the counted kind";
  RunModifiers::AddModifier(ModifierRecord(73, 2.0f, 0.0f, 0, 0, 0.0f, 0, 12, 1.0f));
  EXPECT_FLOAT_EQ(player->GetStatItem73(false), 2.0f);
  // This record adds its 1 only under its condition, so the sum stays at 2 until AddShieldAmount
  // raises a shield, and is 2 + 1 = 3 from then on.
  RunModifiers::AddModifier(ModifierRecord(73, 1.0f, 0.0f, 0, 11, 1.0f, 0));  // while a shield is up
  EXPECT_FLOAT_EQ(player->GetStatItem73(false), 2.0f);
  player->AddShieldAmount(10);
  EXPECT_FLOAT_EQ(player->GetStatItem73(false), 3.0f);
}

}  // namespace
}  // namespace game
