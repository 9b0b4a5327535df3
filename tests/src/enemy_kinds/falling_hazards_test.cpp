// Falling hazards on the default survival arena: the level's strike rains plain hazards on a
// standing player and waits for busy slots; a hazard lands on what lies below it, or 400 m down
// over nothing; the hazard caster (kind 55) stands for its cast, then its own rain hurts the player
// with its attack damage, counted for its kind.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "src/enemies/enemy.h"
#include "src/enemies/falling_hazard.h"
#include "src/enemies/hazard_spawner_behaviour.h"
#include "src/enemy_kinds/hazard_caster_behaviour.h"
#include "tests/src/enemy_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class FallingHazardsTest : public testing::KindArenaTest {
 protected:
  // Stage 1 with its timed spawns off.
  void SetUp() override {
    KindArenaTest::SetUp();
    LoadKindArena("stage_01", true);
    Step();
  }
  HazardSpawnerBehaviour& Strike() { return GameState::level_points->hazard_spawner; }
  static int Active(const HazardSpawnerBehaviour& s) {
    int n = 0;
    for (const auto& o : s.pool) n += o->active_self() ? 1 : 0;
    return n;
  }
  double Taken() const { return PlayerController::damage_taken_total - taken_before_; }
  double taken_before_ = PlayerController::damage_taken_total;
  double hazard_before_ = 0;
};

// The level's strike, as the hazard-strike modifier calls it: its whole wave falls around the
// player within the wave's three seconds, each hazard that meets him deals the plain 20 and no
// kind is credited; a second strike called while the first wave still lingers waits for the slots.
TEST_F(FallingHazardsTest, TheLevelsStrikeRainsPlainHazardsAndWaitsForBusySlots) {
  HazardSpawnerBehaviour& strike = Strike();
  ASSERT_EQ(strike.pool.size(), 10u);
  // Enough health to stand through both waves.
  player->health = 1000;
  taken_before_ = PlayerController::damage_taken_total;
  hazard_before_ = PlayerController::damage_taken_by_hazard[FallingHazard::kHazardName];
  GameState::level_points->RequestHazardStrike();
  ASSERT_TRUE(StepUntil(60 * 6, [&] { return !GameState::level_points->hazard_strike_requested; }));
  EXPECT_EQ(Active(strike), 10) << "the whole wave is out";
  const Vector3 player_at = player->transform()->position();
  for (const Ref<FallingHazard>& h : strike.hazards) {
    ASSERT_TRUE(h);
    EXPECT_LE(std::hypot(h->impactPoint.x - player_at.x, h->impactPoint.z - player_at.z), strike.scatter_radius + 0.01f);
  }
  // A second strike: its hazards come only as the first wave's slots free up.
  GameState::level_points->RequestHazardStrike();
  int most = 0;
  int frames = 0;
  ASSERT_TRUE(StepUntil(60 * 12, [&] {
    most = std::max(most, Active(strike));
    ++frames;
    return !GameState::level_points->hazard_strike_requested;
  }));
  EXPECT_LE(most, 10);
  EXPECT_GT(frames, 60 * 3) << "the lingering hazards held the second wave back";
  Step(60 * 6);
  ASSERT_GT(Taken(), 0.0) << "some of 20 hazards met a player standing in their midst";
  EXPECT_NEAR(std::fmod(Taken(), 20.0), 0.0, 1e-6) << "each hit deals the plain 20";
  EXPECT_EQ(TakenFromKinds(), 0.0) << "the level's strike is no enemy's";
  EXPECT_NEAR(PlayerController::damage_taken_by_hazard[FallingHazard::kHazardName] - hazard_before_, Taken(), 1e-6)
      << "the runner's summary counts it as a hazard's";
  EXPECT_EQ(Active(strike), 0) << "every hazard went back to rest";
}

struct LandingCase {
  const char* name;
  Vector3 start;
  float landing_y;
};

