// Variant A's corridor: the kinds of its spawner that play classes of their own walk its navmesh on
// carriers, as in the arenas, and fight a player who stands at the start with his weapons off. The
// walkers reach him; the stationary kinds fight from their places in the corridor (the nest and the
// gate through what they release, the caster through its falling hazards). Every hurt is counted
// for the kind that dealt it. The beam boss's hall and the chase, built on the corridor's set-up, hold
// them too.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/navigation/nav_mesh_agent.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/contact_chaser_behaviour.h"
#include "src/enemy_kinds/gunner_behaviour.h"
#include "src/enemy_kinds/hazard_caster_behaviour.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/enemy_kinds/pooled_child_group.h"
#include "src/enemy_kinds/spawner_nest_behaviour.h"
#include "tests/src/enemy_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

constexpr float kCorridorHalfWidth = 14.0f;  // its walls' inner faces

struct CorridorCase {
  const char* name;
  const char* scene;
  float spawn_z;   // where it comes, on the level's centre line
  int kind;
  int credited;    // the kind the player's hurt is counted for: the kind, or what it releases
  bool walks;      // its agent takes it to the player
  bool (*plays)(const Enemy&);  // the kind plays its own class
  int seconds;
  friend void PrintTo(const CorridorCase& c, std::ostream* os) { *os << c.name; }
};

template <class B>
bool Plays(const Enemy& e) {
  return static_cast<bool>(e.behaviour.As<B>());
}

class CorridorKindsTest : public testing::KindArenaTest, public ::testing::WithParamInterface<CorridorCase> {};

TEST_P(CorridorKindsTest, TheKindFightsThePlayerInTheCorridor) {
  const CorridorCase& c = GetParam();
  LoadKindArena(c.scene, true);
  ASSERT_FALSE(GameState::IsVariantB()) << "the corridor plays variant A";
  Ref<Enemy> enemy = enemies->SpawnEnemy(c.kind, {0, 0, c.spawn_z}, true, false, -1, false);
  ASSERT_TRUE(enemy);
  ASSERT_TRUE(c.plays(*enemy)) << "kind " << c.kind << " plays its own class, not the stand-in";
  enemy->health = enemy->max_health = 1e7f;
  Step(2);
  ASSERT_TRUE(enemy->agent) << "its class steers the agent of its carrier";
  const Vector3 start = melee_kit::BodyOf(*enemy).position();
  float nearest = 1e9f;
  const bool hurt = StepUntil(60 * c.seconds, [&] {
    const Vector3 at = melee_kit::BodyOf(*enemy).position();
    nearest = std::min(nearest, std::hypot(at.x, at.z - player->transform()->position().z));
    return TakenFrom(c.credited) > 0;
  });
  EXPECT_TRUE(hurt) << "no hurt counted for kind " << c.credited;
  const Vector3 at = melee_kit::BodyOf(*enemy).position();
  EXPECT_LT(std::fabs(at.x), kCorridorHalfWidth) << "within the corridor's walls";
  if (c.walks) {
    EXPECT_LT(nearest, (start - player->transform()->position()).magnitude() - 3.0f) << "it came at him";
    EXPECT_TRUE(enemy->agent->is_on_nav_mesh());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CorridorKindsTest,
    ::testing::Values(CorridorCase{"Gunner35", "corridor_01", 16, 35, 35, true, Plays<GunnerBehaviour>, 15},
                      CorridorCase{"Nest34ReleasesKind49", "corridor_01", 16, 34, SpawnerNestBehaviour::kReleasedKind,
                                   false, Plays<SpawnerNestBehaviour>, 30},
                      CorridorCase{"Gate53ReleasesKind57", "corridor_01", 16, 53, PooledChildGroup::kMinionKind, false,
                                   Plays<PooledChildGroup>, 30},
                      CorridorCase{"ContactChaser44", "corridor_01", 16, 44, 44, true, Plays<ContactChaserBehaviour>, 15},
                      CorridorCase{"HazardCaster55", "corridor_01", 16, 55, 55, false, Plays<HazardCasterBehaviour>, 20},
                      // The beam boss's hall holds the corridor's kinds on its own navmesh.
                      CorridorCase{"BeamHallGunner35", "beam_boss_01", 24, 35, 35, true, Plays<GunnerBehaviour>, 15},
                      // So does the chase's corridor, long as it is.
                      CorridorCase{"ChaseGunner35", "boss_corridor_01", 24, 35, 35, true, Plays<GunnerBehaviour>, 15},
                      CorridorCase{"ChaseContactChaser44", "boss_corridor_01", 24, 44, 44, true,
                                   Plays<ContactChaserBehaviour>, 15}),
    [](const auto& info) { return std::string(info.param.name); });

// The player's freeze holds the corridor's walkers as it holds the arenas': their agents stand
// until it ends.
TEST_F(CorridorKindsTest, AFrozenWalkerStandsUntilTheFreezeEnds) {
  for (const int kind : {35, 44}) {
    SCOPED_TRACE(kind);
    LoadKindArena("corridor_01", true);
    Ref<Enemy> enemy = enemies->SpawnEnemy(kind, {0, 0, 30}, true, false, -1, false);
    ASSERT_TRUE(enemy);
    enemy->health = enemy->max_health = 1e7f;
    Step(60);
    auto moved = [&](int frames) {
      const Vector3 before = melee_kit::BodyOf(*enemy).position();
      Step(frames);
      return (melee_kit::BodyOf(*enemy).position() - before).magnitude();
    };
    ASSERT_GT(moved(30), 0.5f) << "it walks at the player";
    enemy->ApplyImmobilize(2.0f, 0.0f);
    Step(5);
    EXPECT_LT(moved(60), 0.25f) << "frozen";
    Step(60);
    EXPECT_GT(moved(30), 0.5f) << "it walks again";
  }
}

}  // namespace
}  // namespace game
