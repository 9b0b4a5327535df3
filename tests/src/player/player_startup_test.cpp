// The player's start-up: a fresh run and a continued one, the stage numbering, the character
// visuals and the start-up records.
#include <gtest/gtest.h>

#include "src/core/carried_entries.h"
#include "src/core/character_tables.h"
#include "src/core/other_tables.h"
#include "src/core/platform_service.h"
#include "src/enemies/enemy_manager.h"
#include "src/run/character_stats.h"
#include "src/run/item_effects.h"
#include "src/run_ui/run_shop.h"
#include "src/scene/inventory_screen.h"
#include "src/weapons/owned_item.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/player/player_run_fixture.h"

namespace game {
namespace {

using testing::PlayerRunTest;

// The first assertions come before the test steps a frame, so publishing the player and installing
// the host must not wait for the start-up that the first Step runs.
TEST_F(PlayerRunTest, AwakePublishesThePlayerAndInstallsItsHost) {
  MakePlayer();
  EXPECT_EQ(GameState::player, player);
  EXPECT_EQ(PlayerController::instance, player);
  EXPECT_EQ(player->body, player->transform());
  ASSERT_NE(RunModifiers::host, nullptr);
  // Gate 1 opens on a running boost timer, and gate 3 stays shut while move_state is 0.
  player->boost_timer = 1;
  EXPECT_TRUE(RunModifiers::CheckGate(1));
  player->move_state = 0;
  EXPECT_FALSE(RunModifiers::CheckGate(3));
  // The host is a static that outlives the player, so the teardown has to clear it. The Step lets
  // the destruction finish before the host is read again.
  engine::Object::Destroy(player->game_object());
  Step();
  EXPECT_EQ(RunModifiers::host, nullptr) << "a destroyed player answers no more gates";
}

TEST_F(PlayerRunTest, AFreshRunStartsWithANewRegistryFullMetersAndTheIntro) {
  GameState::options.field_of_view = 85;
  // Set beforehand so that the false expected below proves the start-up cleared it, not that it
  // was never set.
  GrantItemEffect::item_93_granted = true;
  // The counter is static and may already have counted other runs in this process, so only the
  // difference of one is checked.
  const int runs = GameState::process_run_count;
  GameState::stats.stat_37 = 150;  // gold bought in the menu for the next run
  MakePlayer();
  Step();
  EXPECT_EQ(GameState::process_run_count, runs + 1);
  EXPECT_EQ(player->gold, 150);
  EXPECT_EQ(GameState::stats.stat_37, 0) << "paid to one run only";
  EXPECT_FALSE(GrantItemEffect::item_93_granted);
  ASSERT_NE(RunModifiers::Current(), nullptr);
  EXPECT_EQ(RunModifiers::Current()->records[1].stat_key, 73) << "the built-in records";
  ASSERT_TRUE(player->item_pool);
  ASSERT_TRUE(player->upgrade_levels);
  EXPECT_EQ(player->health, 100.0f);
  EXPECT_FLOAT_EQ(hud->healthBar->fillImage->fill_amount(), 1.0f) << "the health bar is full";
  EXPECT_EQ(player->ability_charge, player->ability_charge_max) << "a run begins with a full meter";
  EXPECT_TRUE(hud->abilityReadyMarker->active_self());
  EXPECT_EQ(player->base_fov, 85.0f);
  // With the option at 85 the ability's view is 40 degrees wider, 85 + 40 = 125.
  EXPECT_EQ(player->ability_fov, 125.0f);
  EXPECT_TRUE(player->cinematic);
  EXPECT_TRUE(player->paused);
  EXPECT_EQ(player->group0_limit_table[3].level, 9);
  EXPECT_EQ(player->GetLevelThreshold(4, true), 15);
  EXPECT_EQ(player->GetLevelThreshold(5, false), 0);
  EXPECT_EQ(player->weapons[2].size(), 3u) << "each group has its capacity of slots";
  EXPECT_TRUE(player->rearm_flag);
  EXPECT_EQ(GameState::listed_inventory_keys.size(), 29u);
}

// The ability maximum is checked after the first frame because the start-up overwrites the value
// the player was made with. The variant is static state, so the test puts it back to 0 at its end.
TEST_F(PlayerRunTest, VariantBSetsItsMetersAndItsFirstRequirement) {
  GameState::stats.game_variant = 1;
  MakePlayer();
  Step();
  EXPECT_EQ(player->ability_charge_max, 250.0f) << "start-up replaces the 200 with the variant's maximum";
  EXPECT_EQ(player->ability_radius, 10.0f);
  EXPECT_EQ(player->experience_needed, 3);
  GameState::stats.game_variant = 0;
}

TEST_F(PlayerRunTest, TheStartingWeaponJoinsItsGroupUnlessModifier75) {
  MakePlayer();
  Step();
  const int weapon = player->starting_weapon;
  // Both bounds are fatal checks because the id indexes the shop's owned_counts just below; a
  // negative id would turn into a huge index.
  ASSERT_GE(weapon, 0);
  ASSERT_LT(weapon, kWeaponCount);
  EXPECT_EQ(player->CountWeaponsHeld(), 1);
  // The starting weapon must also be entered in the shop's ownership count, not only placed in a
  // slot.
  EXPECT_EQ(shop->owned_counts[static_cast<std::size_t>(weapon)], 1);

  // A second run with modifier 75 carried by its constellation gets no starting weapon.
  auto constellations = engine::detail::NewObject<ConstellationTable>();
  Constelation_Data data;
  // Both amounts of the record are zero, so its mere presence has to hold back the starting
  // weapon.
  data.modifiers = {ModifierRecord(75, 0, 0)};
  constellations->map.Add(ConstellationId{30}, data);
  GameState::constellation_table = constellations;
  // The table entry only describes the constellation; this flag puts it in force for the run. Both
  // use the number 30.
  GameState::constellations_active[30] = true;
  // The first player's teardown clears RunModifiers::host, so it completes in this Step before the
  // next player installs its own.
  engine::Object::Destroy(player->game_object());
  Step();
  MakePlayer();
  Step();
  EXPECT_EQ(player->CountWeaponsHeld(), 0);
}

// The stage numbering follows the constellations in force, with or without the platform service.
struct StageCase {
  int stage;
  int constellation;  // -1: none
  int expected;
};

// Each case sets the stage and the constellation before the player is made, and reads the stage
// back after the first frame, since the start-up rewrites current_stage in place.
class StageNumberingTest : public PlayerRunTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageNumberingTest, RenumbersWithoutThePlatform) {
  ASSERT_FALSE(GameState::platform_services);
  GameState::current_stage = GetParam().stage;
  // The guard keeps -1 away from the cast, which would make it an index far past the end of the
  // flags.
  if (GetParam().constellation >= 0) GameState::constellations_active[static_cast<std::size_t>(GetParam().constellation)] = true;
  MakePlayer();
  Step();
  EXPECT_EQ(GameState::current_stage, GetParam().expected);
}

// With no constellation 1 becomes 15 and 9 becomes 12, while 15 stays. Constellation 23 turns 15
// into 0 but leaves 5 alone, so a constellation renumbers particular stages and not whichever one
// is current.
INSTANTIATE_TEST_SUITE_P(Stages, StageNumberingTest,
                         ::testing::Values(StageCase{1, -1, 15}, StageCase{9, -1, 12}, StageCase{15, -1, 15},
                                           StageCase{15, 23, 0}, StageCase{12, 34, 2}, StageCase{5, 23, 5}));

TEST_F(PlayerRunTest, CharacterVisualsAreClampedIntoEachList) {
  MakePlayer();
  std::vector<engine::Ref<engine::GameObject>> four;
  for (int i = 0; i < 4; ++i) four.push_back(MakeObject("visual" + std::to_string(i)));
  // The lists are filled between the player's creation and its first frame, because the start-up
  // picks the visuals during that frame.
  player->visual_set_a = four;
  player->visual_set_b = {MakeObject("only")};
  GameState::stats.game_variant = 1;
  // Index 9 is clamped for each list by its own size: to 3 in the list of four and to 0 in the
  // list of one.
  GameState::selected_character = 9;  // past the lists
  Step();
  EXPECT_TRUE(four[3]->active_self());
  EXPECT_FALSE(four[0]->active_self());
  EXPECT_TRUE(player->visual_set_b[0]->active_self());
  GameState::stats.game_variant = 0;
}

struct PriceCase {
  float bonus;
  int key40_percent;  // 0: no record
};

class PriceBonusTest : public PlayerRunTest, public ::testing::WithParamInterface<PriceCase> {};

// The bonus is a fraction and the record holds a whole percent, so the start-up multiplies by 100
// and rounds. The lookup's percent_value reads 0 when no record was added.
TEST_P(PriceBonusTest, TheCharactersPriceBonusBecomesAKey40Record) {
  StartingPassive passive;
  CharacterStatBlock block;
  block.item_price_bonus = GetParam().bonus;
  passive.levels = {block};
  auto table = engine::detail::NewObject<StartingPassiveTable>();
  table->map.Add(CharacterId{6}, passive);
  GameState::starting_passive_table = table;
  GameState::stats.character_values.assign(27, 0);
  MakePlayer();
  Step();
  EXPECT_EQ(RunModifiers::FindActiveModifier(40).percent_value, static_cast<float>(GetParam().key40_percent));
  // The active block is static, so it is emptied here to keep this case's bonus out of later
  // tests.
  CharacterStats::active = {};
}

// 0.125 gives 12.5 and becomes 12, while 0.135 gives about 13.5 and becomes 14: halves go to the
// even number. 0.000005 is only 0.0005 percent and leaves no record, and a negative bonus keeps
// its sign.
INSTANTIATE_TEST_SUITE_P(Bonuses, PriceBonusTest,
                         ::testing::Values(PriceCase{0.000005f, 0}, PriceCase{0.125f, 12}, PriceCase{0.135f, 14},
                                           PriceCase{-0.2f, -20}));

TEST_F(PlayerRunTest, AContinuedRunKeepsItsRegistryAndRestoresWhatItCarried) {
  // The run's first stage.
  StartedPlayer();
  RunModifiers::AddModifier(ModifierRecord(190, 2, 0));
  // The last argument is the percentage: 30 on key 3 turns a base of 100 into the 130 read after
  // the restart.
  RunModifiers::AddModifier(ModifierRecord(3, 0, 30));
  // The address is kept to show that the next stage goes on with the same registry object and does
  // not build an equal one.
  RunModifiers* registry = RunModifiers::Current();
  auto carried = std::make_shared<CarriedEntries>();
  carried->gauges = {CarriedGauge{42, 42, 1, 3, 1}};
  // One row per weapon group, with kWeaponCount marking an empty slot. Only id 7 in the second row
  // is a weapon, so a single one is restored; weapon_levels runs parallel to this and gives it
  // level 2.
  carried->weapon_ids = {{kWeaponCount, kWeaponCount}, {7, kWeaponCount}, {}, {}, {}};
  carried->weapon_levels = {{0, 0}, {2, 0}, {}, {}, {}};
  carried->gold = 40;
  carried->exclusions = {17};
  carried->item_pool = std::make_shared<ItemPool>();
  carried->item_pool->owned.push_back(OwnedItemEntry{12, 2, 0});
  GameState::run_stats.carried_entries = carried;
  GameState::run_stats.carried_values[0] = 6;    // level
  GameState::run_stats.carried_values[11] = 42;  // health
  GameState::run_stats.carried_score = 9000;
  GameState::run_stats.stages_cleared = 3;
  engine::Object::Destroy(player->game_object());
  Step();
  // The enemy manager has to be published before the player's first frame, because the start-up
  // hands it the number of cleared stages as loop_count.
  auto enemies = MakeWith<EnemyManager>("enemies");
  GameState::enemy_manager = enemies;

  // The next stage.
  MakePlayer();
  Step();
  EXPECT_EQ(RunModifiers::Current(), registry);
  EXPECT_EQ(RunModifiers::GetModifiedStat(100, 3, true), 130.0f);
  EXPECT_EQ(player->level, 6);
  EXPECT_EQ(player->health, 42.0f);
  EXPECT_EQ(player->run_score, 9000.0f);
  EXPECT_EQ(player->gold, 40);
  // The carried gold is moved, not copied: the 40 is zeroed at the source once paid, so it cannot
  // be paid out again.
  EXPECT_EQ(carried->gold, 0);
  // This compares pointers: the player goes on with the carried pool itself, so its owned entries
  // need no copying.
  EXPECT_EQ(player->item_pool, carried->item_pool);
  EXPECT_EQ(enemies->loop_count, 3) << "the difficulty continues";
  ASSERT_EQ(player->CountWeaponsHeld(), 1) << "the carried set and no starting weapon";
  // Its group is the weapon's own class choice.
  ASSERT_TRUE(player->last_added_weapon);
  EXPECT_EQ(player->last_added_weapon->type_id, 7);
  EXPECT_EQ(Gauge(42)->value, 3.0f);
  // Only the item id 17 is carried; the weapon half of the rebuilt entry is filled with kNoWeapon.
  EXPECT_EQ(shop->exclusions, (std::vector<ExclusionEntry>{{RunShop::kNoWeapon, 17}}));
}

// What the end of a stage writes, the next stage's start-up reads back into the same places: each
// carried number differs from the others, so two places swapped on one side would show.
TEST_F(PlayerRunTest, WhatAStageCarriesTheNextStageGetsBack) {
  StartedPlayer();
  RunModifiers::AddModifier(ModifierRecord(190, 2, 0));
  ASSERT_EQ(player->CountWeaponsHeld(), 1);
  engine::Ref<WeaponBase> weapon = player->last_added_weapon;
  ASSERT_TRUE(weapon);
  const int weapon_id = weapon->type_id;
  OwnedItem::SetLevel(*weapon, 2, false);
  player->level = 7;
  player->bonus_levels = 2;
  player->queued_level_ups = 3;
  player->experience_needed = 11;
  player->carry_value = 5;
  player->boss_kills = 1;
  player->run_kills = 42;
  player->experience = 4.5f;
  player->health = 66.0f;
  player->experience_spent = 120.0f;
  player->run_score = 9000.0f;
  player->extra_enemy_tick_granted = true;
  player->gold = 40;
  shop->banishPriceStep = 8;
  shop->rerollCount = 9;
  shop->lockPriceStep = 13;
  // One entry excludes an item and the other a weapon. Only the item's entry is expected back, so
  // the weapon 9 exclusion ends with the stage.
  shop->exclusions = {ExclusionEntry{RunShop::kNoWeapon, 17}, ExclusionEntry{9, 0}};
  hud->gaugeBar->SetGauge(GaugeKey(42), 42, 1, 3.0f, 6.0f);
  // The reason is set before CompleteStage runs, and the call is then expected to count the stage
  // as cleared and add 30000 to the score.
  player->end_reason = 1;
  player->CompleteStage();
  ASSERT_EQ(GameState::run_stats.stages_cleared, 1);
  engine::Object::Destroy(player->game_object());
  Step();

  // The next stage's scene brings its own HUD and shop.
  MakeScene();
  MakePlayer();
  Step();
  EXPECT_EQ(player->level, 7);
  EXPECT_EQ(player->bonus_levels, 2);
  EXPECT_EQ(player->queued_level_ups, 3);
  EXPECT_EQ(player->experience_needed, 11);
  EXPECT_EQ(player->carry_value, 5);
  EXPECT_EQ(player->boss_kills, 1);
  EXPECT_EQ(player->run_kills, 42);
  EXPECT_FLOAT_EQ(player->experience, 4.5f);
  EXPECT_FLOAT_EQ(player->health, 66.0f);
  EXPECT_FLOAT_EQ(player->experience_spent, 120.0f);
  EXPECT_FLOAT_EQ(player->run_score, 9000.0f + 30000.0f) << "with the clear's bonus";
  EXPECT_TRUE(player->extra_enemy_tick_granted);
  EXPECT_EQ(player->gold, 40);
  EXPECT_EQ(shop->banishPriceStep, 8);
  EXPECT_EQ(shop->rerollCount, 9);
  EXPECT_EQ(shop->lockPriceStep, 13);
  EXPECT_EQ(shop->exclusions, (std::vector<ExclusionEntry>{{RunShop::kNoWeapon, 17}})) << "the run items excluded";
  ASSERT_NE(Gauge(42), nullptr);
  EXPECT_FLOAT_EQ(Gauge(42)->value, 3.0f);
  EXPECT_FLOAT_EQ(Gauge(42)->maxValue, 6.0f);
  ASSERT_EQ(player->CountWeaponsHeld(), 1) << "the carried weapon and no second starting weapon";
  ASSERT_TRUE(player->last_added_weapon);
  EXPECT_EQ(player->last_added_weapon->type_id, weapon_id);
  EXPECT_EQ(player->last_added_weapon->level, 2);
}

TEST_F(PlayerRunTest, TheRunCountsTheInventoryAndWhatCanStillDrop) {
  auto table = engine::detail::NewObject<InventoryItemTable>();
  // The last argument names the item that this one results in; 0 stands for none.
  auto item = [](bool counted, bool stackable, int result_key) {
    Inventory_item it;
    it.counted = counted;
    it.stackable = stackable;
    it.value_b = result_key;
    return it;
  };
  table->map.Add(InventoryItemId{1}, item(true, false, 0));
  table->map.Add(InventoryItemId{2}, item(true, true, 0));
  table->map.Add(InventoryItemId{3}, item(false, false, 0));
  table->map.Add(InventoryItemId{4}, item(true, false, 3));  // its result is held: it cannot drop
  GameState::inventory_item_table = table;
  // The remaining entries stay at their defaults and count as empty, so two filled entries give
  // used_slots 2.
  GameState::inventory_entries.assign(29, InventoryEntry{});
  GameState::inventory_entries[0].item_id = InventoryItemId{1};
  // Item 3 is held but not counted, so it fills a slot without adding to the drop capacity.
  // Holding it is also what rules out item 4, whose result it is.
  GameState::inventory_entries[1].item_id = InventoryItemId{3};
  MakePlayer();
  Step();
  EXPECT_EQ(InventoryScreen::used_slots, 2);
  EXPECT_EQ(InventoryScreen::droppable_count, 1);
  EXPECT_EQ(InventoryScreen::drop_capacity, 4) << "item 1 once, the stackable item 2 three times";
  // The counts are statics of the screen and would otherwise carry over into the next test.
  InventoryScreen::ResetStatics();
}

}  // namespace
}  // namespace game
