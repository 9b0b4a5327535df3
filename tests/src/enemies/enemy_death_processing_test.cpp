// What the enemy update does with a dead body: the death counted once in both variants, the
// field-cleared rule fired by the last death only, the corpse's still time and dissolve, the
// recycling, and the debris fragments of variant B.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "tests/src/enemies/simulation_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;
using testing::SimulationTest;

// Kills enemies and then steps frames to see what the enemy update makes of the bodies. The bool
// parameter runs each DeathProcessingTest in variant A (false) and variant B (true), switched
// after the base set-up has built the managers. Kill marks the death, but the alive count drops in
// the next frame, so a test steps at least once before it looks. DebrisTest covers the fragments
// separately, in variant B, by queueing points itself without any enemy.
class DeathProcessingTest : public SimulationTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    SimulationTest::SetUp();
    if (GetParam()) VariantB();
  }
  Ref<Enemy> Dying(Vector3 at) {
    Ref<Enemy> e = MakeEnemy(kKind, 0, at, true);
    // The enemy must stay where it was put while seconds of frames run.
    e->free_move_factor = 0;
    e->show_damage_numbers = false;
    auto body = MakeWith<engine::MeshRenderer>("body", e->transform());
    body->set_shared_materials({engine::detail::NewObject<engine::Material>()});
    e->body_renderer = body;
    return e;
  }
  static void Kill(Enemy& e) {
    // Die is called directly instead of through a hit, so nothing else would bring the health
    // down.
    e.health = 0;
    e.Die({}, 0, {}, false, false);
  }
};

TEST_P(DeathProcessingTest, ADeathCountsOnceLiesStillDissolvesForFiveSecondsAndIsRecycled) {
  // The pool starts with nothing free, so the one free entry at the end is the recycled body.
  AddPool(kKind, 0);
  Ref<Enemy> e = Dying({0, 0, 10});
  Ref<Enemy> other = Dying({3, 0, 10});
  ASSERT_EQ(enemies->alive_count, 2);
  Kill(*e);
  Step();
  EXPECT_EQ(enemies->alive_count, 1) << "at once in both variants, before the field-cleared test";
  Seconds(0.9f);
  EXPECT_EQ(enemies->alive_count, 1) << "not once per frame of the body";
  EXPECT_FLOAT_EQ(e->dissolve_edge, 0) << "the first second the body lies still";
  Seconds(3);
  // About 3.9 seconds after the death, 2.9 of them dissolving. An even run from 0 to -0.5 over
  // five seconds would stand near -0.29 here, just past the bound.
  EXPECT_LT(e->dissolve_edge, -0.25f);
  EXPECT_GT(e->dissolve_amount, 0.9f);
  EXPECT_TRUE(e->game_object()->active_self());
  // Some 2.1 seconds, about 125 frames, are left of the one still second and five dissolving ones;
  // 200 frames leave a margin.
  ASSERT_TRUE(StepUntil(200, [&] { return !e->game_object()->active_self(); }));
  EXPECT_NEAR(e->dissolve_edge, -0.5f, 0.01f);
  EXPECT_EQ(enemies->alive_count, 1);
  EXPECT_EQ(enemies->enemy_pools[0].free.size(), 1u);
  const bool listed = std::find(enemies->live_enemies.begin(), enemies->live_enemies.end(), e) != enemies->live_enemies.end();
  EXPECT_EQ(listed, !GetParam()) << "variant A keeps every instance in the list, variant B removes the recycled";
  EXPECT_TRUE(other->is_alive);
}

TEST_P(DeathProcessingTest, TheLastDeathOfABlockedFieldAdvancesTheModeLevelOnce) {
  gm->escalating = true;
  Ref<Enemy> boss = Dying({-3, 0, 10});
  boss->shows_boss_bar = true;
  Ref<Enemy> last = Dying({3, 0, 10});
  Kill(*boss);
  Step();
  // The test never sets this flag itself: the death of an enemy with a boss bar has blocked the
  // spawns by the end of this frame.
  EXPECT_TRUE(player->spawn_blocked);
  EXPECT_EQ(gm->level, 1) << "an enemy is still alive";
  Kill(*last);
  // Both bodies are still lying or dissolving during these 180 or so frames, so a rule fired per
  // body or per frame would push the level beyond 2.
  Seconds(3);
  EXPECT_EQ(gm->level, 2) << "the last death clears the field, once over all the frames of both bodies";
  EXPECT_FALSE(player->spawn_blocked);
  EXPECT_EQ(enemies->alive_count, 0);
}

TEST_P(DeathProcessingTest, ARecycleAtOnceBodyGoesInItsFirstProcessing) {
  AddPool(kKind, 0);
  Ref<Enemy> e = Dying({0, 0, 10});
  // Skips both the still second and the dissolve, so a single frame is enough to return the body
  // to its pool.
  e->recycle_at_once = true;
  Kill(*e);
  Step();
  EXPECT_FALSE(e->game_object()->active_self());
  EXPECT_EQ(enemies->enemy_pools[0].free.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Variants, DeathProcessingTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "B" : "A"); });

class DebrisTest : public SimulationTest {};

TEST_F(DebrisTest, QueuedPointsSpawnOneFragmentAFrameNewestFirstAndTheRingReusesItsOldestSlot) {
  VariantB();
  auto prefab = Dormant("fragment");
  prefab->AddComponent<engine::Rigidbody>();
  prefab->AddComponent<engine::MeshRenderer>()->set_shared_materials({engine::detail::NewObject<engine::Material>()});
  enemies->part_prefabs = {prefab};
  // Each call queues three points, so five calls make 15 and leave room for one more.
  for (int i = 0; i < 5; ++i) enemies->QueueBodyParts({static_cast<float>(i), 0, 0}, 2);
  EXPECT_EQ(enemies->part_point_count, 15);
  enemies->QueueBodyParts({9, 0, 0}, 2);
  EXPECT_EQ(enemies->part_point_count, 16) << "16 points at most: only one of the three fits";
  Step();
  ASSERT_TRUE(enemies->parts[0].rb);
  EXPECT_EQ(enemies->parts[0].rb->transform()->position(), (Vector3{9, 0, 0})) << "the newest point first";
  EXPECT_EQ(enemies->parts[0].rb->transform()->local_scale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(enemies->part_point_count, 15);
  // One fragment a frame uses up the remaining 15 points; with the first one, slots 0 to 15 are
  // filled.
  Step(15);
  EXPECT_EQ(enemies->next_part, 16);
  // Three seconds on, the first fragments are gone.
  Seconds(3);
  EXPECT_FALSE(enemies->parts[0].rb->game_object()->active_self());
  // Sixteen of these fill slots 16 to 31 and the seventeenth wraps round to slot 0, which leaves
  // the next index at 1.
  for (int i = 0; i < 17; ++i) enemies->SpawnPart({0, 5, 0});
  EXPECT_EQ(enemies->next_part, 1) << "the 33rd fragment takes slot 0 again";
  EXPECT_TRUE(enemies->parts[0].rb->game_object()->active_self());
  // The reused slot gets its full three seconds again, not what was left of the earlier fragment's
  // time.
  EXPECT_FLOAT_EQ(enemies->parts[0].timer, 3);
}

}  // namespace
}  // namespace game