class HazardLandingTest : public FallingHazardsTest, public ::testing::WithParamInterface<LandingCase> {};

// One hazard of the default prefab launched straight down: it takes its fall time to reach the
// first surface below it, grows its shadow to full size, and rests four seconds after landing.
TEST_P(HazardLandingTest, AHazardLandsOnWhatLiesBelowItInItsFallTime) {
  const LandingCase& c = GetParam();
  Ref<engine::GameObject> instance =
      engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("prefabs/enemies/falling_hazard"));
  instance->transform()->set_position(c.start);
  instance->SetActive(true);
  Ref<FallingHazard> hazard = instance->transform()->GetChild(0)->GetComponent<FallingHazard>();
  ASSERT_TRUE(hazard);
  hazard->fallTime = 1.0f;
  hazard->Launch({});
  EXPECT_NEAR(hazard->impactPoint.y, c.landing_y, 0.01f);
  Step(50);
  EXPECT_FALSE(hazard->landed) << "still falling at 0.83 s";
  Step(15);
  EXPECT_TRUE(hazard->landed);
  EXPECT_NEAR(hazard->body->position().y, c.landing_y, 0.01f) << "the body rests on the impact point";
  EXPECT_FLOAT_EQ(hazard->shadow->local_scale().x, 1.0f);
  Step(60 * 4 + 5);
  EXPECT_FALSE(instance->active_self());
  EXPECT_FLOAT_EQ(hazard->shadow->local_scale().x, 0.1f);
}

// Over the floor it lands on the floor's top; over a pillar on the pillar's top; beyond the arena's
// edge, with nothing below, 400 m down.
INSTANTIATE_TEST_SUITE_P(Landings, HazardLandingTest,
                         ::testing::Values(LandingCase{"floor", {5, 20, 5}, 0.0f},
                                           LandingCase{"pillar", {10, 20, 10}, 2.0f},
                                           LandingCase{"nothing_below", {500, 20, 500}, -380.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Kind 55 as the arena places it: it stands still while its cast plays, then walks; its hazards
// fall around the standing player and every hit deals the caster's attack damage on 20, counted
// for kind 55 alone.
TEST_F(FallingHazardsTest, TheCastersRainHurtsWithItsAttackDamageCountedForItsKind) {
  Ref<Enemy> caster = enemies->SpawnEnemy(55, {0, 0, 14}, true, false, -1, false);
  ASSERT_TRUE(caster);
  caster->health = caster->max_health = 1e7f;
  Ref<HazardCasterBehaviour> b = caster->behaviour.As<HazardCasterBehaviour>();
  ASSERT_TRUE(b);
  Step(2);
  EXPECT_EQ(b->castState, 1);
  EXPECT_EQ(caster->agent->speed(), 0.0f) << "stands while casting";
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return b->castState == 0; })) << "the cast's end event";
  Step(2);
  const float base = caster->GetAttributes().speed;
  EXPECT_GE(caster->agent->speed(), 0.8f * base - 1e-4f);
  EXPECT_LE(caster->agent->speed(), 1.2f * base + 1e-4f);
  const double before = PlayerController::damage_taken_total;
  hazard_before_ = PlayerController::damage_taken_by_hazard[FallingHazard::kHazardName];
  int hits = 0;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    const double was = PlayerController::damage_taken_total;
    Step();
    if (PlayerController::damage_taken_total > was) ++hits;
  }
  ASSERT_GT(hits, 0);
  const double taken = PlayerController::damage_taken_total - before;
  EXPECT_NEAR(taken, hits * caster->GetAttackDamage(20.0f), 0.01);
  EXPECT_NEAR(TakenFrom(55), taken, 0.01);
  EXPECT_NEAR(TakenFromKinds(), taken, 0.01) << "for kind 55 alone";
  EXPECT_EQ(PlayerController::damage_taken_by_hazard[FallingHazard::kHazardName], hazard_before_) << "a kind's rain is no level hazard";
}

}  // namespace
}  // namespace game
