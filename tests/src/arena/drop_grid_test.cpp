/*
 * Exercises the grid that holds dropped experience: values are placed into map cells, pulled
 * towards a centre, collected, and drawn as instances. A drop sits in the list of its cell, beside
 * a separate count per cell, and also refers to a matrix slot in a bucket chosen by its value.
 * Placing, merging, moving and collecting must keep these in step, so the tests look at lists,
 * counts and slots after a call. They call the pool manager directly or let the frame step run it.
 */
#include <gtest/gtest.h>

#include <set>

#include "src/run/run_modifiers.h"
#include "tests/src/arena/pool_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

Vector3 Translation(const engine::Matrix4x4& m) { return {m.m03, m.m13, m.m23}; }
// A freed instance is moved here, far below the drops, because its slot still falls within the
// drawn count and would otherwise stay visible.
const Vector3 kHidden{0, -500, 0};

class DropGridTest : public testing::PoolTest {
 protected:
  // A new drop; returns where it ended up.
  Vector3 Place(Vector3 at, int amount) {
    // PlaceDrop changes the position it is given, so the caller gets back the raised one and can
    // find the drop's cell from it.
    pools->PlaceDrop(at, amount, -1, 0, 0, false);
    return at;
  }
  CellDrops& CellAt(Vector3 p) { return pools->cell_drops[static_cast<std::size_t>(drop_grid::CellIndex(p))]; }
  int CountAt(Vector3 p) const { return pools->cell_counts[static_cast<std::size_t>(drop_grid::CellIndex(p))]; }
  // The result is the summed value of the collected drops, not their number.
  int Collect(Vector3 center, float radius, bool attract, float dt, float collect_distance) {
    return pools->CollectInRadius(center, radius, attract, dt, collect_distance, false);
  }
};

class CellColumnTest : public ::testing::TestWithParam<std::pair<float, int>> {};

TEST_P(CellColumnTest, PositionsMapToClampedColumns) {
  EXPECT_EQ(drop_grid::CellCoordinate(GetParam().first), GetParam().second);
}

// Columns are 10 units wide from -175 on: -165.1 is 9.9 units in, column 0, and -165 is 10 units
// in, column 1. The huge values need the clamp before the conversion to int, as an out-of-range
// float has no defined result there.
INSTANTIATE_TEST_SUITE_P(Edges, CellColumnTest,
                         ::testing::Values(std::pair{-175.0f, 0}, std::pair{-165.1f, 0}, std::pair{-165.0f, 1},
                                           std::pair{3074.9f, 324}, std::pair{5000.0f, 324}, std::pair{-300.0f, 0},
                                           std::pair{1e30f, 324}, std::pair{-1e30f, 0}));

class DropBucketTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(DropBucketTest, ValuesPickTheirBucket) { EXPECT_EQ(PoolManager::GetDropBucket(GetParam().first), GetParam().second); }

// Value 1 goes to bucket 0, 2 to bucket 1, 3 to 5 to bucket 2 and 6 upwards to bucket 3; 0 has no
// bucket.
INSTANTIATE_TEST_SUITE_P(Values, DropBucketTest,
                         ::testing::Values(std::pair{0, -1}, std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 2},
                                           std::pair{5, 2}, std::pair{6, 3}, std::pair{65535, 3}));

TEST_F(DropGridTest, ANewDropIsRaisedAndARisingValueMovesItsInstanceToTheNextBucket) {
  const Vector3 at = Place({0, 0, 0}, 5);
  EXPECT_FLOAT_EQ(at.y, 2.0f) << "no floor below: raised all the same";
  GridDrop& d = CellAt(at).at(0);
  EXPECT_EQ(d.value, 5);
  EXPECT_EQ(d.slot, 0);
  EXPECT_EQ(pools->bucket_instance_counts[2], 1);
  // The second argument is added to the value, not stored in its place: 5 + 1 = 6 passes from
  // bucket 2 to bucket 3. Further down, 6 + 70000 is held at 65535.
  pools->SetDropValue(d, 1);
  EXPECT_EQ(d.value, 6);
  EXPECT_EQ(pools->bucket_instance_counts[3], 1);
  EXPECT_EQ(pools->bucket_free_counts[2], 1) << "the old slot is freed";
  EXPECT_EQ(Translation(pools->bucket_matrices[2][0]), kHidden);
  EXPECT_EQ(Translation(pools->bucket_matrices[3][0]), at);
  // This lands in column 19, not 17, so the list that d refers into does not grow and d stays
  // valid.
  Place({20, 0, 0}, 4);
  EXPECT_EQ(pools->bucket_free_counts[2], 0) << "freed slots are reused first";
  EXPECT_EQ(pools->bucket_instance_counts[2], 1);
  pools->SetDropValue(d, 70000);
  EXPECT_EQ(d.value, 65535);
}

