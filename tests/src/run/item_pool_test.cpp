// The item pool: owned items and their bookkeeping, the eligibility rules in their order, the
// rarity weights and the weighted rolls against a seeded generator.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/core/content_loader.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/run_item_table.h"
#include "src/profile/unlock_registry.h"
#include "src/run/item_effects.h"
#include "src/run/item_pool.h"
#include "tests/src/run/run_fixture.h"
#include "tests/src/run/scene_host.h"

namespace game {
namespace {

using testing::RunModifiersTest;
using testing::SceneHost;

// The tests fill this by position, so {1, 0, 1, 2} means id 1, rarity 0, kind 1 and max_count 2. A
// new field belongs at the end, or those lists would change meaning. The modifiers text is pasted
// into the JSON as it stands, so it must be a valid array.
struct Item {
  int id;
  int rarity = 0;
  int kind = 0;
  int max_count = 3;
  int available = 1;
  int unlock_a = 0;
  int unlock_b = 0;
  const char* modifiers = "[]";
};

class ItemPoolTest : public RunModifiersTest {
 protected:
  void SetUp() override {
    RunModifiersTest::SetUp();
    RunModifiers::host = &scene;
    // The generator is shared, so seeding it for each test makes the rolls repeatable and
    // independent of which tests ran before.
    engine::Random::InitState(1234);
  }
  // Generates JSON and builds the table through the content loader. The available number is
  // written to the field named value. A failed build ends this helper but not the calling test,
  // because a gtest ASSERT returns from the function it stands in.
  void LoadItems(const std::vector<Item>& items) {
    std::ostringstream json;
    json << R"({"asset": "RunItemDataTable", "fields": {"map": {"pairs": [)";
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Item& it = items[i];
      json << (i ? "," : "") << R"({"key": )" << it.id << R"(, "value": {"name": "n", "rarity": )" << it.rarity
           << R"(, "kind": )" << it.kind << R"(, "max_count": )" << it.max_count << R"(, "value": )" << it.available
           << R"(, "unlock_a": )" << it.unlock_a << R"(, "unlock_b": )" << it.unlock_b << R"(, "modifiers": )"
           << it.modifiers << "}}";
    }
    json << R"(]}, "id_list": []}})";
    engine::detail::ContentBuild build = engine::detail::BuildText(json.str(), "content/tables/run_items.json", "asset");
    ASSERT_TRUE(build.ok()) << build.errors.front();
    GameState::run_item_table = build.asset.As<RunItemDataTable>();
  }

