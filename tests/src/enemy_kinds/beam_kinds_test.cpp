// The beam brute on the default arena's prefabs: the beam that burns a player standing level with it
// and before it; the swing at close range; and the pods it drops every 10 s
// on the level's free drop spots, which land 2 s later and take their spot out until they go; and the
// orbit-beam enemy of stage 2, whose rose orbit keeps within its radius and whose sweeps burn a player
// near where they strike.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "src/enemy_kinds/beam_brute_behaviour.h"
#include "src/enemy_kinds/falling_pod.h"
#include "src/enemy_kinds/orbit_beam_behaviour.h"
#include "tests/src/enemy_kinds/kind_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class BeamKindsTest : public testing::KindsTest {
 protected:
  Ref<Enemy> SpawnTurnedAway(int kind, float distance) {
    Ref<Enemy> enemy = Spawn(kind, distance);
    if (!enemy) return {};
    engine::Transform& body = enemy->root ? *enemy->root : *enemy->transform();
    body.set_rotation(body.rotation() * engine::Quaternion::Euler(0, 180, 0));
    return enemy;
  }
};

struct BeamCase {
  const char* name;
  int kind;
};

class BeamBruteTest : public BeamKindsTest, public ::testing::WithParamInterface<BeamCase> {};

TEST_P(BeamBruteTest, TheBeamBurnsAPlayerLevelWithItForFourSeconds) {
  const int kind = GetParam().kind;
  // Turned away from him, 14 m off: once its walk has turned it to him it charges.
  Ref<Enemy> enemy = SpawnTurnedAway(kind, 14.0f);
  ASSERT_TRUE(enemy);
  Ref<BeamBruteBehaviour> brute = enemy->behaviour.As<BeamBruteBehaviour>();
  ASSERT_TRUE(brute);
  ASSERT_TRUE(StepUntil(240, [&] { return brute->state == BeamBruteBehaviour::kCharging; }));
  EXPECT_EQ(TakenFrom(kind), 0.0f);
  ASSERT_TRUE(StepUntil(120, [&] { return brute->state == BeamBruteBehaviour::kBeaming; }));
  ASSERT_TRUE(StepUntilHealed(5 * 60, [&] { return brute->state == BeamBruteBehaviour::kEnding; }));
  const float burnt = TakenFrom(kind);
  EXPECT_GT(burnt, 0.0f);
  EXPECT_LE(burnt, enemy->GetAttackDamage(BeamBruteBehaviour::kBeamDps * BeamBruteBehaviour::kBeamDuration) + 1.0f);
  EXPECT_GT(brute->beam_cooldown, 0.0f) << "no second beam at once";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BeamBruteTest,
                         ::testing::Values(BeamCase{"stage2", 68}, BeamCase{"group_step", 31}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BeamKindsTest, CloseByTheBruteSwingsAndItsSwingHurts) {
  // Turned away at first, so it turns to him in reach of its swing before any beam could start.
  Ref<Enemy> near = SpawnTurnedAway(9, 4.0f);
  ASSERT_TRUE(near);
  Ref<BeamBruteBehaviour> swinger = near->behaviour.As<BeamBruteBehaviour>();
  ASSERT_TRUE(StepUntil(180, [&] { return swinger->state == BeamBruteBehaviour::kMelee; }));
  EXPECT_FLOAT_EQ(swinger->melee_cooldown, BeamBruteBehaviour::kMeleeCooldown);
  ASSERT_TRUE(StepUntil(120, [&] { return TakenFrom(9) > 0.0f; })) << "the swing's volume hits";
  EXPECT_NEAR(TakenFrom(9), near->attack_damage, 0.01f);
}

TEST_F(BeamKindsTest, APodFallsEveryTenSecondsOntoAFreeSpotAndLandsTwoSecondsLater) {
  LevelPoints& points = *GameState::level_points;
  const int spots = points.drop_spots.count;
  ASSERT_GE(spots, 2);
  // Far behind the player and turned away: it walks but never reaches or beams him in this test.
  Ref<Enemy> enemy = enemies->SpawnEnemy(31, {0, 0, -25}, false, false, -1, false);
  ASSERT_TRUE(enemy);
  Step(60 * 9);
  EXPECT_EQ(points.drop_spots.count, spots);
  ASSERT_TRUE(StepUntil(90, [&] { return points.drop_spots.count == spots - 1; }));
  Ref<FallingPod> pod;
  for (const Ref<FallingPod>& p : engine::Object::FindObjectsOfType<FallingPod>())
    if (p && p->game_object()->active_in_hierarchy() && !p->landed) pod = p;
  ASSERT_TRUE(pod);
  Step(60);
  EXPECT_FALSE(pod->landed);
  EXPECT_GT(pod->marker_ring->local_scale().x, 0.4f) << "the ring grows with the fall";
  ASSERT_TRUE(StepUntil(65, [&] { return pod->landed; }));
  EXPECT_NE(std::find(player->summons.begin(), player->summons.end(), pod->player_item), player->summons.end());
  // The spot stays taken while the pod stands.
  EXPECT_LE(points.drop_spots.count, spots - 1);
}

class OrbitBeamTest : public BeamKindsTest {
 protected:
  OrbitBeamTest() { scene = "stage_02"; }
};

TEST_F(OrbitBeamTest, ItOrbitsWithinItsRoseAndItsSweepsBurnThePlayerNearTheirStrike) {
  // Beyond the rose's reach and west of the south spawn zone, on the line of the first sweep: only
  // the beam can touch him.
  player->transform()->set_position(Vector3{-20, 1.75f, -18});
  Ref<Enemy> enemy = enemies->SpawnEnemy(OrbitBeamBehaviour::kKind, {0, 0, 10}, false, false, 1e6f, false);
  ASSERT_TRUE(enemy);
  Ref<OrbitBeamBehaviour> orbit = enemy->behaviour.As<OrbitBeamBehaviour>();
  ASSERT_TRUE(orbit);
  EXPECT_TRUE(spawner->exclude_kind_51) << "no second one while it lives";
  float farthest = 0;
  bool swept = false;
  ASSERT_TRUE(StepUntilHealed(60 * 40, [&] {
    if (orbit->state == OrbitBeamBehaviour::kOrbiting) {
      const Vector3 d = Body(*enemy) - orbit->orbit_centre;
      farthest = std::max(farthest, Vector3{d.x, 0, d.z}.magnitude());
    }
    swept = swept || orbit->state >= OrbitBeamBehaviour::kSweepA;
    return TakenFrom(OrbitBeamBehaviour::kKind) > 0.0f;
  })) << "the first sweep burns him";
  EXPECT_TRUE(swept);
  EXPECT_LE(farthest, orbit->orbit_radius + 0.01f);
  EXPECT_GT(farthest, orbit->orbit_radius * 0.9f) << "out to a petal's tip";
  ASSERT_TRUE(StepUntilHealed(60 * 10, [&] { return orbit->state == OrbitBeamBehaviour::kOrbiting; }))
      << "the animation brings the orbit back";
  enemy->Die({}, 0, {}, true, true);
  EXPECT_FALSE(spawner->exclude_kind_51);
  EXPECT_TRUE(orbit->dying) << "its beam shrinks away";
}

}  // namespace
}  // namespace game
