// What kills give the player (charge, streak, the kill quest, drops, experience) and what the end
// of a run writes into the profile, once.
#include <gtest/gtest.h>

#include <utility>

#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/level_points.h"
#include "src/arena/pickup.h"
#include "src/arena/pool_manager.h"
#include "engine/core/resources.h"
#include "src/core/carried_entries.h"
#include "src/core/run_item_table.h"
#include "src/core/mode_rules.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/unlock_registry.h"
#include "src/run/character_stats.h"
#include "src/run_ui/run_shop.h"
#include "tests/src/enemies/enemy_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;
using testing::EnemyTest;

// Tests that look at drops need a pickup pool in the scene before the first kill; the others read
// rewards straight from the player, the HUD or the saved statistics.
class PlayerRewardsTest : public EnemyTest {
 protected:
  // A pool manager with experience pickups of kind 0.
  Ref<PoolManager> Pools() {
    // The object stays inactive until its pool list is filled, so the manager goes active with the
    // list already complete.
    auto go = MakeObject("pools");
    go->SetActive(false);
    auto pools = go->AddComponent<PoolManager>();
    auto pickup = Dormant("xp");
    auto p = pickup->AddComponent<Pickup>();
    p->pickup_kind = 0;
    pools->pickup_pools.push_back(FPoolPickup{{}, 0, pickup, 0});
    go->SetActive(true);
    return pools;
  }
};

TEST_F(PlayerRewardsTest, AKillChargesTheAbilityUnlessItRunsAndStretchesTheStreak) {
  // With room for ten and a start at zero, one kill's gain of 1 shows; at a full charge the cap
  // would hide it.
  player->ability_charge_max = 10;
  player->ability_charge = 0;  // the run starts fully charged
  Ref<Enemy> e = MakeEnemy();
  player->OnEnemyKilled({}, e, 10);
  EXPECT_FLOAT_EQ(player->ability_charge, 1);
  EXPECT_EQ(player->GetKillStreak(), 1);
  EXPECT_FLOAT_EQ(player->no_hit_timer, 2.5f) << "the streak window";
  player->ability_active = true;
  player->OnEnemyKilled({}, e, 10);
  EXPECT_FLOAT_EQ(player->ability_charge, 1) << "no charge while the ability runs";
  EXPECT_EQ(player->GetKillStreak(), 2);
  // The counter keeps the streak doubled: a best streak of 2 decodes as 4. It has to be halved
  // before it is compared with GetKillStreak().
  EXPECT_EQ(PlayerController::DecodeCounter(player->score_counter), 4) << "the best streak, in half-steps";
  EXPECT_EQ(GameState::stats.arena.arena_stat_19, 2) << "the lifetime best";
  // The record's first argument is the stat key, the second its value. Only the streak is frozen
  // by this key: the third kill still reaches run_kills.
  RunModifiers::AddModifier(ModifierRecord(41, 1, 0));
  player->OnEnemyKilled({}, e, 10);
  EXPECT_EQ(player->GetKillStreak(), 2) << "key 41 freezes the streak";
  EXPECT_EQ(player->run_kills, 3);
}

TEST_F(PlayerRewardsTest, TheKillQuestPaysOnlyWhenTheCountEqualsItsTarget) {
  // The marker holds the kill count that completes the quest. The first kill makes the count 1, so
  // gauge 16 shows and nothing is paid; the second makes it 2, which pays 30 seconds, sets the
  // marker to -1 and hides the gauge.
  player->hit_swap_marker = 2;
  Ref<Enemy> e = MakeEnemy();
  player->OnEnemyKilled({}, e, 1);
  EXPECT_FLOAT_EQ(player->item_invuln_timer, 0);
  EXPECT_TRUE(testing::GaugeShown(*hud, 16));
  player->OnEnemyKilled({}, e, 1);
  EXPECT_FLOAT_EQ(player->item_invuln_timer, 30);
  EXPECT_EQ(player->hit_swap_marker, -1);
  EXPECT_FALSE(testing::GaugeShown(*hud, 16));
}

