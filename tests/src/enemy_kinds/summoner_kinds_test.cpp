// The summoners on the default arena's prefabs: the minion spawner's kind-59 minions, at once and
// then once per interval, each with a twentieth of its maximum health, and the teleporting
// summoner's rings of nine kind-58 strikers 15 m from the player, each with 3 % of its health; the
// summons walk up to the player and hurt him while their summoner never attacks.
#include <gtest/gtest.h>

#include <string>

#include "src/enemy_kinds/minion_spawner_behaviour.h"
#include "src/enemy_kinds/teleport_summoner_behaviour.h"
#include "tests/src/enemy_kinds/kind_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class SummonerKindsTest : public testing::KindsTest {
 protected:
  Ref<Enemy> FirstOf(int kind) const {
    for (const Ref<Enemy>& e : enemies->live_enemies)
      if (e && e->kind_id == kind) return e;
    return {};
  }
};

struct SpawnerCase {
  const char* name;
  int kind;
  float health;  // the spawner's health override, as a group step gives it
};

class MinionSpawnerTest : public SummonerKindsTest, public ::testing::WithParamInterface<SpawnerCase> {};

TEST_P(MinionSpawnerTest, MinionsComeAtOnceAndThenPerIntervalWithATwentiethOfItsHealth) {
  const SpawnerCase& c = GetParam();
  // Away from the patrol spots the spawner walks through, so its body never touches him.
  player->transform()->set_position(Vector3{5, 1.75f, -5});
  Ref<Enemy> enemy = enemies->SpawnEnemy(c.kind, {18, 0, 18}, false, false, c.health, false);
  ASSERT_TRUE(enemy);
  Ref<MinionSpawnerBehaviour> summoner = enemy->behaviour.As<MinionSpawnerBehaviour>();
  ASSERT_TRUE(summoner);
  ASSERT_GT(summoner->spawn_interval, 1.0f);
  Step(2);
  EXPECT_EQ(Live(MinionSpawnerBehaviour::kMinionKind), 1) << "the first minion comes on the first frame";
  Ref<Enemy> minion = FirstOf(MinionSpawnerBehaviour::kMinionKind);
  ASSERT_TRUE(minion);
  EXPECT_NEAR(minion->max_health, enemy->max_health * 0.05f, enemy->max_health * 0.05f * 0.01f + 0.01f);
  StepHealed(static_cast<int>(60 * summoner->spawn_interval) - 10);
  EXPECT_EQ(Live(MinionSpawnerBehaviour::kMinionKind), 1);
  StepHealed(20);
  EXPECT_EQ(Live(MinionSpawnerBehaviour::kMinionKind), 2);
  // Only the minions reach the player: the spawner never attacks.
  EXPECT_GT(TakenFrom(MinionSpawnerBehaviour::kMinionKind), 0.0f) << "the first minion walked up and struck";
  EXPECT_EQ(TakenFrom(c.kind), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MinionSpawnerTest,
                         ::testing::Values(SpawnerCase{"group_step", 32, 10000.0f}, SpawnerCase{"stage4", 100, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SummonerKindsTest, ASpawnerTakenFromThePoolStartsOverAndKeepsItsPatrolMemory) {
  Ref<Enemy> enemy = enemies->SpawnEnemy(32, {18, 0, 18}, false, false, 1000.0f, false);
  ASSERT_TRUE(enemy);
  Ref<MinionSpawnerBehaviour> summoner = enemy->behaviour.As<MinionSpawnerBehaviour>();
  Step(30);
  const int remembered = summoner->visited_count;
  EXPECT_GT(remembered, 0) << "it walks between the arena's patrol spots";
  summoner->spawn_timer = 0;
  summoner->Init(enemy);
  EXPECT_EQ(summoner->spawn_timer, summoner->spawn_interval);
  EXPECT_EQ(summoner->visited_count, remembered);
}

TEST_F(SummonerKindsTest, TheTeleportingSummonerRingsThePlayerWithNineStrikersAndStaysSingle) {
  Ref<Enemy> enemy = enemies->SpawnEnemy(TeleportSummonerBehaviour::kKind, {18, 0, 18}, false, false, 3000.0f, false);
  ASSERT_TRUE(enemy);
  Ref<TeleportSummonerBehaviour> summoner = enemy->behaviour.As<TeleportSummonerBehaviour>();
  ASSERT_TRUE(summoner);
  EXPECT_TRUE(spawner->exclude_kind_54) << "no second one while it lives";
  ASSERT_TRUE(StepUntil(5 * 60, [&] { return Live(TeleportSummonerBehaviour::kSummonKind) > 0; }));
  EXPECT_EQ(Live(TeleportSummonerBehaviour::kSummonKind), TeleportSummonerBehaviour::kSummonCount);
  const engine::Vector3 at = summoner->destination - player->transform()->position();
  EXPECT_NEAR(engine::Vector3(at.x, 0, at.z).magnitude(), 15.0f, 1.5f) << "it arrived 15 m from the player";
  for (const Ref<Enemy>& e : enemies->live_enemies) {
    if (e && e->kind_id == TeleportSummonerBehaviour::kSummonKind) {
      EXPECT_NEAR(e->max_health, 0.03f * enemy->max_health, 0.03f * enemy->max_health * 0.01f + 0.01f);
    }
  }
  EXPECT_TRUE(enemy->body_renderer->game_object()->active_self()) << "visible while it summons";
  // He turns to the ring: the animators of enemies behind his camera rest, and their strikes with them.
  const float yaw = Vector3::SignedAngle(Vector3{0, 0, 1}, Vector3{at.x, 0, at.z}, Vector3{0, 1, 0});
  player->transform()->set_rotation(engine::Quaternion::AngleAxis(yaw, Vector3{0, 1, 0}));
  ASSERT_TRUE(StepUntilHealed(15 * 60, [&] { return TakenFrom(TeleportSummonerBehaviour::kSummonKind) > 0.0f; }))
      << "the strikers walk up and strike";
  EXPECT_EQ(TakenFrom(TeleportSummonerBehaviour::kKind), 0.0f);
  enemy->Die({}, 0, {}, true, true);
  EXPECT_FALSE(spawner->exclude_kind_54);
}

}  // namespace
}  // namespace game
