// Enemies on a navmesh arena, on the default enemy prefabs: spitters keep their ground and shoot at a
// standing player, whose health falls by exactly the attack damage of each bolt that lands, through
// the engine's own trigger messages; a recycled body walks again in its next life.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/resources.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_build.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "src/enemies/enemy_projectile.h"
#include "tests/src/enemies/simulation_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;
using testing::SimulationTest;

constexpr int kSpitter = 21;  // enemy_ranged: its shot cycle fires bolts of projectile kind 1

class ChaseScenarioTest : public SimulationTest {
 protected:
  void SetUp() override {
    SimulationTest::SetUp();
    auto floor = MakeObject("floor");
    floor->transform()->set_position({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->set_size({80, 1, 80});
    engine::navigation_detail::SetNavigationStatic(floor, true, 0);
    ASSERT_TRUE(engine::navigation_detail::BuildSceneNavMesh("chase", {}));
    VariantB();
    Attributes(kSpitter, 100, 3, 0, 0);  // they stand and shoot
    enemies->ground_carrier_prefab = engine::Resources::Load<engine::GameObject>("prefabs/enemies/carrier_ground");
    EnemyPool pool;
    pool.kind = kSpitter;
    pool.prefab = engine::Resources::Load<engine::GameObject>("prefabs/enemies/enemy_ranged");
    ASSERT_TRUE(pool.prefab);
    enemies->enemy_pools.push_back(pool);
    FEnemyProjectileSpawnPool bolts;
    bolts.kind = 1;
    bolts.prefab = engine::Resources::Load<engine::GameObject>("prefabs/enemies/enemy_bolt");
    ASSERT_TRUE(bolts.prefab);
    enemies->projectile_pools.push_back(bolts);

    player->game_object()->set_tag(std::string(EnemyManager::kPlayerTag));
    player->game_object()->set_layer(engine::LayerMask::NameToLayer(EnemyManager::kPlayerLayer));
    auto capsule = player->game_object()->AddComponent<engine::CharacterController>();
    capsule->set_center({0, 1, 0});
    capsule->set_height(2);
    capsule->set_radius(0.5f);
    player->camera_transform = MakeObject("camera", player->transform())->transform();
    player->camera_transform->set_local_position({0, 1.7f, 0});
  }

  Ref<Enemy> SpawnAt(int kind, float angle_degrees, float distance) {
    const float a = angle_degrees * 3.14159265f / 180.0f;
    Ref<Enemy> e = enemies->SpawnEnemy(kind, {distance * std::sin(a), 0, distance * std::cos(a)}, true, false, -1, false);
    EXPECT_TRUE(e);
    if (!e) return e;
    e->show_damage_numbers = false;
    // The carrier holds its enemy 2 units up; the content's bodies stand on their own pivot, as
    // the default game's enemies without an agent do, so they are set down onto the carrier's.
    e->transform()->set_local_position({0, 0, 0});
    return e;
  }
};

TEST_F(ChaseScenarioTest, SpittersKeepTheirGroundAndTheirBoltsHurtThePlayerByTheirAttackDamage) {
  std::vector<Ref<Enemy>> spitters;
  for (int i = 0; i < 2; ++i) spitters.push_back(SpawnAt(kSpitter, 90.0f + 180.0f * static_cast<float>(i), 12.0f + 6.0f * static_cast<float>(i)));
  ASSERT_EQ(enemies->alive_count, 2);
  const float bolt = spitters[0]->attack_damage;
  ASSERT_GT(bolt, 0);

  // Every hit gives the player a short window in which hits are ignored, which his own frame
  // counts down; it does not run here, so the scenario ends the window after each frame.
  int bolts = 0;
  float first_bolt_at = -1;
  float health = player->health;
  float t = 0;
  for (int frame = 0; frame < 60 * 12 && bolts < 4; ++frame) {
    Step();
    t += 1 / 60.0f;
    const float lost = health - player->health;
    health = player->health;
    player->hit_invuln_timer = 0;
    if (lost == 0) continue;
    EXPECT_NEAR(lost, bolt, 1e-4f) << "at " << t << " s";
    if (bolts++ == 0) first_bolt_at = t;
  }
  EXPECT_EQ(bolts, 4) << "two shots of each spitter";
  // A spitter's first shot leaves 4 s after its spawn (3 s of wait, 1 s of play), and a bolt
  // covers the 12 units to the nearer one at 16 units a second in variant B.
  EXPECT_NEAR(first_bolt_at, 4.0f + 11.5f / 16.0f, 0.2f);
  for (const Ref<Enemy>& s : spitters) {
    const Vector3 at = s->transform()->position();
    EXPECT_GT(std::sqrt(at.x * at.x + at.z * at.z), 11.5f) << "spitters keep their ground";
  }
}

// A brawler's death stops its agent, and the pool parks the body with whatever statuses it died
// under; its next life must walk and carry none of them.
TEST_F(ChaseScenarioTest, ARecycledBodyWalksInItsNextLifeAndCarriesNoStatusOfTheLast) {
  constexpr int kBrawler = 40;
  Attributes(kBrawler, 100, 10, 5, 0);
  EnemyPool pool;
  pool.kind = kBrawler;
  pool.prefab = engine::Resources::Load<engine::GameObject>("prefabs/enemies/enemy_40_brawler");
  ASSERT_TRUE(pool.prefab);
  enemies->enemy_pools.push_back(pool);
  const EnemyPool& parked = enemies->enemy_pools.back();
  auto spawn = [&] {
    Ref<Enemy> e = enemies->SpawnEnemy(kBrawler, {0, 0, 14}, true, false, -1, false);
    if (e) e->show_damage_numbers = false;
    return e;
  };
  auto distance = [](const Ref<Enemy>& e) {
    const Vector3 at = e->root->position();
    return std::sqrt(at.x * at.x + at.z * at.z);
  };

  Ref<Enemy> first = spawn();
  ASSERT_TRUE(first && first->agent);
  Seconds(0.5f);
  first->ApplyStun(30);
  first->ApplyExposed();
  first->ApplyTag();
  first->ApplyKnockback({}, true, {}, DamageKind::Plain);
  HitInfo kill;
  kill.damage = 1e6f;
  first->main_hitbox->TakeHit(kill);
  ASSERT_FALSE(first->is_alive);
  ASSERT_TRUE(StepUntil(60 * 20, [&] { return !parked.free.empty(); })) << "the body goes back to its pool";

  Ref<Enemy> second = spawn();
  ASSERT_EQ(second.get(), first.get()) << "the same body, taken from the pool";
  EXPECT_EQ(second->stun_remaining, 0);
  EXPECT_EQ(second->exposed_remaining, 0);
  EXPECT_EQ(second->tag_remaining, 0);
  EXPECT_EQ(second->knockback_speed, 0);
  Seconds(0.2f);  // the pool wakes the body a frame after its spawn; its agent joins the crowd
  ASSERT_TRUE(second->agent->is_on_nav_mesh());
  EXPECT_FALSE(second->agent->is_stopped());
  const float start = distance(second);
  Seconds(1.5f);
  EXPECT_LT(distance(second), start - 3.0f) << "it walks to the player at about 5 units a second";
}

}  // namespace
}  // namespace game
