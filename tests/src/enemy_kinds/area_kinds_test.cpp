// The exploder and the leaper on the default arena's prefabs, reached the way the spawner reaches
// them: the kinds of the stage tables that play each class, the blast that hurts a player before
// the exploder once and kills it, the fuse that a kill or a step away defuses, and the leap that
// carries the leaper's body into a player it stopped five metres short of, and the protector whose
// aura cuts the weapon hits on the enemies around it to 75 %, and the sprayer that burns and slows
// a player in its spray until it runs dry.
#include <gtest/gtest.h>

#include <string>

#include "src/enemies/enemy_hitbox.h"
#include "src/enemy_kinds/exploder_behaviour.h"
#include "src/enemy_kinds/leaper_behaviour.h"
#include "src/enemy_kinds/protector_aura_behaviour.h"
#include "src/enemy_kinds/sprayer_behaviour.h"
#include "src/run/run_modifiers.h"
#include "tests/src/enemy_kinds/kind_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

using AreaKindsTest = testing::KindsTest;

// Rows of the stages' kind tables that draw one kind alone.
struct TableCase {
  const char* name;
  int level_type;
  double loop_time;
  int kind;
  bool exploder;
};

class AreaKindTableTest : public AreaKindsTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(AreaKindTableTest, TheKindTheTableDrawsPlaysItsOwnClass) {
  const TableCase& c = GetParam();
  spawner->level_type = c.level_type;
  ASSERT_EQ(spawner->ChooseEnemyKind(c.loop_time), c.kind);
  Ref<Enemy> enemy = Spawn(c.kind, 12.0f);
  ASSERT_TRUE(enemy);
  EXPECT_EQ(static_cast<bool>(enemy->behaviour.As<ExploderBehaviour>()), c.exploder);
  EXPECT_EQ(static_cast<bool>(enemy->behaviour.As<LeaperBehaviour>()), !c.exploder);
}