struct CrowdCase {
  int existing;
  bool player_close;
  bool added;
};

class CrowdedCellTest : public DropGridTest, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(CrowdedCellTest, ACrowdedCellMergesNewDropsOutsideTheMagnetRadius) {
  const CrowdCase c = GetParam();
  for (int i = 0; i < c.existing; ++i) Place({-4.0f + 0.1f * static_cast<float>(i % 50), 0, 0}, 1);
  // The 51st drop lies exactly where the new one lands, but only the first 50 are searched.
  if (c.existing > 50) CellAt({0, 0, 0})[50].position = {1.0f, 2.0f, 0.0f};
  // Entry 45 is 0.05 from the landing point and entry 49, at x 0.9, is 0.1 away, so 45 is the
  // nearest of those searched; it adds the new 2 to its own 1.
  if (c.existing > 45) CellAt({0, 0, 0})[45].position = {1.05f, 2.0f, 0.0f};
  if (c.player_close) player->transform()->set_position({1.0f, 2.0f, 0.0f});
  Place({1.0f, 0, 0}, 2);
  EXPECT_EQ(CountAt({0, 0, 0}), c.existing + (c.added ? 1 : 0));
  EXPECT_EQ(CellAt({0, 0, 0}).size(), static_cast<std::size_t>(CountAt({0, 0, 0})));
  if (!c.added) {
    EXPECT_EQ(CellAt({0, 0, 0})[45].value, 3) << "the nearest of the first 50";
    EXPECT_EQ(CellAt({0, 0, 0})[50].value, 1);
  }
}

// 50 drops do not yet make a cell crowded, 51 do; with the player close, the new drop gets its own
// entry even then.
INSTANTIATE_TEST_SUITE_P(Counts, CrowdedCellTest,
                         ::testing::Values(CrowdCase{50, false, true}, CrowdCase{51, false, false},
                                           CrowdCase{51, true, true}));

TEST_F(DropGridTest, CollectionTakesCloseDropsPullsAttractedOnesAndAWeaponOnlyCollects) {
  const Vector3 center{0, 2, 0};
  Place({0.4f, 0, 0}, 2);  // within the collect distance
  Place({1.5f, 0, 0}, 3);  // attracted, and this frame's pull overshoots
  Place({4.0f, 0, 0}, 6);  // outside the radius
  EXPECT_EQ(Collect(center, 2.0f, true, 1.0f / 60.0f, 0.5f), 2);
  GridDrop& pulled = CellAt(center).at(0);
  EXPECT_TRUE(pulled.attracted);
  EXPECT_FALSE(CellAt(center).at(1).attracted);
  EXPECT_EQ(Collect(center, 2.0f, true, 1.0f, 0.5f), 3) << "an overshooting step lands on the centre";
  EXPECT_EQ(CountAt(center), 1);
  EXPECT_EQ(Translation(pools->bucket_matrices[2][static_cast<std::size_t>(pools->bucket_instance_counts[2] - 1)]), kHidden);

  // A weapon: no attraction, collects within 3 units.
  Place({-2.5f, 0, 0}, 1);
  EXPECT_EQ(Collect(center, 3.0f, false, 1.0f, 3.0f), 1);
  EXPECT_EQ(CountAt(center), 1);
  EXPECT_FLOAT_EQ(CellAt(center).at(0).position.x, 4.0f) << "never moved";
}