TEST_F(PlayerRewardsTest, ExperienceScoresByPickupTimeAndOnlySinglePointsAreLucky) {
  CharacterStats::active.drop_multiply_chance_bonus = 1;  // capped at 0.4
  player->experience_needed = 10;
  // A pickup worth zero must leave the experience where it was, whatever the luck.
  player->CollectExperience(0, {}, 0);
  EXPECT_FLOAT_EQ(player->experience, 0);
  // Twenty pickups of 2 make exactly 40, so a single multiplied one would break the sum.
  // Experience also runs past the 10 needed: collecting by itself takes nothing off for a level.
  // At time 0 each pickup scores 200, or 100 a point; at time 7 the same pickup scores 100.
  for (int i = 0; i < 20; ++i) player->CollectExperience(2, {}, 0);
  EXPECT_FLOAT_EQ(player->experience, 40) << "drops worth 2 are never multiplied";
  EXPECT_FLOAT_EQ(player->run_score, 20 * 200.0f);
  player->CollectExperience(2, {}, 7);
  EXPECT_FLOAT_EQ(player->run_score, 20 * 200.0f + 100);
  float lucky = 0;
  for (int i = 0; i < 200; ++i) {
    // A lucky point arrives as 5 instead of 1, so each pickup is measured by its own difference.
    // The totals stay small whole numbers, which a float holds exactly, so comparing with == is
    // reliable here.
    const float before = player->experience;
    player->CollectExperience(1, {}, 5);
    lucky += player->experience - before == 5 ? 1 : 0;
  }
  // At the capped chance of 0.4, 200 pickups give about 80 lucky ones. The limits sit 40 to either
  // side: wide enough for chance, yet an uncapped bonus of 1 would give 200 and fail.
  EXPECT_GT(lucky, 40);
  EXPECT_LT(lucky, 120);
  EXPECT_FLOAT_EQ(hud->xpBar->fillImage->fill_amount(), 1) << "the bar is full";
}

TEST_F(PlayerRewardsTest, LootDropsExperienceByTheDropChanceAndEarlyKindsAlways) {
  Ref<PoolManager> pools = Pools();
  Step();
  EXPECT_FLOAT_EQ(player->GetDropChance(), 0.2f);
  gm->escalating = true;
  EXPECT_FLOAT_EQ(player->GetDropChance(), 0.06f);
  // Back to the 0.2 chance, on which the limits at the end of this test are based.
  gm->escalating = false;
  Attributes(35, 10, 1, 1, 0);
  Ref<Enemy> early = MakeEnemy(35);
  // 100 s lies well before the 840 s limit, so an early kind's drop is certain and five calls must
  // give exactly five pickups.
  player->run_time = 100;
  for (int i = 0; i < 5; ++i) player->DropEnemyLoot({1, 0, 1}, early, {}, false);
  EXPECT_EQ(pools->active_pickups.size(), 5u) << "kind 35 before 840 s always drops";
  // The last argument skips the drop. Using the enemy that would otherwise surely drop makes an
  // unchanged count meaningful; the suppression flag below is checked the same way.
  player->DropEnemyLoot({1, 0, 1}, early, {}, true);
  EXPECT_EQ(pools->active_pickups.size(), 5u) << "skipped";
  player->loot_suppressed = true;
  player->DropEnemyLoot({1, 0, 1}, early, {}, false);
  EXPECT_EQ(pools->active_pickups.size(), 5u);
  player->loot_suppressed = false;
  Ref<Enemy> plain = MakeEnemy();
  for (int i = 0; i < 200; ++i) player->DropEnemyLoot({1, 0, 1}, plain, {}, false);
  // The five certain drops are still on the floor and are taken off. At a chance of 0.2, 200 kills
  // should leave about 40.
  const int dropped = static_cast<int>(pools->active_pickups.size()) - 5;
  EXPECT_GT(dropped, 20);
  EXPECT_LT(dropped, 70);
}

TEST_F(PlayerRewardsTest, AShopOfKind2TurnsKillsIntoDropsWorthThreeAtTheDropChance) {
  Ref<PoolManager> pools = Pools();
  player->shop = MakeWith<RunShop>("shop");
  // The shop kind is set before any kill, as it changes both the chance and the worth of a drop.
  player->shop->shopKind = 2;
  Step();
  Attributes(35, 10, 1, 1, 0);
  Ref<Enemy> early = MakeEnemy(35);
  // Same kind and time as a certain drop without this shop: if that certainty still held, all 200
  // kills would drop instead of about 40.
  player->run_time = 100;
  for (int i = 0; i < 200; ++i) player->DropEnemyLoot({1, 0, 1}, early, {}, false);
  const int dropped = static_cast<int>(pools->active_pickups.size());
  EXPECT_GT(dropped, 20) << "at the drop chance of 0.2, not the early kind's certainty";
  EXPECT_LT(dropped, 70);
  for (const auto& drop : pools->active_pickups) EXPECT_EQ(drop->value, 3);
}

