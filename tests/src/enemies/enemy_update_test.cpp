// The enemy manager's frame: its early outs, the enemies it reports, animation culling by the
// option's radius, the agents' staggered avoidance, destinations and speed, the density-limited
// minimap markers and the field-wide freeze at the frame's end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_build.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "src/core/modifier_record.h"
#include "src/hud/minimap_controller.h"
#include "tests/src/enemies/simulation_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;
using testing::SimulationTest;

class EnemyUpdateTest : public SimulationTest {};

TEST_F(EnemyUpdateTest, APausedFrameMovesNoTimerAndKeepsTheLastReport) {
  Ref<Enemy> e = StillEnemy();
  e->vulnerable_remaining = 1;
  // One running frame first, so that there is a report to keep and the vulnerable timer stands at
  // 1 - 1/60. The ten paused frames must change neither.
  Step();
  EXPECT_EQ(enemies->collected_count, 1);
  const float age = e->time_since_spawn;
  // Set after the running frame, so the exact value of 12 shows that the pause stops the manager's
  // own timers as well as the enemies'.
  enemies->kill_all_timer = 12;
  player->paused = true;
  Step(10);
  EXPECT_FLOAT_EQ(e->time_since_spawn, age);
  EXPECT_FLOAT_EQ(e->vulnerable_remaining, 1 - 1 / 60.0f);
  EXPECT_FLOAT_EQ(enemies->kill_all_timer, 12);
  EXPECT_EQ(enemies->collected_count, 1);
}

TEST_F(EnemyUpdateTest, AtMostAHundredFullyUpdatedEnemiesAreReportedInListOrder) {
  // Rows of ten: x runs from 0 to 9 and the integer division moves z on by one per row, from 10 to
  // 24.
  for (int i = 0; i < 150; ++i) StillEnemy({static_cast<float>(i % 10), 0, 10.0f + static_cast<float>(i / 10)});
  Step();
  int count = 0;
  // The count comes back through the argument and says how many entries are valid; read the list
  // only up to it.
  const std::vector<int>& indices = enemies->GetCollectedEnemyIndices(count);
  EXPECT_EQ(count, 100);
  EXPECT_EQ(indices[0], 0);
  EXPECT_EQ(indices[99], 99);
}

// Pairs an option value with the radius it selects. The values are not in order of distance: 1, 2
// and 3 shrink the radius from 40 to 12, and 0 turns the distance check off.
struct CullingCase {
  float option;
  float radius;  // 0: no distance culling
};

class CullingTest : public EnemyUpdateTest, public ::testing::WithParamInterface<CullingCase> {};

TEST_P(CullingTest, FromFiftyEnemiesOnAnimatorsBeyondTheOptionsRadiusStop) {
  // The option is global state, so each case sets its own value before any frame runs.
  GameState::options.option_value_37 = GetParam().option;
  auto camera = MakeObject("camera", player->transform());
  player->camera_transform = camera->transform();
  // Forty-eight behind the camera: they count, and their animators stop at once.
  for (int i = 0; i < 48; ++i) StillEnemy({static_cast<float>(i) - 24, 0, -30});
  // Without a radius the pair still stands around 40, at 39 and 41, and both must keep animating.
  // With a radius of 12 they stand at 11 and 13; the 3 units sideways make that about 11.4 and
  // 13.3, still on either side of the limit.
  const float r = GetParam().radius > 0 ? GetParam().radius : 40;
  auto animated = [&](float distance, float x) {
    Ref<Enemy> e = StillEnemy({x, 0, distance});
    e->animator = e->game_object()->AddComponent<engine::Animator>();
    return e;
  };
  // These two bring the 48 fillers to exactly 50, the count from which distance culling applies.
  // With one filler less the far animator would be expected to keep running.
  Ref<Enemy> near = animated(r - 1, -3);
  Ref<Enemy> far = animated(r + 1, 3);
  Step(13);  // past the young-enemy window
  EXPECT_TRUE(near->animator->enabled());
  EXPECT_EQ(far->animator->enabled(), GetParam().radius == 0);
  // The fillers were added first, so index 0 is one of them. It has no animator, and the update
  // has to cope with that.
  EXPECT_FALSE(enemies->live_enemies[0]->animator) << "filler";
}

// The name drops the option's fraction, so a new row needs a different whole number: test names
// must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Radii, CullingTest,
                         ::testing::Values(CullingCase{1.0f, 40}, CullingCase{2.0f, 20}, CullingCase{3.0f, 12},
                                           CullingCase{0.0f, 0}),
                         [](const auto& info) { return "Option" + std::to_string(static_cast<int>(info.param.option)); });