TEST_F(DropGridTest, WithTheStatAMovingDropHurtsTheEnemyOnItsPathAndOnlyThen) {
  const Vector3 center{0, 2, 0};
  auto enemy = MakeEnemy({1.0f, 2.0f, 0});
  enemy->game_object()->set_layer(engine::LayerMask::NameToLayer("Enemy"));
  enemy->game_object()->AddComponent<engine::BoxCollider>()->set_size({0.2f, 2, 2});
  Step();
  RunModifiers::CreateForRun();
  Place({1.5f, 0, 0}, 1);  // pulled towards the centre through the enemy
  Collect(center, 2.0f, true, 1.0f / 60.0f, 0.5f);
  EXPECT_FLOAT_EQ(enemy->health, 100.0f) << "no stat: drops pass through";

  RunModifiers::AddModifier(ModifierRecord(134, 1, 0));
  Place({1.5f, 0, 0}, 1);
  Collect(center, 2.0f, true, 1.0f / 60.0f, 0.5f);
  EXPECT_FLOAT_EQ(enemy->health, 80.0f) << "only the new drop's step crosses the enemy";
  RunModifiers::DestroyCurrent();
}

TEST_F(DropGridTest, AKillOnADropsPathMayGrowTheDropsOwnCellWhileTheDropMoves) {
  enemies->is_variant_b = true;  // the kill's experience goes into the grid as well
  const Vector3 center{0, 2, 0};
  auto enemy = MakeEnemy({1.0f, 2.0f, 0}, 20);
  enemy->kind_id = 20;
  enemy->game_object()->set_layer(engine::LayerMask::NameToLayer("Enemy"));
  enemy->game_object()->AddComponent<engine::BoxCollider>()->set_size({0.2f, 2, 2});
  Step();
  RunModifiers::CreateForRun();
  RunModifiers::AddModifier(ModifierRecord(134, 1, 0));
  RunModifiers::AddModifier(ModifierRecord(87, 50, 0));  // every kill drops
  // Placed only after Step, since the frame step runs the grid in variant B and could move the
  // drop too early.
  const Vector3 at = Place({1.5f, 0, 0}, 1);
  ASSERT_EQ(drop_grid::CellIndex(at), drop_grid::CellIndex(enemy->transform()->position()));
  // A full list must reallocate when the kill's drop is added, which leaves any reference held
  // across the hit dangling. With spare room a stale reference would go unnoticed.
  ASSERT_EQ(CellAt(at).size(), CellAt(at).capacity()) << "the next drop in this cell moves the others";
  Collect(center, 2.0f, true, 1.0f / 60.0f, 0.5f);
  EXPECT_FALSE(enemy->is_alive) << "killed on the drop's path";
  ASSERT_EQ(CellAt(at).size(), 2u) << "the moved drop and the kill's own";
  EXPECT_EQ(CountAt(at), 2);
  const GridDrop& moved = CellAt(at)[0];
  EXPECT_TRUE(moved.attracted);
  EXPECT_LT(moved.position.x, 1.5f) << "its step was stored back";
  EXPECT_EQ(moved.value, 1);
  EXPECT_FALSE(CellAt(at)[1].attracted);
  RunModifiers::DestroyCurrent();
}

TEST_F(DropGridTest, ADropPulledAcrossACellBorderMovesToItsNewCell) {
  const Vector3 from = Place({6.0f, 0, 0}, 1);  // column 18
  const Vector3 center{0, 2, 0};                // column 17
  Collect(center, 10.0f, true, 0.2f, 0.5f);
  EXPECT_EQ(CountAt(from), 0);
  ASSERT_EQ(CountAt(center), 1);
  EXPECT_LT(CellAt(center)[0].position.x, 5.0f);
  EXPECT_TRUE(CellAt(center)[0].attracted);
  // A drop that changes cell is queued and moved before Collect returns, so nothing may be left
  // pending.
  EXPECT_EQ(pools->pending_move_count, 0);
  EXPECT_EQ(Collect(center, 10.0f, true, 1.0f, 0.5f), 1);
}

