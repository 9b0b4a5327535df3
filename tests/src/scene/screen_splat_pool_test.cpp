/*
 * Builds a pool of splat images and checks how many show at once, how the pool grows and how
 * images fade. MakePool pins lifetime and alpha by setting minimum and maximum equal, then steps a
 * frame so that Start fills the pool. Spawn takes a number and a size flag, and each size has its
 * own cap and active count.
 */
#include "tests/src/core/game_state_fixture.h"

#include "src/scene/screen_splat_pool.h"

#include <gtest/gtest.h>

#include "engine/testing/runtime_test.h"
#include "src/core/game_state.h"

namespace game {
namespace {

using engine::Ref;

class ScreenSplatPoolTest : public game::testing::GameStateTest {
 protected:
  Ref<ScreenSplatPool> MakePool(int initial) {
    auto prefab = MakeObject("splat");
    prefab->AddComponent<engine::Image>();
    auto pool = MakeWith<ScreenSplatPool>("splats");
    pool->prefab = prefab;
    pool->pool_parent = pool->transform();
    pool->initial_count = initial;
    pool->lifetime_min = pool->lifetime_max = 2.0f;
    pool->alpha_min = pool->alpha_max = 0.5f;
    Step();  // Start builds the pool
    return pool;
  }
  static int Showing(const ScreenSplatPool& p) {
    int n = 0;
    for (const ImagePool& r : p.pool) n += r.image->game_object()->active_self() ? 1 : 0;
    return n;
  }
};

TEST_F(ScreenSplatPoolTest, PublishesItselfAndBuildsIdleRecords) {
  auto pool = MakePool(3);
  EXPECT_EQ(GameState::image_pool.get(), pool.get());
  ASSERT_EQ(pool->pool.size(), 3u);
  EXPECT_EQ(Showing(*pool), 0);
}

TEST_F(ScreenSplatPoolTest, CapsPerSizeAndGrowsOneRecordWhenAllAreInUse) {
  auto pool = MakePool(10);
  pool->Spawn(15, true);
  EXPECT_EQ(pool->active_large, 15);
  EXPECT_EQ(pool->pool.size(), 15u) << "five records added one at a time";
  pool->Spawn(8, true);
  EXPECT_EQ(pool->active_large, 20) << "only five more fit under the cap";
  EXPECT_EQ(Showing(*pool), 20);
  // Small splats have a cap of their own, 5, so the nine asked for add five to the 20 large ones.
  pool->Spawn(9, false);
  EXPECT_EQ(pool->active_small, 5);
  EXPECT_EQ(Showing(*pool), 25);
}

TEST_F(ScreenSplatPoolTest, FadesAfterItsLifetimeAndStandsStillWhilePaused) {
  auto pool = MakePool(2);
  pool->Spawn(1, false);
  engine::Time::set_time_scale(0);
  Step(400);
  EXPECT_EQ(Showing(*pool), 1) << "scaled time stands still";
  engine::Time::set_time_scale(1);
  Step(100, 0.02f);  // the two-second lifetime runs out
  EXPECT_EQ(Showing(*pool), 1);
  Step(20, 0.02f);
  EXPECT_EQ(Showing(*pool), 1) << "alpha 0.5 takes half a second to fade";
  // The fade takes 0.5 s, or 25 steps of 0.02: the 20 steps above cover 0.4 s, and these 6 bring
  // it to 0.52 s.
  Step(6, 0.02f);
  EXPECT_EQ(Showing(*pool), 0);
  EXPECT_EQ(pool->active_small, 0);
  EXPECT_EQ(pool->pool[0].image->transform()->parent().get(), pool->transform().get());
}

}  // namespace
}  // namespace game