TEST_F(PlayerRewardsTest, ExperiencePaysGoldThatCountsAsEarnedInShopsOfKindsTwoAndThree) {
  player->shop = MakeWith<RunShop>("shop");
  player->experience_needed = 10;
  player->level = 1;
  // Kind 2 pays ten gold a point; kind 3 a share of the level's requirement, 10 x 1 + 30 at level 1.
  for (const auto& [kind, gold] : {std::pair{2, 40}, std::pair{3, 16}}) {
    // Four points at kind 2 pay 4 x 10 = 40. At kind 3 the level's requirement is 40 and each
    // point pays a tenth of it, so 4 x 4 = 16.
    player->shop->shopKind = kind;
    // Both totals restart for each kind; otherwise the second round would add its 16 to the first
    // round's 40.
    player->gold = player->gold_earned = 0;
    player->CollectExperience(4, {}, 0);
    EXPECT_EQ(player->gold, gold) << "kind " << kind;
    EXPECT_EQ(player->gold_earned, gold) << "kind " << kind;
  }
}

TEST_F(PlayerRewardsTest, AKillCallsTheLevelsHazardStrikeAtTheChanceOfStat84) {
  auto level = MakeWith<LevelPoints>("level");
  Ref<Enemy> e = MakeEnemy();
  for (int i = 0; i < 50; ++i) player->OnEnemyKilled({}, e, 1);
  EXPECT_FALSE(level->hazard_strike_requested) << "no chance without stat 84";
  // The value is a chance in percent: at 100 a single kill must make the request.
  RunModifiers::AddModifier(ModifierRecord(84, 100, 0));
  player->OnEnemyKilled({}, e, 1);
  EXPECT_TRUE(level->hazard_strike_requested);
}

// A wave arena's kills at one spot crowd the floor: the gems merge, and the experience lying there
// stays three per kill.
TEST_F(PlayerRewardsTest, CrowdedKillDropsMergeWithoutLosingOrMakingExperience) {
  VariantB();
  auto points = MakeWith<LevelPoints>("points");
  points->arena_spawner = MakeWith<ArenaEnemySpawner>("spawner");
  // This flag makes the arena a wave arena, and the level has to be published in GameState for the
  // loot code to find it.
  points->arena_spawner->advance_waves = true;
  GameState::level_points = points;
  auto go = MakeObject("pools");
  go->SetActive(false);
  auto pools = go->AddComponent<PoolManager>();
  // Three sizes of gem, worth 1, 5 and 20, give merging something to turn single points into.
  for (auto [kind, value] : {std::pair{0, 1}, std::pair{3, 5}, std::pair{6, 20}}) {
    auto prefab = Dormant("xp" + std::to_string(kind));
    prefab->set_layer(engine::LayerMask::NameToLayer("Pickup"));
    auto p = prefab->AddComponent<Pickup>();
    p->pickup_kind = kind;
    p->value = value;
    prefab->AddComponent<engine::SphereCollider>()->set_is_trigger(true);
    pools->pickup_pools.push_back(FPoolPickup{{}, 0, prefab, kind});
  }
  go->SetActive(true);
  Step();
  Ref<Enemy> e = MakeEnemy();
  constexpr int kKills = 80;
  // All kills share one position, so the gems pile up until they merge.
  for (int i = 0; i < kKills; ++i) player->DropEnemyLoot({40, 0, 40}, e, {}, false);
  int on_floor = 0;
  int merged = 0;
  for (const auto& drop : pools->active_pickups) {
    // A gem in flight stays in the active list while its value already counts in its target;
    // adding it here would count it twice.
    if (drop->merging) continue;  // carried by the gem it flies into
    on_floor += drop->value;
    merged += drop->pickup_kind != 0 ? 1 : 0;
  }
  EXPECT_GT(merged, 0) << "the crowd merged";
  // 80 kills at three each make 240, however the gems are split between the three kinds. Less
  // means that merging lost value, more that it counted some twice.
  EXPECT_EQ(on_floor, 3 * kKills);
}

