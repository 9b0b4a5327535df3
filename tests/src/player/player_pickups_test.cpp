// The pickups the player collects: what each kind grants, counts and leaves behind.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/collider.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/level_points.h"
#include "src/arena/pickup.h"
#include "src/core/run_item_table.h"
#include "engine/core/resources.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/unlock_registry.h"
#include "tests/src/player/player_run_fixture.h"

namespace game {
namespace {

using testing::PlayerRunTest;

// Hands pickups straight to the player's trigger handler and checks what was granted, counted and
// left in the scene. MakePickup builds a tagged object with a collider, and Enter passes that
// collider on without any physics, so effects can be read as soon as it returns. Removing a
// collected object can take until the end of the frame, so that is checked after a Step. The
// profile, unlock, level and modifier data the handler reads is shared static state, which a test
// fills before calling Enter.
class PickupTest : public PlayerRunTest {
 protected:
  void SetUp() override {
    PlayerRunTest::SetUp();
    StartedPlayer();
  }
  // A pickup of a kind with its trigger collider, tagged as every drop is.
  engine::Ref<Pickup> MakePickup(int kind, float amount = 0) {
    auto go = MakeObject("pickup");
    go->set_tag("Pickup");
    go->AddComponent<engine::SphereCollider>();
    auto pickup = go->AddComponent<Pickup>();
    pickup->pickup_kind = kind;
    // The pickup's value is a whole number, so a fraction in the amount is dropped.
    pickup->value = static_cast<int>(amount);
    return pickup;
  }
 public:
  // Public, like Timed, because the checks in the case table are plain lambdas outside the class
  // and reach the fixture through a reference.
  void Enter(const engine::Ref<Pickup>& pickup) { player->OnTriggerEnter(pickup->game_object()->GetComponent<engine::Collider>()); }
  // Returns the full duration of the first timed modifier on this stat, or 0 if none is running.
  // Only the first timed_count slots are searched, as those past it are not in use.
  static float Timed(int key) {
    const RunModifiers* reg = RunModifiers::Current();
    for (int i = 0; i < RunModifiers::timed_count; ++i) {
      const TimedModifier& t = reg->timed_modifiers[static_cast<std::size_t>(i)];
      if (t.record.stat_key == key) return t.duration;
    }
    return 0.0f;
  }
};

// `arrange` may be null, but `check` is called without a test and must be set, because calling an
// empty std::function throws.
struct PickupCase {
  const char* name;
  int kind;
  float amount;
  int power_kind;
  std::function<void(PlayerController&)> arrange;
  std::function<void(PlayerController&, PickupTest&)> check;
  bool stays;  // the pickup is still there afterwards
};

class PickupKindTest : public PickupTest, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(PickupKindTest, GrantsItsKind) {
  const PickupCase& c = GetParam();
  // Runs before the pickup exists, so health and modifiers are in place when the handler decides
  // whether to take it.
  if (c.arrange) c.arrange(*player);
  auto pickup = MakePickup(c.kind, c.amount);
  pickup->buff_variant = c.power_kind;
  Enter(pickup);
  // Checked before any frame passes, so timed modifiers still show their whole duration and
  // nothing has ticked.
  c.check(*player, *this);
  Step();  // a collected pickup outside every pool is destroyed at the frame's end
  // The reference turns false once its object is destroyed, so it is tested before the object
  // behind it is touched.
  EXPECT_EQ(pickup && pickup->game_object()->active_self(), c.stays);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PickupKindTest,
    ::testing::Values(
        PickupCase{"experience", 0, 4, 0, nullptr, [](PlayerController& p, PickupTest&) { EXPECT_EQ(p.experience, 4.0f); },
                   false},
        PickupCase{"gold", 1, 25, 0, nullptr,
                   [](PlayerController& p, PickupTest&) {
                     EXPECT_EQ(p.gold, 25);
                     EXPECT_EQ(p.gold_collected, 25);
                   },
                   false},
        PickupCase{"health_at_full_health_stays", 5, 0, 0, nullptr,
                   [](PlayerController& p, PickupTest&) { EXPECT_EQ(p.health_pickups, 0); }, true},
        PickupCase{"health_heals_by_the_upgrade_base", 5, 0, 0, [](PlayerController& p) { p.health = 50; },
                   [](PlayerController& p, PickupTest&) {
                     // The heal is 25 here: 50 + 25 = 75.
                     EXPECT_EQ(p.health, 75.0f);
                     EXPECT_EQ(p.health_pickups, 1);
                   },
                   false},
        PickupCase{"health_with_112_gives_a_level_of_experience", 5, 0, 0,
                   [](PlayerController&) { RunModifiers::AddModifier(ModifierRecord(112, 0, 0)); },
                   [](PlayerController& p, PickupTest&) {
                     // The player is at full health in this case, yet the pickup is taken: with
                     // modifier 112 it turns into experience instead of staying behind, and it
                     // does not count as a health pickup.
                     EXPECT_EQ(p.experience, 5.0f);
                     EXPECT_EQ(p.health_pickups, 0);
                   },
                   false},
        PickupCase{"health_with_181_counts_without_healing", 5, 0, 0,
                   [](PlayerController& p) {
                     RunModifiers::AddModifier(ModifierRecord(181, 0, 0));
                     // Health is lowered so that a heal would show; 181 leaves it at 50 while the
                     // counter still goes up.
                     p.health = 50;
                   },
                   [](PlayerController& p, PickupTest&) {
                     EXPECT_EQ(p.health, 50.0f);
                     EXPECT_EQ(p.health_pickups, 1);
                   },
                   false},
        PickupCase{"small_heal", 8, 0, 0, [](PlayerController& p) { p.health = 50; },
                   [](PlayerController& p, PickupTest&) { EXPECT_EQ(p.health, 51.0f); }, false},
        PickupCase{"shield_gain_fills_the_bar_to_full_not_above", 10, 10, 0,
                   [](PlayerController&) { RunModifiers::AddModifier(ModifierRecord(114, 0, 50)); },
                   [](PlayerController& p, PickupTest&) {
                     // The gain is raised by modifier 114: 10 + 50 % = 15. Current and total both
                     // take the raised amount, so the bar reads full.
                     EXPECT_EQ(p.shield_pool, 15.0f);
                     EXPECT_EQ(p.shield_total, 15.0f) << "the bar's reference is what was gained";
                     EXPECT_EQ(p.shield_current, p.shield_total);
                   },
                   false},
        PickupCase{"charge_crystal", 11, 0, 0, [](PlayerController& p) { p.ability_charge = 0; },
                   [](PlayerController& p, PickupTest& t) {
                     // The charge gained is 10 but stops at the maximum, so the expected value
                     // follows whichever is lower.
                     EXPECT_EQ(p.ability_charge, std::min(10.0f, p.ability_charge_max));
                     // Each crystal also adds 2 % to stat 3, which takes a base of 100 to 102.
                     EXPECT_EQ(RunModifiers::GetModifiedStat(100, 3, true), 102.0f);
                     EXPECT_EQ(t.Gauge(42)->value, 1.0f);
                   },
                   false},
        PickupCase{"power_up_2_doubles_damage_for_30_seconds", 12, 0, 2, nullptr,
                   [](PlayerController&, PickupTest& t) { EXPECT_EQ(t.Timed(3), 30.0f); }, false},
        PickupCase{"power_up_8_is_only_released", 12, 0, 8, nullptr,
                   [](PlayerController&, PickupTest&) { EXPECT_EQ(RunModifiers::timed_count, 0); }, false},
        PickupCase{"rush", 13, 0, 0, nullptr, [](PlayerController&, PickupTest& t) { EXPECT_EQ(t.Timed(89), 5.0f); }, false},
        PickupCase{"kind_14_is_ignored", 14, 0, 0, nullptr, [](PlayerController&, PickupTest&) {}, true},
        PickupCase{"a_blocked_shop_chest_queues_an_opening_and_still_scores", 4, 0, 0,
                   [](PlayerController& p) { p.shop_queue_blocked = true; },
                   [](PlayerController& p, PickupTest&) {
                     // Only the opening waits in the queue; score and level are settled at once.
                     EXPECT_EQ(p.queued_shops, 1);
                     EXPECT_EQ(p.run_score, 5000.0f);
                     EXPECT_EQ(p.level, 1);
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// The tenfold pay needs both variant B and a spawner that advances waves. The other two cases each
// drop one condition and get the plain 25.
struct GoldBoostCase {
  const char* name;
  bool variant_b;
  bool waves;  // the arena spawner advances waves
  int gold;
};

class GoldBoostTest : public PickupTest, public ::testing::WithParamInterface<GoldBoostCase> {};

TEST_P(GoldBoostTest, WaveArenasOfVariantBPayTenfoldButCountTheRawAmount) {
  const GoldBoostCase& c = GetParam();
  if (c.variant_b) GameState::stats.game_variant = 1;
  auto points = MakeWith<LevelPoints>("points");
  points->arena_spawner = MakeWith<ArenaEnemySpawner>("spawner");
  points->arena_spawner->advance_waves = c.waves;
  // The level's points must be published before the pickup is entered, since the boost depends on
  // the spawner they hold.
  GameState::level_points = points;
  Enter(MakePickup(1, 25));
  EXPECT_EQ(player->gold, c.gold);
  // The run's counter takes the 25 picked up and not the 250 paid, so records based on it do not
  // grow with the boost.
  EXPECT_EQ(player->gold_collected, 25);
}

INSTANTIATE_TEST_SUITE_P(Arenas, GoldBoostTest,
                         ::testing::Values(GoldBoostCase{"b_waves", true, true, 250}, GoldBoostCase{"b_survival", true, false, 25},
                                           GoldBoostCase{"a_waves", false, true, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

// Kind 2 pays a fixed 10 per point. Kind 3 pays the share of the level gained, amount / needed,
// times a price that depends on the level, with a steeper formula at higher levels. Kinds 0 and 1
// pay nothing and leave the fraction alone.
struct ExperienceGoldCase {
  const char* name;
  int shop_kind;
  int level;
  int needed;
  int amount;  // 2 or more: never multiplied by luck
  int gold;
  float fraction;
};

class ExperienceGoldTest : public PickupTest, public ::testing::WithParamInterface<ExperienceGoldCase> {};

TEST_P(ExperienceGoldTest, ShopsPricedByRarityArePaidFromExperience) {
  const ExperienceGoldCase& c = GetParam();
  shop->shopKind = c.shop_kind;
  player->level = c.level;
  player->experience_needed = c.needed;
  // Gold is paid in whole pieces and the rest is kept for the next time. Starting at 0.5, a pay of
  // 27.6 makes 28.1: 28 gold, with 0.1 carried on.
  player->gold_fraction = 0.5f;
  player->CollectExperience(c.amount, {}, 0);
  EXPECT_EQ(player->gold, c.gold);
  EXPECT_NEAR(player->gold_fraction, c.fraction, 1e-4f);
  // Each amount is below what the level needs, so no level-up is due and the experience is simply
  // the amount.
  EXPECT_FLOAT_EQ(player->experience, static_cast<float>(c.amount)) << "the experience counts as well";
}

INSTANTIATE_TEST_SUITE_P(
    Shops, ExperienceGoldTest,
    ::testing::Values(ExperienceGoldCase{"standard_shop_pays_nothing", 0, 3, 10, 4, 0, 0.5f},
                      ExperienceGoldCase{"kind_1_pays_nothing", 1, 3, 10, 4, 0, 0.5f},
                      ExperienceGoldCase{"kind_2_ten_a_point", 2, 3, 10, 4, 40, 0.5f},
                      // 2 / 5 x (10 x 0 + 30) = 12
                      ExperienceGoldCase{"kind_3_level_0", 3, 0, 5, 2, 12, 0.5f},
                      // 5 / 10 x (12 x 8 + 60) = 78
                      ExperienceGoldCase{"kind_3_level_8", 3, 8, 10, 5, 78, 0.5f},
                      // 2 / 100 x (105 x 30 + 30) = 63.6: the fraction carries over 1 and pays one more
                      ExperienceGoldCase{"kind_3_level_30_carries_the_fraction", 3, 30, 100, 2, 64, 0.1f},
                      // 2 / 100 x (40 x 29 + 220) = 27.6
                      ExperienceGoldCase{"kind_3_level_29", 3, 29, 100, 2, 28, 0.1f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupTest, GoldAchievementsInVariantAOnly) {
  // The index map is built first because the registry is then asked about achievements by their
  // ids.
  AchievementRegistry::BuildIndexMap();
  // 1999 and then 1 pin the limit from both sides: one short stays locked, and reaching it exactly
  // is enough.
  Enter(MakePickup(1, 1999));
  EXPECT_FALSE(AchievementRegistry::IsUnlocked(AchievementId{23}));
  Enter(MakePickup(1, 1));
  EXPECT_TRUE(AchievementRegistry::IsUnlocked(AchievementId{23})) << "exactly 2000 collected";
  EXPECT_FALSE(AchievementRegistry::IsUnlocked(AchievementId{24}));
}

// The profile records unlocks and achievements read are kept by the pickups themselves: variant
// B's health pickups used (unlock 1's condition, whose group the pickup re-checks) and the most
// shop chests of one run (unlock 2's), variant A's most gold picked up in one run (what the gold
// achievements show).
TEST_F(PickupTest, PickupsKeepTheRecordsUnlocksAndAchievementsRead) {
  GameState::unlock_data = engine::Resources::Load<UnlockData>("tables/unlocks");
  // Old registry state is dropped before the definitions are set up, and the unlock table is
  // already loaded by then, so thresholds can be read from here on.
  UnlockRegistry::Reset();
  UnlockRegistry::InitDefinitions();
  AchievementRegistry::BuildIndexMap();
  GameState::stats.game_variant = 1;
  // Two short of the threshold, so the two pickups below reach it exactly and show that the count
  // carries on from the stored value.
  GameState::stats.arena.arena_stat_16 = UnlockRegistry::GetThreshold(UnlockId{1}) - 2;  // earlier runs' pickups
  for (int i = 0; i < 2; ++i) {
    // Lowered before each pickup, since one met at full health is left lying and would not count.
    player->health = 1;
    Enter(MakePickup(5));
  }
  EXPECT_EQ(UnlockRegistry::GetProgress(UnlockId{1}), UnlockRegistry::GetThreshold(UnlockId{1}));
  EXPECT_TRUE(UnlockRegistry::IsUnlocked(UnlockId{1}));

  // With the queue blocked no shop opens, so chest after chest can be collected without the panel
  // getting in the way.
  player->shop_queue_blocked = true;  // the chests queue their shops
  // This record holds the best single run, not a sum: two chests leave it at 3, and the fourth
  // chest of the same run lifts it to 4.
  GameState::stats.arena.arena_stat_17 = 3;  // the best run so far
  for (int i = 0; i < 2; ++i) Enter(MakePickup(4));
  EXPECT_EQ(UnlockRegistry::GetProgress(UnlockId{2}), 3) << "two chests in this run beat no record";
  for (int i = 0; i < 2; ++i) Enter(MakePickup(4));
  EXPECT_EQ(UnlockRegistry::GetProgress(UnlockId{2}), 4);

  GameState::stats.game_variant = 0;
  Enter(MakePickup(1, 300));
  Enter(MakePickup(1, 200));
  // The gold of one run adds up, 300 + 200 = 500, rather than the largest single pickup being
  // kept.
  EXPECT_EQ(AchievementRegistry::GetProgressValue(AchievementId{23}), 500);
  // Lowered again so that the pickup really is collected; otherwise the unchanged record would
  // prove nothing.
  player->health = 1;
  Enter(MakePickup(5));
  EXPECT_EQ(GameState::stats.arena.arena_stat_16, UnlockRegistry::GetThreshold(UnlockId{1}))
      << "variant A's health pickups are not variant B's record";
}

TEST_F(PickupTest, AnUntaggedColliderOrOneWithoutAPickupIsIgnored) {
  auto pickup = MakePickup(1, 10);
  // Has a valid Pickup but the wrong tag; the bare object below is the reverse, tagged but without
  // the component. The handler needs both.
  pickup->game_object()->set_tag("Untagged");
  Enter(pickup);
  auto bare = MakeObject("bare");
  bare->set_tag("Pickup");
  player->OnTriggerEnter(bare->AddComponent<engine::SphereCollider>());
  EXPECT_EQ(player->gold, 0);
  EXPECT_TRUE(pickup->game_object()->active_self());
}

TEST_F(PickupTest, AnItemChestOffersARolledItemOnThePickupPanel) {
  auto table = engine::detail::NewObject<RunItemDataTable>();
  RunItemData item;
  item.value = 1;
  // One copy is the limit, so once the first chest's item is accepted the second chest has nothing
  // left to roll.
  item.max_count = 1;
  item.modifiers = {ModifierRecord(3, 0, 25)};
  table->map.Add(RunItemId{30}, item);
  // The item is entered both in the map, under its id, and in the id list. It is the only one, so
  // the roll can only give 30.
  table->id_list = {RunItemId{30}};
  GameState::run_item_table = table;
  RunModifiers::AddModifier(ModifierRecord(197, 0, -100));  // no extra chance for special items
  auto chest = MakePickup(9);
  Enter(chest);
  // An assert, because the panel and accept steps below depend on this item being the one on
  // offer.
  ASSERT_EQ(player->pending_item, 30);
  EXPECT_TRUE(hud->pickupPanel->active_self()) << "the panel offers the item";
  EXPECT_TRUE(player->paused);
  EXPECT_FALSE(chest->game_object()->active_self());
  hud->inputLockTime = 0.0f;  // the panel's input lock has run out
  hud->AcceptPickup();
  EXPECT_FALSE(player->paused);
  // Accepting applies the item's modifier, +25 % on stat 3: 100 becomes 125.
  EXPECT_EQ(RunModifiers::GetModifiedStat(100, 3, true), 125.0f);

  // The fall-back of a roll with nothing left names an item the shop would refuse: no offer.
  auto second = MakePickup(9);
  Enter(second);
  EXPECT_FALSE(hud->pickupPanel->active_self()) << "no offer";
  EXPECT_FALSE(player->paused);
  // The chest is used up even though it had nothing to offer, and the game does not stay paused.
  EXPECT_FALSE(second->game_object()->active_self());

  // While the shop is open the chest waits.
  shop->shopPanel->SetActive(true);
  auto third = MakePickup(9);
  Enter(third);
  // The chest is left active, so it is not lost to the open shop.
  EXPECT_TRUE(third->game_object()->active_self());
}

}  // namespace
}  // namespace game
