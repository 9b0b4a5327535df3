/*
 * Checks how game ids become collection entries and what discovering an entry does. The
 * EntryIndexOf functions return 0 for an id without an entry, and Discover ignores that value, so
 * callers can chain the two without a test of their own. A first discovery marks the entry, raises
 * the count, reports it to analytics and rechecks achievements and unlocks, but leaves saving to
 * the caller.
 */
#include <gtest/gtest.h>

#include "src/profile/collection_book.h"
#include "tests/src/profile/meta_fixture.h"

namespace game::testing {
namespace {

// One row of the mapping tables; an expected entry of 0 means that the id has none.
struct MapCase {
  char what;  // w weapon, i run item, e enemy kind, c constellation
  int input;
  int entry;
};

class CollectionMapTest : public ::testing::TestWithParam<MapCase> {};

TEST_P(CollectionMapTest, MapsToItsEntry) {
  const MapCase& c = GetParam();
  CollectionEntryId e{};
  switch (c.what) {
    case 'w': e = CollectionBook::EntryIndexOfWeapon(WeaponId{c.input}); break;
    case 'i': e = CollectionBook::EntryIndexOfItem(RunItemId{c.input}); break;
    case 'e': e = CollectionBook::EntryIndexOfEnemyKind(EnemyKind{c.input}); break;
    default: e = CollectionBook::EntryIndexOfConstellation(ConstellationId{c.input}); break;
  }
  EXPECT_EQ(static_cast<int>(e), c.entry) << c.what << c.input;
}

// The rows cover both ends of the ranges and gaps inside them. Entries can be shared: enemy kinds
// 87 and 88 both give 275, and weapon 69 and constellation 32 both give 306.
INSTANTIATE_TEST_SUITE_P(
    Tables, CollectionMapTest,
    ::testing::Values(MapCase{'w', 0, 1}, MapCase{'w', 2, 13}, MapCase{'w', 28, 48}, MapCase{'w', 69, 306},
                      MapCase{'w', 78, 356}, MapCase{'w', 79, 0}, MapCase{'w', -1, 0}, MapCase{'i', 1, 49},
                      MapCase{'i', 50, 127}, MapCase{'i', 123, 0}, MapCase{'i', 132, 371}, MapCase{'i', 135, 0},
                      MapCase{'e', 8, 26}, MapCase{'e', 50, 0}, MapCase{'e', 70, 0}, MapCase{'e', 87, 275},
                      MapCase{'e', 88, 275}, MapCase{'e', 106, 0}, MapCase{'e', 134, 369}, MapCase{'c', 19, 88},
                      MapCase{'c', 20, 0}, MapCase{'c', 25, 0}, MapCase{'c', 32, 306}, MapCase{'c', 35, 370}));

using CollectionTest = MetaTest;

TEST_F(CollectionTest, DiscoveryCountsOnceAndReportsItsEntry) {
  CollectionBook::Discover(CollectionEntryId{49});
  CollectionBook::Discover(CollectionEntryId{49});
  EXPECT_TRUE(CollectionBook::IsDiscovered(CollectionEntryId{49}));
  EXPECT_EQ(GameState::stats.collection_count, 1);
  EXPECT_EQ(analytics.strings, std::vector<std::string>{"Entry49"});
  EXPECT_EQ(analytics.saves, 0);  // the callers' saves carry it
}

TEST_F(CollectionTest, UnmappedIdsDiscoverNothing) {
  CollectionBook::Discover(CollectionBook::EntryIndexOfItem(RunItemId{123}));
  CollectionBook::Discover(CollectionBook::EntryIndexOfEnemyKind(EnemyKind{105}));
  CollectionBook::Discover(CollectionEntryId{372});
  CollectionBook::Discover(CollectionEntryId{-3});
  // Item 123 maps to entry 0, so this shows that the empty result was not marked as a discovery.
  EXPECT_FALSE(CollectionBook::IsDiscovered(CollectionEntryId{0}));
  EXPECT_EQ(GameState::stats.collection_count, 0);
  EXPECT_TRUE(analytics.strings.empty());
}

TEST_F(CollectionTest, FiftiethDiscoveryGrantsTheAchievementInVariantAOnlyAndRechecksUnlocks) {
  for (int variant : {0, 1}) {
    StartProfile(variant);
    Define({Def(30, 79, 50)});
    // The entries are all different, so the fiftieth call brings the count to 50. No check is
    // called afterwards; Discover has to trigger it.
    for (int e = 1; e <= 50; ++e) CollectionBook::Discover(CollectionEntryId{e});
    EXPECT_EQ(GameState::stats.collection_count, 50);
    // At the same count, variant 0 grants achievement 40 and leaves unlock 30 closed, while
    // variant 1 does the reverse.
    EXPECT_EQ(AchievementRegistry::IsUnlocked(AchievementId{40}), variant == 0) << variant;
    EXPECT_EQ(UnlockRegistry::IsUnlocked(UnlockId{30}), variant == 1) << variant;
  }
}

}  // namespace
}  // namespace game::testing