// Variant B's kill heal (stat 88) comes at most once a second, for the whole run.
TEST_F(PlayerRewardsTest, TheKillHealComesBackEverySecond) {
  VariantB();
  RunModifiers::AddModifier(ModifierRecord(88, 2, 0));
  Ref<Enemy> e = MakeEnemy();
  player->health = 50;
  player->cinematic = false;  // the intro is over: the player's timers run
  Step();
  player->OnEnemyKilled({}, e, 10);
  EXPECT_FLOAT_EQ(player->health, 52);
  player->OnEnemyKilled({}, e, 10);
  EXPECT_FLOAT_EQ(player->health, 52) << "not twice within a second";
  // 65 frames at 60 a second are about 1.08 s, just past the one-second wait.
  Step(65);
  player->OnEnemyKilled({}, e, 10);
  EXPECT_FLOAT_EQ(player->health, 54) << "again a second later";
}

// In game mode 9 two kills of kind 85 within ten seconds grant unlock 120; the first kill of a
// run, however soon after the load, has no kill before it.
TEST_F(PlayerRewardsTest, TwoKind85KillsWithinTenSecondsOfMode9GrantUnlock120) {
  VariantB();  // unlocks are variant B's
  gm->mode = StageId{9};
  Attributes(85, 10, 1, 1, 0);
  Ref<Enemy> e = MakeEnemy(85);
  // Half a second is less than ten seconds from time zero, so a last-kill time that merely started
  // at 0 would pass for an earlier kill and grant the unlock too soon.
  Step(30);
  player->OnEnemyKilled({}, e, 10);
  EXPECT_FALSE(UnlockRegistry::IsUnlocked(UnlockId{120})) << "the first kill half a second after the load";
  Step(300);
  player->OnEnemyKilled({}, e, 10);
  EXPECT_TRUE(UnlockRegistry::IsUnlocked(UnlockId{120})) << "five seconds later";
}

TEST_F(PlayerRewardsTest, TheEndOfARunGivesItsResultsOnce) {
  GameState::stats.arena.arena_stat_21 = 4;
  // The counter takes half-steps, hence the factor 2. A streak of 20000 is twice the cap, so an
  // uncapped bonus would give 2000000.
  player->score_counter = PlayerController::EncodeCounter(2 * 20000);  // best streak 20000
  player->FinishRun();
  EXPECT_TRUE(player->run_completed);
  EXPECT_TRUE(player->paused);
  EXPECT_EQ(GameState::stats.arena.arena_stat_21, 5) << "finished runs";
  EXPECT_FLOAT_EQ(player->run_score, 1000000) << "the streak bonus caps at 10000 x 100";
  // The run is already completed, so neither a second finish nor a stage completion may count or
  // score again.
  player->FinishRun();
  player->CompleteStage();
  EXPECT_EQ(GameState::stats.arena.arena_stat_21, 5);
  EXPECT_FLOAT_EQ(player->run_score, 1000000);
}

// Whoever ends the run, its save carries the characters' play-time records and their achievements
// (variant A).
TEST_F(PlayerRewardsTest, TheRunsSaveCountsTheCharactersPlayedLongEnough) {
  AchievementRegistry::BuildIndexMap();
  GameState::character_times.assign(27, 0.0f);
  // The two characters at 1800 s count towards both records, giving 10 and 2. The other eight sit
  // exactly at 900 s, so that limit is inclusive.
  for (int c = 0; c < 10; ++c) GameState::character_times[static_cast<std::size_t>(c)] = c < 2 ? 1800.0f : 900.0f;
  player->FinishRun();
  EXPECT_EQ(GameState::stats.stat_05, 10);
  EXPECT_EQ(GameState::stats.stat_06, 2);
  EXPECT_TRUE(AchievementRegistry::IsUnlocked(AchievementId{50})) << "ten characters past 900 s";
  EXPECT_FALSE(AchievementRegistry::IsUnlocked(AchievementId{51}));
}

TEST_F(PlayerRewardsTest, DeathAndTheStageScreenEndTheRunWithTheTimeStopped) {
  auto screen = MakeObject("death");
  screen->SetActive(false);
  player->death_screen = screen;
  player->Die(-1);
  EXPECT_TRUE(player->run_ending);
  EXPECT_EQ(player->end_reason, 0);
  // Game time stands still from here on, so the wait before the run's end has to be counted in
  // real time.
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0);
  EXPECT_TRUE(screen->active_self());
  EXPECT_FALSE(player->alive);
  // A second player is needed because the first one's run is already ending. End reason 1 stands
  // for a won stage, 0 for a death.
  auto other = MakeWith<PlayerController>("other");
  other->EndRunWithScreen();
  EXPECT_EQ(other->end_reason, 1);
  EXPECT_FLOAT_EQ(other->end_delay, 3);
}