INSTANTIATE_TEST_SUITE_P(Stages, AreaKindTableTest,
                         ::testing::Values(TableCase{"stage1_exploder", 1, 1500, 38, true},
                                           TableCase{"stage1_leaper", 1, 1440, 39, false},
                                           TableCase{"stage4_exploder", 4, 1560, 94, true},
                                           TableCase{"stage7_exploder", 7, 300, 29, true},
                                           TableCase{"stage7_leaper", 7, 180, 11, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BlastCase {
  const char* name;
  int kind;
};

class ExploderBlastTest : public AreaKindsTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(ExploderBlastTest, TheFuseEndsInOneBlastOfTheKindsDamageAndTheExplodersDeath) {
  Ref<Enemy> enemy = Spawn(GetParam().kind, 8.0f);
  ASSERT_TRUE(enemy);
  Ref<ExploderBehaviour> exploder = enemy->behaviour.As<ExploderBehaviour>();
  ASSERT_TRUE(exploder);
  ASSERT_TRUE(StepUntil(300, [&] { return exploder->state == ExploderBehaviour::kFuseBurning; }));
  const float damage = enemy->attack_damage;
  ASSERT_GT(damage, 0.0f);
  // The glow pulses within its range, ever faster, until the fuse ends.
  float highest = 0;
  ASSERT_TRUE(StepUntil(200, [&] {
    highest = std::max(highest, exploder->glow);
    return exploder->state == ExploderBehaviour::kExploded;
  }));
  EXPECT_LE(highest, ExploderBehaviour::kGlowTop + 0.5f);
  EXPECT_GT(highest, ExploderBehaviour::kGlowTop - 0.5f);
  EXPECT_GT(exploder->glow_rate, 20.0f) << "6 at the start, 6 more each second of the 3 s fuse";
  EXPECT_NEAR(TakenFrom(GetParam().kind), damage, 0.01f);
  EXPECT_NEAR(Taken(), damage, 0.01f);
  EXPECT_LE(enemy->health, 0.0f) << "the blast kills its exploder";
  Step(120);
  EXPECT_NEAR(Taken(), damage, 0.01f) << "one blast only";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExploderBlastTest,
                         ::testing::Values(BlastCase{"stage1", 38}, BlastCase{"stage2", 65}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaKindsTest, AnExploderKilledOrLeftDuringItsFuseHurtsNoOne) {
  // Killed by the player's weapons mid-fuse: no blast follows.
  Ref<Enemy> first = Spawn(38, 8.0f);
  ASSERT_TRUE(first);
  Ref<ExploderBehaviour> a = first->behaviour.As<ExploderBehaviour>();
  ASSERT_TRUE(StepUntil(300, [&] { return a->state == ExploderBehaviour::kFuseBurning; }));
  // Without rewards: a kill's level-up would pause the run.
  first->Die({}, 0, {}, true, true);
  Step(60 * 4);
  EXPECT_EQ(Taken(), 0.0f);
  // A player who walks out of the blast box before the fuse ends is spared; the exploder still dies.
  Ref<Enemy> second = enemies->SpawnEnemy(65, {0, 0, -8}, true, false, -1, false);
  ASSERT_TRUE(second);
  Ref<ExploderBehaviour> b = second->behaviour.As<ExploderBehaviour>();
  ASSERT_TRUE(StepUntil(300, [&] { return b->state == ExploderBehaviour::kFuseBurning; }));
  player->transform()->set_position(player->transform()->position() + Vector3{-15, 0, 0});
  ASSERT_TRUE(StepUntil(200, [&] { return b->state == ExploderBehaviour::kExploded; }));
  EXPECT_EQ(Taken(), 0.0f);
  EXPECT_LE(second->health, 0.0f);
}

struct LeapCase {
  const char* name;
  int kind;
};

class LeaperTest : public AreaKindsTest, public ::testing::WithParamInterface<LeapCase> {};

TEST_P(LeaperTest, TheLeapCarriesTheBodyIntoThePlayerItStoppedShortOf) {
  Ref<Enemy> enemy = Spawn(GetParam().kind, 12.0f);
  ASSERT_TRUE(enemy);
  Ref<LeaperBehaviour> leaper = enemy->behaviour.As<LeaperBehaviour>();
  ASSERT_TRUE(leaper);
  ASSERT_TRUE(StepUntil(300, [&] { return leaper->state == LeaperBehaviour::kWindingUp; }));
  EXPECT_EQ(Taken(), 0.0f) << "the chase stops short of the player";
  ASSERT_TRUE(StepUntil(120, [&] { return leaper->state == LeaperBehaviour::kLeaping; }));
  ASSERT_TRUE(StepUntil(120, [&] { return TakenFrom(GetParam().kind) > 0.0f; }))
      << "the body's touch hurts at the leap's end";
}

INSTANTIATE_TEST_SUITE_P(Kinds, LeaperTest, ::testing::Values(LeapCase{"stage1", 39}, LeapCase{"stage2", 62}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaKindsTest, ALeapKeepsItsDirectionPastAPlayerWhoStepsAside) {
  Ref<Enemy> enemy = Spawn(39, 12.0f);
  ASSERT_TRUE(enemy);
  Ref<LeaperBehaviour> leaper = enemy->behaviour.As<LeaperBehaviour>();
  ASSERT_TRUE(StepUntil(400, [&] { return leaper->state == LeaperBehaviour::kLeaping; }));
  const Vector3 target = leaper->leap_target;
  const Vector3 direction = leaper->leap_direction;
  player->transform()->set_position(player->transform()->position() + Vector3{10, 0, 0});
  Step(20);
  EXPECT_EQ(leaper->leap_target, target);
  EXPECT_EQ(leaper->leap_direction, direction);
  const Vector3 body = enemy->root ? enemy->root->position() : enemy->transform()->position();
  EXPECT_GT(Vector3::Dot(body - target, direction), 0.0f) << "past the point where the player stood";
}

TEST_F(AreaKindsTest, ALeaperTakenFromThePoolMidLeapChasesAgainAfterItsSecondTick) {
  Ref<Enemy> enemy = Spawn(39, 12.0f);
  ASSERT_TRUE(enemy);
  Ref<LeaperBehaviour> leaper = enemy->behaviour.As<LeaperBehaviour>();
  Step(5);  // on the navmesh
  leaper->state = LeaperBehaviour::kLeaping;
  leaper->blocked_time = 5.0f;
  enemy->agent->set_is_stopped(true);
  leaper->Init(enemy);
  EXPECT_EQ(leaper->blocked_time, 0.0f) << "a new life counts its own blocked time";
  leaper->Tick(enemy);
  leaper->Tick(enemy);
  EXPECT_EQ(leaper->state, LeaperBehaviour::kChasing);
  EXPECT_FALSE(enemy->agent->is_stopped());
}

struct ProtectorCase {
  const char* name;
  int kind;
};

class ProtectorTest : public AreaKindsTest, public ::testing::WithParamInterface<ProtectorCase> {};

TEST_P(ProtectorTest, HitsOnEnemiesNearAProtectorDealThreeQuartersAndNotOnItself) {
  Ref<Enemy> protector = enemies->SpawnEnemy(GetParam().kind, {-20, 0, 20}, false, false, -1, false);
  ASSERT_TRUE(protector);
  ASSERT_TRUE(protector->behaviour.As<ProtectorAuraBehaviour>());
  // A guarded brawler beside it and a free one across the arena, both too sturdy to fall.
  Ref<Enemy> near = enemies->SpawnEnemy(40, {-16, 0, 20}, false, false, -1, false);
  Ref<Enemy> far = enemies->SpawnEnemy(40, {20, 0, -20}, false, false, -1, false);
  ASSERT_TRUE(near && far);
  for (Enemy* e : {near.get(), far.get(), protector.get()}) e->health = e->max_health = 1e7f;
  Step(5);
  auto loss = [&](Enemy& e) {
    const float before = e.health;
    HitInfo hit;
    hit.damage = 100.0f;
    e.main_hitbox->TakeHit(hit);
    return before - e.health;
  };
  const float free_hit = loss(*far);
  ASSERT_GT(free_hit, 0.0f);
  EXPECT_NEAR(loss(*near), 0.75f * free_hit, 0.01f * free_hit);
  EXPECT_NEAR(loss(*protector), free_hit * protector->damage_taken_factor / far->damage_taken_factor, 0.01f * free_hit)
      << "the protector never guards itself";
  // The two trade places: the aura guards whichever now stands in it, not the colliders it met before.
  ASSERT_TRUE(near->agent && far->agent);
  ASSERT_TRUE(near->agent->Warp({20, 0, -20}));
  ASSERT_TRUE(far->agent->Warp({-16, 0, 20}));
  Step(40);
  EXPECT_NEAR(loss(*far), 0.75f * free_hit, 0.01f * free_hit);
  EXPECT_NEAR(loss(*near), free_hit, 0.01f * free_hit);
  // Half a second after the protector is gone the guard is over.
  protector->Die({}, 0, {}, true, true);
  Step(40);
  EXPECT_NEAR(loss(*far), free_hit, 0.01f * free_hit);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProtectorTest,
                         ::testing::Values(ProtectorCase{"stage3", 73}, ProtectorCase{"bag5", 130}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaKindsTest, ASprayerBurnsAndSlowsThePlayerInItsSprayUntilItRunsDry) {
  const ModifierRecord slow(kModMoveSpeed, SprayerBehaviour::kSlowFlat, 0.0f, SprayerBehaviour::kSlowSubKey);
  Ref<Enemy> enemy = Spawn(107, 12.0f);
  ASSERT_TRUE(enemy);
  Ref<SprayerBehaviour> sprayer = enemy->behaviour.As<SprayerBehaviour>();
  ASSERT_TRUE(sprayer);
  ASSERT_TRUE(StepUntilHealed(300, [&] { return TakenFrom(107) > 0.0f; })) << "the spray reaches him";
  EXPECT_NE(RunModifiers::FindModifierRecord(slow).stat_key, 0) << "and slows him";
  const float fuel = sprayer->fuel;
  StepHealed(60);
  // Damage per second of contact is the kind's attack damage, at most.
  EXPECT_GT(TakenFrom(107), 0.0f);
  EXPECT_LE(TakenFrom(107), (SprayerBehaviour::kFuelAtInit - sprayer->fuel) * enemy->attack_damage + 0.01f);
  EXPECT_NEAR(fuel - sprayer->fuel, 1.0f, 0.05f) << "a second of spraying spends a second of fuel";
  ASSERT_TRUE(StepUntilHealed(60 * 10, [&] { return sprayer->exhausted; }));
  EXPECT_LE(sprayer->fuel, 0.0f);
  const float dry = TakenFrom(107);
  StepHealed(30);
  EXPECT_EQ(TakenFrom(107), dry) << "an empty sprayer stands until it is refuelled";
  sprayer->Refuel();
  EXPECT_FALSE(sprayer->exhausted);
  EXPECT_EQ(sprayer->fuel, SprayerBehaviour::kFuelPerRefill);
}

}  // namespace
}  // namespace game