TEST_F(DropGridTest, TheMagnetSweepAttractsEverythingAndThePullReachesAcrossTheMap) {
  enemies->is_variant_b = true;
  player->transform()->set_position({0, 2, 0});
  const Vector3 far = Place({3000, 0, 3000}, 1);
  const Vector3 corner = Place({-170, 0, -170}, 1);
  player->StartSpeedBoost();  // the skill whose magnet sweeps the grid and runs the magnet timer
  EXPECT_EQ(pools->attract_all_cursor, 0);
  Step(10);
  EXPECT_GE(pools->attract_all_cursor, 0);
  Step();
  EXPECT_EQ(pools->attract_all_cursor, -1) << "the whole grid in 11 frames";
  EXPECT_TRUE(CellAt(far)[0].attracted);
  EXPECT_TRUE(CellAt(corner)[0].attracted);

  // With the magnet timer still running the whole grid is scanned and the pull is stronger.
  ASSERT_GT(player->level_up_hold, 0.0f);
  // A copy, because Collect moves the drop to another cell. From x 3000 the 3 * 0.1 share alone
  // would carry it about 900 units, to 2100, and so from column 317 to 227.
  GridDrop before = CellAt(far)[0];
  const float dt = 0.1f;
  Collect({0, 2, 0}, 2.6f, true, dt, 0.5f);
  const Vector3 d = Vector3{0, 2, 0} - before.position;
  const Vector3 expected = before.position + d * (3.0f * dt) + d * (dt * 500.0f / d.sqr_magnitude());
  const Vector3 now = CellAt(expected).at(0).position;
  EXPECT_NEAR(now.x, expected.x, 1e-2f);
  EXPECT_NEAR(now.z, expected.z, 1e-2f);
}

TEST_F(DropGridTest, AtTheInstanceLimitTheSharedSlotIsNeverPushedAndNoSlotIsHandedOutTwice) {
  const int n = drop_grid::kBucketCapacity + 1;
  for (int i = 0; i < n; ++i) {
    const int cell = i / 40;
    // 40 drops share each cell's centre, which stays below the crowding limit, so none merge. An i
    // of 12040 gives cell 301, at x -160 and z -160.
    Place({-170.0f + 10.0f * static_cast<float>(cell % 300), 0, -170.0f + 10.0f * static_cast<float>(cell / 300)}, 1);
  }
  // The counter stops at the shared slot although more drops than that were placed; those that
  // find no slot of their own use the shared one together.
  EXPECT_EQ(pools->bucket_instance_counts[0], drop_grid::kSharedSlot);
  EXPECT_EQ(Collect({0, 0, 0}, 0, false, 0, 1e5f), n);
  EXPECT_EQ(pools->bucket_free_counts[0], drop_grid::kSharedSlot) << "every slot once, the shared one never";

  std::set<int> slots;
  for (int i = 0; i < drop_grid::kSharedSlot; ++i) {
    const int cell = i / 40;
    const Vector3 at =
        Place({-170.0f + 10.0f * static_cast<float>(cell % 300), 0, -170.0f + 10.0f * static_cast<float>(cell / 300)}, 1);
    // The set swallows repeats, so its size equals the number placed only if each slot was given
    // out once. The drop just added is the last in its cell.
    slots.insert(CellAt(at).back().slot);
  }
  EXPECT_EQ(static_cast<int>(slots.size()), drop_grid::kSharedSlot);
  EXPECT_EQ(slots.count(drop_grid::kSharedSlot), 0u);
  EXPECT_EQ(pools->bucket_instance_counts[0], drop_grid::kSharedSlot);
  EXPECT_EQ(pools->bucket_free_counts[0], 0);
}

TEST_F(DropGridTest, TheGridStepRunsAndDrawsOnlyInVariantB) {
  pools->drop_mesh = engine::detail::NewObject<engine::Mesh>();
  for (auto& m : pools->bucket_materials) m = engine::detail::NewObject<engine::Material>();
  player->transform()->set_position({0, 2, 0});
  // The three drops go to buckets 0, 0 and 3; buckets 1 and 2 stay empty and must cause no draw.
  Place({0.2f, 0, 0}, 1);
  Place({50, 0, 50}, 1);
  Place({60, 0, 60}, 7);
  engine::testing::RenderLog::Clear();
  Step();
  EXPECT_TRUE(engine::testing::RenderLog::draws().empty());
  EXPECT_FLOAT_EQ(player->experience, 0.0f);

  enemies->is_variant_b = true;
  Step();
  EXPECT_FLOAT_EQ(player->experience, 1.0f) << "the drop at the player's feet";
  const auto& draws = engine::testing::RenderLog::draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].material, pools->bucket_materials[0]);
  // One of the two was just collected, but its slot is still counted and drawn at the hidden
  // place.
  EXPECT_EQ(draws[0].count, 2) << "the high-water mark";
  EXPECT_EQ(draws[1].material, pools->bucket_materials[3]);
  EXPECT_EQ(draws[1].count, 1);
}

}  // namespace
}  // namespace game