TEST_F(PlayerRewardsTest, AStageClearedInVariantBCountsItsKindsOfClear) {
  VariantB();
  gm->mode = StageId{14};
  GameState::run_modifier_int = 0;
  player->CompleteStage();
  const Arena_Stats& a = GameState::stats.arena;
  EXPECT_EQ(a.arena_stat_22, 1) << "stages cleared";
  EXPECT_EQ(a.arena_stat_25, 1) << "without run modifiers";
  EXPECT_EQ(a.arena_stat_23, 0);
  EXPECT_EQ(a.arena_stat_14, 1) << "mode kind 14";
  EXPECT_FLOAT_EQ(player->run_score, 30000);
  EXPECT_FLOAT_EQ(player->furthest_z, gm->progress_target);
}

TEST_F(PlayerRewardsTest, VariantAMarksTheStageCompletionTable) {
  gm->mode = StageId{4};
  GameState::selected_constellation = 2;
  // One row per mode and one column per constellation; the table must have its size before the
  // completion writes to row 4, column 2.
  GameState::stats.constellations_per_level.assign(17, BoolArray(36, false));
  player->CompleteStage();
  EXPECT_TRUE(GameState::stats.constellations_per_level[4][2]);
}

// The field next is an index into stage_ids, not a stage id: stage 3 sits at index 2, so its
// successor is index 3, which is stage 4. -1 means that no stage follows.
struct ContinueCase {
  const char* name;
  int mode;
  bool loops;  // modifier 83
  int next;
};

