// The chase boss's pieces in small scenes: the health steps, the rock dropper's bursts, lanes and
// pool, the rock's reactions, the flyer slots, and the kind-10 parts' dissolve after the fight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "src/enemies/boss_controller.h"
#include "src/enemies/boss_rock_dropper.h"
#include "src/enemies/boss_visual_hooks.h"
#include "tests/src/enemies/simulation_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;
using testing::SimulationTest;

struct StepCase {
  float ratio;
  float expected;
};

class HealthStepTest : public ::testing::TestWithParam<StepCase> {};

// Rows from full health down: the search runs from the last row up and takes the first row whose
// ratio is at or above the body's; none (a ratio above every row) keeps the current value.
TEST_P(HealthStepTest, TheLowestRowAtOrAboveTheRatioGivesTheValue) {
  const std::vector<HealthStep> steps{{0.9f, 4.0f}, {0.5f, 5.0f}, {0.2f, 6.0f}};
  EXPECT_FLOAT_EQ(PickHealthStep(steps, GetParam().ratio, 3.0f), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Ratios, HealthStepTest,
                         ::testing::Values(StepCase{1.0f, 3.0f}, StepCase{0.9f, 4.0f}, StepCase{0.7f, 4.0f},
                                           StepCase{0.5f, 5.0f}, StepCase{0.21f, 5.0f}, StepCase{0.2f, 6.0f},
                                           StepCase{-0.1f, 6.0f}));

class ChaseBossTest : public SimulationTest {
 protected:
  void SetUp() override {
    SimulationTest::SetUp();
    auto go = MakeObject("boss");
    go->SetActive(false);
    body = go->AddComponent<Enemy>();
    body->kind_id = BossController::kBodyKind;
    body->show_damage_numbers = false;
    boss = go->AddComponent<BossController>();
    boss->body = body;
    go->transform()->set_position({0, 0, -30});
  }
  // A dropper with `points` drop points over the lanes, each on `interval`, and a pool of `pool` rocks.
  Ref<BossRockDropper> Dropper(int points, float interval, int pool) {
    // The prefab stands active, as a prefab asset does, under a holder that keeps it out of play.
    auto holder = MakeObject("prefabs");
    holder->SetActive(false);
    auto rock_prefab = MakeObject("rock prefab", holder->transform());
    rock_prefab->AddComponent<BossRock>()->lifetime = 30;
    auto go = MakeObject("dropper");
    go->SetActive(false);
    auto d = go->AddComponent<BossRockDropper>();
    d->rock_prefab = rock_prefab;
    d->rock_parent = MakeObject("rocks")->transform();
    d->pool_size = pool;
    for (int i = 0; i < points; ++i) {
      auto p = MakeObject("drop" + std::to_string(i));
      p->transform()->set_position({-6.0f + 6.0f * static_cast<float>(i % 3), 30, 100});
      d->spawners.push_back({.interval = interval, .spawn_coordinates = p->transform(), .interval_steps = {}});
    }
    return d;
  }
  int ActiveRocks(const BossRockDropper& d) const {
    int n = 0;
    for (int c = 0; c < d.rock_parent->child_count(); ++c) n += d.rock_parent->GetChild(c)->game_object()->active_self();
    return n;
  }

  Ref<Enemy> body;
  Ref<BossController> boss;
};

TEST_F(ChaseBossTest, TwoDropsMakeABurstAndThePauseHoldsEveryDropTimer) {
  auto d = Dropper(3, 0.5f, 2);
  d->spawners[2].interval = 0.9f;
  d->game_object()->SetActive(true);
  Step();  // start
  EXPECT_EQ(d->rock_parent->child_count(), 2);
  EXPECT_EQ(ActiveRocks(*d), 0);
  // Frames of 0.25 s: the first two timers run out together and make the burst.
  Step(2, 0.25f);
  EXPECT_EQ(ActiveRocks(*d), 2);
  EXPECT_GT(d->pause_timer, 0.0f);
  const float held = d->spawners[2].timer;
  Step(7, 0.25f);
  EXPECT_FLOAT_EQ(d->spawners[2].timer, held) << "no timer runs during the pause";
  EXPECT_EQ(ActiveRocks(*d), 2);
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(d->spawners[2].timer, held - 0.25f) << "and each keeps its remaining time";
  Step(1, 0.25f);
  EXPECT_GE(ActiveRocks(*d), 3) << "every pooled rock in use: the pool grows";
  EXPECT_EQ(d->rock_parent->child_count(), ActiveRocks(*d));
}

TEST_F(ChaseBossTest, OnlyOneDropPerAimCooldownGoesIntoTheRunnersLane) {
  auto d = Dropper(1, 0.3f, 4);
  d->drops_per_burst = 100;
  d->aim_cooldown = 1.0f;
  player->transform()->set_position({7, 0, 0});  // the right lane
  d->game_object()->SetActive(true);
  Step();
  std::vector<float> xs;
  for (int f = 0; f < 6; ++f) {
    Step(1, 0.3f);
    for (int c = 0; c < d->rock_parent->child_count(); ++c) {
      auto rock = d->rock_parent->GetChild(c);
      if (rock->game_object()->active_self() && static_cast<int>(xs.size()) <= c) xs.push_back(rock->position().x);
    }
  }
  ASSERT_EQ(xs.size(), 6u);
  EXPECT_FLOAT_EQ(xs[0], 6.0f) << "aimed at the runner's lane";
  EXPECT_FLOAT_EQ(xs[1], -6.0f) << "then the drop point's own";
  int aimed = 0;
  for (float x : xs) aimed += x == 6.0f;
  EXPECT_EQ(aimed, 2) << "six drops 0.3 s apart span one cooldown of 1 s and the start of the next";
}

TEST_F(ChaseBossTest, ARockSparesARunnerTheBossHasJustCaught) {
  boss->game_object()->SetActive(true);
  Step();
  auto rock_go = MakeObject("rock");
  auto rock = rock_go->AddComponent<BossRock>();
  rock->damage = 10;
  player->game_object()->set_tag(BossRock::kPlayerTag);
  auto runner = player->game_object()->GetComponent<engine::Collider>();
  if (!runner) runner = player->game_object()->AddComponent<engine::SphereCollider>().As<engine::Collider>();
  const float before = player->health;
  boss->catch_cooldown = 1.0f;
  rock->OnTriggerEnter(runner);
  EXPECT_FLOAT_EQ(player->health, before) << "inside the catch cooldown";
  EXPECT_FALSE(rock_go->active_self()) << "but it bursts";
  rock_go->SetActive(true);
  boss->catch_cooldown = 0;
  rock->OnTriggerEnter(runner);
  EXPECT_LT(player->health, before);
}

TEST_F(ChaseBossTest, FlyerSlotsBeyondTheHoverPhasesStayUnused) {
  boss->flyers.assign(10, Ref<Enemy>{});
  boss->flyer_respawn_timers.assign(10, 0.0f);
  boss->game_object()->SetActive(true);
  Step();
  EXPECT_EQ(boss->FlyerSlots(), 8);
  for (int i = 0; i < 10; ++i) boss->SpawnFlyer(i);
  EXPECT_FLOAT_EQ(boss->flyer_respawn_timers[7], 10.0f);
  EXPECT_FLOAT_EQ(boss->flyer_respawn_timers[8], 0.0f);
  EXPECT_FALSE(boss->flyers[9]);
}

struct DissolveCase {
  bool fight_ends_first;
  bool paused;
  float expected;
};

class PartDissolveTest : public SimulationTest, public ::testing::WithParamInterface<DissolveCase> {};

// The dissolve needs both the part's death and the end of the fight, in either order, and freezes
// while the game is paused.
TEST_P(PartDissolveTest, TheBodyDissolvesOnceDeadAndTheFightIsOver) {
  auto go = MakeObject("part");
  auto e = go->AddComponent<Enemy>();
  auto renderer = MakeWith<engine::MeshRenderer>("body", go->transform());
  auto material = engine::detail::NewObject<engine::Material>();
  renderer->set_shared_materials({material});
  e->body_renderer = renderer;
  auto hooks = go->AddComponent<BossVisualHooks>();
  hooks->owner = e;
  hooks->dissolve_time = 1.0f;
  Step();
  const DissolveCase c = GetParam();
  if (c.fight_ends_first) hooks->SwapMaterials();
  Step(30);
  EXPECT_FLOAT_EQ(renderer->material()->GetFloat(BossVisualHooks::kDissolveAmount), 0.0f) << "alive: no dissolve";
  e->is_inactive = true;
  hooks->HideParts();
  if (!c.fight_ends_first) hooks->SwapMaterials();
  player->paused = c.paused;
  Step(30);
  EXPECT_NEAR(renderer->material()->GetFloat(BossVisualHooks::kDissolveAmount), c.expected, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Orders, PartDissolveTest,
                         ::testing::Values(DissolveCase{true, false, 0.5f}, DissolveCase{false, false, 0.5f},
                                           DissolveCase{false, true, 0.0f}));

}  // namespace
}  // namespace game