 public:
  // Puts the profile into variant B with room for every unlock flag.
  static void VariantB() {
    GameState::stats.game_variant = 1;
    // Assigning replaces the whole list, so this also clears earlier unlocks and has to come
    // before new ones. The 121 entries cover ids 0 to 120.
    GameState::stats.arena.content_unlocked.assign(121, false);
  }
 protected:
  void TearDown() override {
    // The flag is static and bars item 93 from rolls, so a value left set by one test would change
    // the next.
    GrantItemEffect::item_93_granted = false;
    RunModifiersTest::TearDown();
  }
  SceneHost scene;
  ItemPool pool;
};

// Three acquisitions make one entry with count 3, while the rarity tally counts copies. The state
// is then 4 and a shop opening takes 1 off, so the item is recent at 3, 2 and 1 and no longer
// after the fourth opening. The fifth shows that the state stops at 0.
TEST_F(ItemPoolTest, AcquisitionsCountCopiesAndStayRecentForThreeShopOpenings) {
  LoadItems({{12, 2}});
  for (int i = 0; i < 3; ++i) pool.AddOwnedItem(12);
  ASSERT_EQ(pool.owned.size(), 1u);
  EXPECT_EQ(pool.owned[0].count, 3);
  EXPECT_EQ(pool.owned[0].state, 4);
  EXPECT_EQ(pool.owned_per_rarity[2], 3);
  for (int opening = 1; opening <= 5; ++opening) {
    pool.ResetEntryStates();
    EXPECT_EQ(pool.IsRecent(12), opening < 4) << opening;
  }
  EXPECT_EQ(pool.owned[0].state, 0);
}

TEST_F(ItemPoolTest, RemovingAnItemNotHeldLeavesTheRarityCountsAlone) {
  LoadItems({{12, 2}, {13, 2}});
  pool.AddOwnedItem(12);
  pool.AddOwnedItem(12);
  EXPECT_EQ(pool.RemoveOwnedItem(13), 2);
  EXPECT_EQ(pool.owned_per_rarity[2], 2) << "nothing was removed, so nothing is uncounted";
  EXPECT_EQ(pool.RemoveOwnedItem(12), 2);
  EXPECT_EQ(pool.owned[0].count, 1);
  pool.RemoveOwnedItem(12);
  EXPECT_TRUE(pool.owned.empty());
  EXPECT_EQ(pool.owned_per_rarity[2], 0);
}

// Ids 1 to 5 cover rarities 0 to 4, one short of the full set, so 23 stays locked until id 6
// brings rarity 5. That same item is the first of the top rarity and so unlocks 11 as well.
TEST_F(ItemPoolTest, EveryRarityUnlocks23AndAFirstTopItemUnlocks11) {
  VariantB();
  LoadItems({{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 5}});
  for (int id = 1; id <= 5; ++id) pool.AddOwnedItem(id);
  EXPECT_FALSE(UnlockRegistry::IsUnlocked(UnlockId{23}));
  pool.AddOwnedItem(6);
  EXPECT_TRUE(UnlockRegistry::IsUnlocked(UnlockId{23}));
  EXPECT_TRUE(UnlockRegistry::IsUnlocked(UnlockId{11}));

  // With 23 already unlocked, a first top-rarity item of a new run unlocks nothing more.
  GameState::stats.arena.content_unlocked.assign(121, false);
  GameState::stats.arena.content_unlocked[23] = true;
  ItemPool next;
  next.AddOwnedItem(7);
  EXPECT_FALSE(UnlockRegistry::IsUnlocked(UnlockId{11}));
}

// The limit is passed in: one copy is below 2, two are not. Items 1 and 3 are of kind 1 and item 2
// of kind 0, so counting entries gives 2, where counting the copies of kind 1 would give 3.
TEST_F(ItemPoolTest, OwnedLimitsAndCountedItems) {
  LoadItems({{1, 0, 1, 2}, {2, 0, 0, 0}, {3, 0, 1}});
  pool.AddOwnedItem(1);
  EXPECT_TRUE(pool.IsBelowOwnedLimit(1, 2));
  pool.AddOwnedItem(1);
  EXPECT_FALSE(pool.IsBelowOwnedLimit(1, 2));
  EXPECT_TRUE(pool.IsBelowOwnedLimit(2, 0)) << "an unowned item passes even a limit of 0";
  pool.AddOwnedItem(3);
  pool.AddOwnedItem(2);
  EXPECT_EQ(pool.CountOwned(), 2) << "entries of category 1, not copies";
}

// One rule per case, in the order a roll applies them; each case breaks exactly one rule.
struct RuleCase {
  const char* name;
  Item item;
  bool pickup;
  std::function<void(ItemPoolTest&, SceneHost&, ItemPool&)> arrange;
  bool eligible;
  std::vector<int> chosen = {};  // the roll's ids already chosen; empty = none given
};

class RuleTest : public ItemPoolTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleTest, Eligibility) {
  const RuleCase& c = GetParam();
  LoadItems({c.item, {70, 0, 1}, {71, 0, 1}, {72, 0, 0}});
  std::vector<int> allowed = {c.item.id};
  if (c.arrange) c.arrange(*this, scene, pool);
  const std::vector<int>* chosen = c.chosen.empty() ? nullptr : &c.chosen;
  const RunItemData record = GameState::run_item_table->Get(RunItemId{c.item.id});
  EXPECT_EQ(pool.IsEligible(c.item.id, record, c.pickup, false, false, &allowed, chosen), c.eligible);
}