class ContinuationTest : public PlayerRewardsTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinuationTest, AMultiStageRunCarriesItsStateWhetherOrNotItContinues) {
  const ContinueCase c = GetParam();
  // The cases are written for stages 1 to 8 in order, whatever list the game ships.
  GameState::stage_ids = {StageId{1}, StageId{2}, StageId{3}, StageId{4},
                          StageId{5}, StageId{6}, StageId{7}, StageId{8}};
  // Key 190 is the carry-over key; it must be positive for a won stage to lead on to another.
  RunModifiers::AddModifier(ModifierRecord(190, 1, 0));
  if (c.loops) RunModifiers::AddModifier(ModifierRecord(83, 1, 0));
  auto portal = MakeObject("portal");
  portal->SetActive(false);
  player->next_stage_portal = portal;
  gm->mode = StageId{c.mode};
  player->level = 7;
  player->run_kills = 42;
  player->health = 66;
  player->end_reason = 1;  // the stage was won
  player->CompleteStage();
  EXPECT_EQ(player->next_stage_index, c.next) << c.name;
  EXPECT_EQ(portal->active_self(), c.next >= 0);
  // Slots 0, 9 and 11 hold level, kills and health. They are filled in every case, even where next
  // is -1 and the portal stays closed.
  EXPECT_EQ(GameState::run_stats.carried_values[0], 7);
  EXPECT_EQ(GameState::run_stats.carried_values[9], 42);
  EXPECT_EQ(GameState::run_stats.carried_values[11], 66);
  EXPECT_EQ(GameState::run_stats.stages_cleared, 1);
  ASSERT_TRUE(GameState::run_stats.carried_entries);
  EXPECT_EQ(GameState::run_stats.carried_entries->weapon_ids.size(), 5u);
  EXPECT_EQ(GameState::run_stats.carried_entries->weapon_ids[4].size(), 4u) << "shaped like the groups";
  // 79 marks a slot without a weapon, so code that reads carried weapons must not take it for an
  // id.
  EXPECT_EQ(GameState::run_stats.carried_entries->weapon_ids[0][0], 79) << "an empty slot";
  // Wrapping is recorded only when looping leads from the last stage back to index 0.
  EXPECT_EQ(GameState::run_stats.run_wrapped, c.loops && c.next == 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, ContinuationTest,
                         ::testing::Values(ContinueCase{"the next stage", 3, false, 3},
                                           ContinueCase{"the last without looping", 8, false, -1},
                                           ContinueCase{"the last, looping", 8, true, 0},
                                           ContinueCase{"a stage outside the list", 12, false, -1}));

// The carry-over key counts by its value: the content's item 25 takes one away, item 84 gives two.
struct CarryKeyCase {
  const char* name;
  std::vector<int> items;
  bool continues;
};

class CarryKeyTest : public PlayerRewardsTest, public ::testing::WithParamInterface<CarryKeyCase> {};

TEST_P(CarryKeyTest, OnlyAPositiveCarryOverKeyTakesTheRunToItsNextStage) {
  const CarryKeyCase& c = GetParam();
  const auto items = engine::Resources::Load<RunItemDataTable>("tables/run_items");
  ASSERT_TRUE(items);
  // Each item's own modifiers from the content tables are added, so the test follows the shipped
  // values and the keys add up across items.
  for (int id : c.items)
    for (const ModifierRecord& r : items->Get(RunItemId{id}).modifiers) RunModifiers::AddModifier(r);
  GameState::stage_ids = {StageId{1}, StageId{9}, StageId{2}, StageId{10}, StageId{3}, StageId{11}, StageId{4}, StageId{12}};
  gm->mode = StageId{1};
  player->end_reason = 1;
  player->CompleteStage();
  EXPECT_EQ(player->next_stage_index >= 0, c.continues) << c.name;
  // Without a positive key the won stage is not booked in the run's carried statistics either.
  EXPECT_EQ(GameState::run_stats.stages_cleared, c.continues ? 1 : 0) << c.name;
}

// The sums of the key are 0, -1, 2 and -1 + 2 = 1; only the last two are positive.
INSTANTIATE_TEST_SUITE_P(Items, CarryKeyTest,
                         ::testing::Values(CarryKeyCase{"none", {}, false}, CarryKeyCase{"item 25", {25}, false},
                                           CarryKeyCase{"item 84", {84}, true},
                                           CarryKeyCase{"items 25 and 84", {25, 84}, true}));

// A death is a lost run, in both variants and even with the carry-over in force: once the end
// sequence has waited, the run counts as finished, nothing counts as cleared, no next stage opens,
// and the saved profile says the same. The next mode's card stays locked (its mode waits for this one).
class LostRunTest : public PlayerRewardsTest, public ::testing::WithParamInterface<int> {};

TEST_P(LostRunTest, ADeathIsBookedAsALostRunOnceTheEndSequenceHasWaited) {
  const int variant = GetParam();
  if (variant == 1) VariantB();
  GameState::stage_ids = {StageId{1}, StageId{3}, StageId{5}, StageId{9}, StageId{2}, StageId{10}, StageId{4}, StageId{11}};
  // The key is positive and mode 3 has stages after it in the list, so a win would open the
  // portal; only the death prevents it.
  RunModifiers::AddModifier(ModifierRecord(190, 2, 0));
  auto portal = MakeObject("portal");
  portal->SetActive(false);
  player->next_stage_portal = portal;
  hud->endPanel = MakeObject("end panel");
  hud->endPanel->SetActive(false);
  gm->mode = StageId{3};
  GameState::highest_mode_reached = 0;
  // A copy, not a reference: the run's end changes these statistics, and the checks need the old
  // values.
  const Arena_Stats before = GameState::stats.arena;

  player->TakeDamage({.amount = 1000.0f});
  ASSERT_TRUE(player->run_ending);
  Step(150);  // two and a half seconds of real time: the death screen is still up
  EXPECT_FALSE(player->run_completed);
  EXPECT_EQ(GameState::stats.arena.arena_stat_21, before.arena_stat_21);
  // 190 frames in all, about 3.2 s of real time, take the end sequence past its wait.
  Step(40);
  ASSERT_TRUE(player->run_completed) << "the wait is over";
  EXPECT_TRUE(hud->endPanel->active_self()) << "the lost run's panel";
  EXPECT_FALSE(portal->active_self());
  EXPECT_LT(player->next_stage_index, 0);
  EXPECT_EQ(GameState::run_stats.stages_cleared, 0);
  EXPECT_LT(player->run_score, 30000.0f) << "no clear bonus";
  EXPECT_EQ(GameState::highest_mode_reached, 0);
  EXPECT_FALSE(ModeRules::IsModeRankReached(3)) << "mode 5's card, which waits for mode 3, stays locked";

  // Loading replaces the statistics in memory with the saved ones, so the checks below prove what
  // was written to the slot.
  GameState::LoadGame(GameState::settings.current_slot, variant);
  const Arena_Stats& saved = GameState::stats.arena;
  EXPECT_EQ(saved.arena_stat_21, before.arena_stat_21 + 1) << "one finished run";
  EXPECT_EQ(saved.arena_stat_22, before.arena_stat_22) << "no cleared stage";
  EXPECT_EQ(GameState::highest_mode_reached, 0);
}

INSTANTIATE_TEST_SUITE_P(Variants, LostRunTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace game