class AgentUpdateTest : public EnemyUpdateTest {
 protected:
  // The floor is a box one unit thick centred at -0.5, so its top lies at height 0, and it reaches
  // 60 units each way, enough for agents placed at 40. It needs its collider and its static mark
  // before the mesh is built from the scene.
  void SetUp() override {
    EnemyUpdateTest::SetUp();
    auto floor = MakeObject("floor");
    floor->transform()->set_position({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->set_size({120, 1, 120});
    engine::navigation_detail::SetNavigationStatic(floor, true, 0);
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // mesh.
    ASSERT_TRUE(engine::navigation_detail::BuildSceneNavMesh("enemies", {}));
    VariantB();
  }
  // An enemy without a behaviour under its own agent carrier, managed by the update.
  Ref<Enemy> OnMesh(Vector3 at) {
    auto carrier = MakeObject("carrier");
    // Placed before the agent is added, so that the agent starts out at its spot on the mesh.
    carrier->transform()->set_position(at);
    carrier->AddComponent<engine::NavMeshAgent>();
    auto go = MakeObject("enemy", carrier->transform());
    auto e = go->AddComponent<Enemy>();
    auto box = go->AddComponent<EnemyHitbox>();
    box->owner = e;
    e->main_hitbox = box;
    e->show_damage_numbers = false;
    e->Initialize(kKind, -1);
    // The enemy is registered by hand, so the list and the count have to change together.
    enemies->live_enemies.push_back(e);
    enemies->alive_count += 1;
    return e;
  }
};

TEST_F(AgentUpdateTest, EveryAgentSwitchesItsAvoidanceOnOnceAtTheMomentItsSpawnIdFixes) {
  Ref<Enemy> e = OnMesh({0, 0, 30});
  ASSERT_EQ(e->agent->obstacle_avoidance_type(), engine::ObstacleAvoidanceType::NoObstacleAvoidance);
  // Repeats the draw that fixes the switch: seeded with the spawn id, it gives the same age
  // between 0.5 and 3.5 s every time. The generator is shared, so its state is saved and put back
  // to leave the simulation's own sequence undisturbed.
  const engine::Random::State saved = engine::Random::state();
  engine::Random::InitState(e->spawn_id);
  const float u = engine::Random::Range(0.5f, 3.5f);
  engine::Random::set_state(saved);
  // Steps while the next frame would still end before u. With u = 1.005 the loop stops at an age
  // of 1.0, and the single step after it reaches 1.0167 and must make the switch.
  while (e->time_since_spawn + 1 / 60.0f < u) {
    Step();
    ASSERT_EQ(e->agent->obstacle_avoidance_type(), engine::ObstacleAvoidanceType::NoObstacleAvoidance);
  }
  Step();
  EXPECT_EQ(e->agent->obstacle_avoidance_type(), engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance);
}

TEST_F(AgentUpdateTest, FarEnemiesRepathOncePerSecondAndTheSpeedFollowsTheSlows) {
  for (int i = 0; i < 5; ++i) OnMesh({static_cast<float>(i) * 3 - 6, 0, 40});
  Ref<Enemy> e = enemies->live_enemies[0];
  // Long enough for every enemy to pass a whole second of its age and hand its agent a first
  // destination.
  Seconds(1.5f);
  // Without a behaviour the update chases the player's body itself.
  EXPECT_EQ(e->destination, (Vector3{0, -1.75f, 0}));
  const Vector3 first = e->agent->destination();
  e->destination = Vector3{10, 0, 10};
  // 3.5 + 1/60 stays within the same second, so the agent keeps its old path although the enemy's
  // destination has changed.
  e->time_since_spawn = 3.5f;
  Step();
  EXPECT_EQ(e->agent->destination(), first) << "a far enemy waits for its next whole second";
  // 3.99 + 1/60 = 4.007 passes the fourth second, which lets the new destination through.
  e->time_since_spawn = 3.99f;
  // Written again because the frame before may have aimed the enemy back at the player.
  e->destination = Vector3{10, 0, 10};
  Step();
  EXPECT_EQ(e->agent->destination(), (Vector3{10, 0, 10}));
  // A slow of 0.2 leaves 1 - 0.2 = 0.8 of the move speed.
  e->chill_slow = 0.2f;
  Step();
  EXPECT_NEAR(e->agent->speed(), 0.8f * e->move_speed, 1e-4f);
}

TEST_F(EnemyUpdateTest, DenseMinimapCellsShowFourGrowingMarkersAndFadeTheRest) {
  VariantB();
  auto minimap = MakeWith<MinimapController>("minimap");
  // The range is kept squared: 10000 stands for 100 units, so enemies 31 units ahead are well
  // inside.
  minimap->rangeSquared = 10000;
  hud->minimap = minimap;
  std::vector<Ref<Enemy>> six;
  for (int i = 0; i < 6; ++i) {
    // All in the cell of x from -5 to 5 and z from 25 to 35 (the grid's offset is 75).
    Ref<Enemy> e = StillEnemy({-4.0f + 0.9f * static_cast<float>(i), 0, 31});
    e->minimap_marker = MakeWith<engine::SpriteRenderer>("marker" + std::to_string(i), e->transform());
    // Starting from zero makes the final size the result of growth alone; the largest, 2, needs
    // two of the four seconds.
    e->minimap_marker->transform()->set_local_scale({0, 0, 0});
    six.push_back(e);
  }
  Seconds(4);  // the scale moves at most one unit a second, the alpha falls one a second
  // Sizes go by the order within the cell: 0.5, 1, 1.5 and 2 for the first four. The fifth and
  // sixth get no size, only the fade.
  for (int k = 0; k < 4; ++k) {
    const float size = 0.5f * static_cast<float>(k + 1);
    EXPECT_NEAR(six[static_cast<std::size_t>(k)]->minimap_marker->transform()->local_scale().x, size, 1e-4f);
    EXPECT_FLOAT_EQ(six[static_cast<std::size_t>(k)]->minimap_marker->color().a, 1);
  }
  EXPECT_FALSE(six[4]->minimap_marker->game_object()->active_self()) << "faded out at one alpha a second";
  EXPECT_FALSE(six[5]->minimap_marker->game_object()->active_self());
}

// The grid's last column of ten and the clamped edge past it are cells of their own: four enemies
// in each all show their markers. The offset puts the column at x from 0 to 10 and the edge past it.
TEST_F(EnemyUpdateTest, TheGridsLastCellAndItsClampedEdgeCountApart) {
  VariantB();
  auto minimap = MakeWith<MinimapController>("minimap");
  minimap->rangeSquared = 10000;
  hud->minimap = minimap;
  enemies->grid_offset = 320;
  std::vector<Ref<Enemy>> eight;
  for (int i = 0; i < 8; ++i) {
    // With the offset of 320, the first four land at 324 to 325.8, all in column 32. The others
    // stand at x = 28 to 34, which is 348 to 354: columns 34 and 35 if nothing clamped them, but a
    // single cell at the edge.
    const float x = i < 4 ? 4.0f + 0.6f * static_cast<float>(i) : 20.0f + 2.0f * static_cast<float>(i);
    Ref<Enemy> e = StillEnemy({x, 0, 31});
    e->minimap_marker = MakeWith<engine::SpriteRenderer>("marker" + std::to_string(i), e->transform());
    e->minimap_marker->transform()->set_local_scale({0, 0, 0});
    eight.push_back(e);
  }
  Seconds(4);
  for (std::size_t k = 0; k < eight.size(); ++k) {
    EXPECT_TRUE(eight[k]->minimap_marker->game_object()->active_self()) << k;
    // The size sequence starts again at the fifth enemy. If the edge shared the last column's
    // cell, enemies 4 to 7 would fade; if it were not clamped, they would be split and their sizes
    // would not reach 2.
    EXPECT_NEAR(eight[k]->minimap_marker->transform()->local_scale().x, 0.5f * static_cast<float>(k % 4 + 1), 1e-4f)
        << k << " at " << eight[k]->transform()->position().x;
  }
}

TEST_F(EnemyUpdateTest, TheFreezeRunsDownWithItsGaugeUnderModifier169AndFillsTheAbilityBar) {
  RunModifiers::AddModifier(ModifierRecord(169, 1, 0));
  hud->abilityChargeBar = MakeWith<engine::Image>("ability bar");
  // The bar shows the time left as a share of the full duration, not of what was left at the
  // start: after one frame 0.4833 / 20, about 0.024.
  enemies->freeze_remaining = 0.5f;
  enemies->freeze_duration = 20;
  Step();
  EXPECT_TRUE(testing::GaugeShown(*hud, 39));
  EXPECT_NEAR(hud->abilityChargeBar->fill_amount(), (0.5f - 1 / 60.0f) / 20, 1e-5f);
  // Longer than the 0.483 s left, so the freeze ends on the way and has to hide its gauge and
  // empty the bar.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(enemies->freeze_remaining, 0);
  EXPECT_FALSE(testing::GaugeShown(*hud, 39));
  EXPECT_FLOAT_EQ(hud->abilityChargeBar->fill_amount(), 0);
}

}  // namespace
}  // namespace game