constexpr const char* kLuckRecord = R"([{"stat_key": 39, "flat_value": 1}])";
constexpr const char* kNegativeLuck = R"([{"stat_key": 39, "flat_value": -1}])";

INSTANTIATE_TEST_SUITE_P(
    Rules, RuleTest,
    ::testing::Values(
        RuleCase{"plain_item_passes", {20}, false, nullptr, true},
        RuleCase{"1_pickup_counted_kind_fails", {20, 0, 1}, true, nullptr, false},
        RuleCase{"1_pickup_inside_the_allowed_list_passes", {20}, true, nullptr, true},
        RuleCase{"1_shop_special_kind_needs_the_extra_chance", {20, 0, 3}, false, nullptr, false},
        RuleCase{"2_shop_exclusion", {20}, false, [](ItemPoolTest&, SceneHost& s, ItemPool&) { s.excluded = {20}; }, false},
        RuleCase{"3_owned_limit", {20, 0, 0, 1}, false,
                 [](ItemPoolTest&, SceneHost&, ItemPool& p) {
                   p.AddOwnedItem(20);
                   // Adding the item leaves it recent with state 4, and four resets bring that to
                   // 0. Without them the recent rule would refuse the item too, and the case would
                   // pass even if the owned limit of 1 were not applied.
                   p.ResetEntryStates();
                   p.ResetEntryStates();
                   p.ResetEntryStates();
                   p.ResetEntryStates();
                 },
                 false},
        RuleCase{"4_recent", {20}, false, [](ItemPoolTest&, SceneHost&, ItemPool& p) { p.AddOwnedItem(20); }, false},
        RuleCase{"5_variant_a_achievement", {20, 0, 0, 3, 1, 5, 0}, false, nullptr, false},
        RuleCase{"5_variant_b_new_unlock", {20, 0, 0, 3, 1, 0, 60}, false,
                 [](ItemPoolTest&, SceneHost&, ItemPool&) {
                   // Comes before the unlock because it clears the flags. The second argument
                   // marks the unlock as new, and an item behind a new unlock stays out; the next
                   // case passes false and gets through.
                   ItemPoolTest::VariantB();
                   UnlockRegistry::Unlock(UnlockId{60}, true);
                 },
                 false},
        RuleCase{"5_variant_b_seen_unlock", {20, 0, 0, 3, 1, 0, 60}, false,
                 [](ItemPoolTest&, SceneHost&, ItemPool&) {
                   ItemPoolTest::VariantB();
                   UnlockRegistry::Unlock(UnlockId{60}, false);
                 },
                 true},
        RuleCase{"6_stat_group_1_blocks_key_34", {20, 0, 0, 3, 1, 0, 0, R"([{"stat_key": 34, "percent_value": 5}])"}, false,
                 [](ItemPoolTest&, SceneHost&, ItemPool& p) { p.blocked_stat_groups = {0, 1}; }, false},
        RuleCase{"7_capped_luck", {20, 0, 0, 3, 1, 0, 0, kLuckRecord}, false,
                 [](ItemPoolTest&, SceneHost& s, ItemPool&) { s.capped_keys = {39}; }, false},
        RuleCase{"7_a_malus_ignores_the_cap", {20, 0, 0, 3, 1, 0, 0, kNegativeLuck}, false,
                 [](ItemPoolTest&, SceneHost& s, ItemPool&) { s.capped_keys = {39}; }, true},
        RuleCase{"8_spawn_rows_need_the_stage", {20, 0, 0, 3, 1, 0, 0, R"([{"stat_key": 61, "flat_value": 1}])"}, false,
                 nullptr, false},
        RuleCase{"9_progress_locked", {20}, false, [](ItemPoolTest&, SceneHost&, ItemPool& p) { p.progress_locked = {20}; },
                 false},
        RuleCase{"10_item_93_once_granted", {93}, false,
                 [](ItemPoolTest&, SceneHost&, ItemPool&) { GrantItemEffect::item_93_granted = true; }, false},
        RuleCase{"10_item_109_needs_pending_zones", {109}, false, nullptr, false},
        RuleCase{"10_two_counted_chosen_refuse_a_third", {20, 0, 1}, false, nullptr, false, {70, 71}},
        RuleCase{"10_one_counted_chosen_allows_a_second", {20, 0, 1}, false, nullptr, true, {70, 72}},
        RuleCase{"11_already_chosen", {20}, false, nullptr, false, {20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemPoolTest, ExtraChanceAndSpecialKindOpenTheSpecialItems) {
  LoadItems({{20, 0, 3}, {21, 0, 0}});
  const RunItemData special = GameState::run_item_table->Get(RunItemId{20});
  const RunItemData plain = GameState::run_item_table->Get(RunItemId{21});
  const std::vector<int> allowed = {21};
  // The id is missing from the allowed list, yet the extra chance lets the special item pass. The
  // next check is the reverse: a plain item on the list is refused.
  EXPECT_TRUE(pool.PassesKindRule(special, true, true, 20, &allowed, false)) << "a pickup with the extra chance";
  EXPECT_FALSE(pool.PassesKindRule(plain, true, true, 21, &allowed, false)) << "only special items then";
  EXPECT_FALSE(pool.PassesKindRule(special, true, false, 20, nullptr, false));
  EXPECT_TRUE(pool.PassesKindRule(special, true, false, 20, nullptr, true));
  GrantItemEffect::item_93_granted = false;
}

// The weights are written into the caller's vector, and the five compared first sum to 1. A call
// that writes nothing leaves the old numbers, which is why 0.44 is still there after the negative
// level.
TEST_F(ItemPoolTest, RarityWeightsByVariantLevelAndModifiers) {
  std::vector<float> w(6, 0.0f);
  ItemPool::SetRarityWeights(w, 20, false);
  EXPECT_EQ(std::vector<float>(w.begin(), w.begin() + 5), (std::vector<float>{0.01f, 0.05f, 0.15f, 0.35f, 0.44f}));
  ItemPool::SetRarityWeights(w, -1, false);
  EXPECT_EQ(w[4], 0.44f) << "a negative level writes nothing";
  GameState::stats.game_variant = 1;
  ItemPool::SetRarityWeights(w, 40, false);
  EXPECT_EQ(w[4], 0.2f);
  RunModifiers::AddModifier(ModifierRecord(50, 0.0f, 0.0f));
  ItemPool::SetRarityWeights(w, 3, true);
  for (int r = 0; r < 3; ++r) EXPECT_FLOAT_EQ(w[static_cast<std::size_t>(r)], 1.0f / 3.0f);
  EXPECT_EQ(w[3], 0.0f);
  EXPECT_EQ(w[4], 0.0f);
}

// Rolls over a table of one item per rarity 0..4, many times, against the seeded generator.
class RollTest : public ItemPoolTest {
 protected:
  void SetUp() override {
    ItemPoolTest::SetUp();
    // One item per rarity, with id 10 + rarity, so a rolled id tells which rarity came out; 15 is
    // the top one.
    LoadItems({{10, 0}, {11, 1}, {12, 2}, {13, 3}, {14, 4}, {15, 5}});
  }
  std::map<int, int> Roll(int n, bool pickup, int bonus = 0, bool force = false) {
    std::map<int, int> ids;
    for (int i = 0; i < n; ++i) ++ids[pool.RollItem(nullptr, pickup, &allowed, bonus, force)];
    return ids;
  }
  std::vector<int> allowed = {10, 11, 12, 13, 14, 15};
};

TEST_F(RollTest, LevelZeroShopRollsGiveAlmostOnlyTheFirstRarity) {
  const auto ids = Roll(2000, false);
  EXPECT_GT(ids.at(10), 1950);
  EXPECT_EQ(ids.count(12) + ids.count(13) + ids.count(14), 0u) << "never rarity 2, 3 or 4";
}

TEST_F(RollTest, PickupRollsLiftTheRarityByOneAndStopAtFour) {
  scene.level = 15;  // weights 0.01 0.05 0.15 0.35 0.44
  // Rolled rarities 3 and 4 hold 0.35 + 0.44 = 0.79 of the weight. With a fifth of the pickups
  // going elsewhere, about 0.8 * 0.79 * 2000 = 1264 should end at item 14, well above the limit of
  // 1100.
  const auto ids = Roll(2000, true);
  EXPECT_EQ(ids.count(10), 0u) << "a rolled 0 becomes 1";
  EXPECT_EQ(ids.count(15), 0u) << "no top rarity on pickups";
  // 3 and 4 both end at 4 (a fifth of the pickups take the extra chance and, finding no special
  // item, fall back to ids outside this table).
  EXPECT_GT(ids.at(14), 1100);
}

TEST_F(RollTest, TopRarityChanceGrowsWithTheRunsWithoutOneAndResets) {
  scene.level = 15;
  GameState::runs_since_top_rarity = 40;  // 70 % at any rolled rarity of 3 or 4
  const int id = pool.RollItem(nullptr, false, nullptr, 0, false);
  if (id == 15) {
    EXPECT_EQ(GameState::runs_since_top_rarity, 0);
  } else {
    EXPECT_EQ(GameState::runs_since_top_rarity, 40);
  }
  int top = 0;
  for (int i = 0; i < 1000; ++i) {
    // Set again before each roll, because a top item resets it to 0 and the chance would drop for
    // the rolls after it.
    GameState::runs_since_top_rarity = 40;
    top += pool.RollItem(nullptr, false, nullptr, 0, false) == 15;
  }
  // Rarities 3 and 4 make up 0.79 of the rolls at this level, so 70 percent of them gives about
  // 553 in 1000; the remaining 114 or so come from the lower rarities.
  EXPECT_NEAR(top, 667, 50);  // 70 % of rarity 3 and 4, less of the others
}

TEST_F(RollTest, RarityBonusAndForcedTop) {
  scene.level = 3;  // mostly 0, some 1
  const auto ids = Roll(500, false, 2);
  EXPECT_EQ(ids.count(10) + ids.count(11), 0u) << "0 becomes 2 and 1 becomes 3";
  EXPECT_EQ(pool.RollItem(nullptr, false, nullptr, 0, true), 15);
}

TEST_F(RollTest, PicksDownwardsThenUpwardsAndFallsBack) {
  pool.progress_locked = {10, 11, 12, 13};  // only rarity 4 and the top item remain
  scene.level = 0;
  // Nothing lies below rarity 0, so the search turns upwards past the locked 1, 2 and 3 to item
  // 14. The margin of 5 leaves room for top rolls.
  EXPECT_GE(Roll(200, false).at(14), 195) << "upwards from 0 to the first non-empty rarity";
  pool.progress_locked = {10, 11, 12, 13, 14};
  std::map<int, int> fallback;
  for (int i = 0; i < 300; ++i) ++fallback[pool.RollItem(nullptr, false, nullptr, 0, false)];
  // Apart from 15, these ids are not in the loaded table, so the fall-back does not depend on what
  // the table holds.
  for (const auto& [id, n] : fallback) EXPECT_TRUE(id == 1 || id == 2 || id == 3 || id == 5 || id == 57 || id == 15) << id;
  EXPECT_GE(fallback.size(), 5u) << "the top item only with a top roll; the rest are fall-backs";
}

TEST_F(RollTest, LuckLiftsTheLevelInVariantBAndGameModeSixRollsItsOwnItem) {
  GameState::stats.game_variant = 1;
  scene.level = 0;
  scene.luck = 100;  // always lifts to 16
  int high = 0;
  // Adds 1 for an id of 11 or more, that is rarity 1 or higher. With the level left at 0, rolls
  // give almost nothing but item 10, so more than half at 11 or above shows the lift.
  for (int i = 0; i < 300; ++i) high += pool.RollItem(nullptr, false, nullptr, 0, false) >= 11;
  EXPECT_GT(high, 150) << "level 16 rows in variant B";
  scene.game_mode = 6;
  EXPECT_EQ(pool.RollItem(nullptr, true, &allowed, 0, false), ItemPool::kModeSixItem);
}

}  // namespace
}  // namespace game
