// Enemy projectiles: the base flight (twice as fast in variant B), its contacts with the player,
// enemies, deflectors and the scenery, the pool it returns to; the puddle's landing and patch,
// the carrier's rise and dive, and the wave's swing and lifetime.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider.h"
#include "src/enemies/enemy_projectile.h"
#include "tests/src/enemies/simulation_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;
using testing::SimulationTest;

// Follows enemy projectiles from the manager's pool through flight and contact until they are
// parked again. The fixture gives the player the tag, layer and collider that contacts look at,
// and most contacts are made by passing a collider straight to OnTriggerEnter instead of waiting
// for physics. Shot enables the projectile before a test can change its speed or lifetime, so
// tests that depend on a new lifetime call OnEnable again to restart the flight with it. Time then
// passes in simulated seconds, or in direct Move calls for the wave.
class ProjectileTest : public SimulationTest {
 protected:
  void SetUp() override {
    SimulationTest::SetUp();
    player->game_object()->set_tag(std::string(EnemyManager::kPlayerTag));
    player->game_object()->set_layer(engine::LayerMask::NameToLayer(EnemyManager::kPlayerLayer));
    player_collider = player->game_object()->AddComponent<engine::SphereCollider>();
  }
  // A projectile of the pool kind, handed out by the manager's pool and placed at `at` facing +z.
  template <class T = EnemyProjectile>
  Ref<T> Shot(int kind, Vector3 at = {0, 0, 0}) {
    // A pool is added only when no pool has this kind, so later shots of the kind share it and may
    // receive a projectile released earlier, with fields a test has changed.
    if (std::none_of(enemies->projectile_pools.begin(), enemies->projectile_pools.end(),
                     [kind](const FEnemyProjectileSpawnPool& p) { return p.kind == kind; })) {
      auto prefab = Dormant("projectile" + std::to_string(kind));
      prefab->AddComponent<T>()->pool_kind = kind;
      FEnemyProjectileSpawnPool pool;
      pool.kind = kind;
      pool.prefab = prefab;
      enemies->projectile_pools.push_back(pool);
    }
    // The cast relies on each kind being used with one projectile type, because the first shot's
    // prefab settles what the pool makes.
    Ref<T> p = enemies->GetPooledProjectile(kind).template As<T>();
    p->transform()->set_position(at);
    p->transform()->set_rotation(engine::Quaternion::identity());
    // Enabled again by hand after placing, so that whatever the start of a flight reads belongs to
    // this position and rotation.
    p->OnEnable();
    return p;
  }
  Ref<engine::Collider> Tagged(const char* tag) {
    auto go = MakeObject(tag);
    go->set_tag(tag);
    return go->AddComponent<engine::BoxCollider>();
  }
  // Counts the projectiles waiting in a kind's pool; a kind without a pool also gives 0.
  std::size_t Parked(int kind) {
    for (const FEnemyProjectileSpawnPool& p : enemies->projectile_pools) {
      if (p.kind == kind) return p.free_projectiles.size();
    }
    return 0;
  }

  Ref<engine::SphereCollider> player_collider;
};

TEST_F(ProjectileTest, TheBaseFlightGoesForwardTwiceAsFastInVariantBAndReturnsToItsPoolWhenItsLifeEnds) {
  Ref<EnemyProjectile> a = Shot(1);
  a->speed = 5;
  a->lifetime = 2;
  // Restarts the life with the 2 seconds just set.
  a->OnEnable();
  Seconds(1);
  EXPECT_NEAR(a->transform()->position().z, 5, 0.01f);
  // The switch happens in mid-flight: 5 units in the first second, then 5 more in half a second at
  // twice the speed.
  VariantB();
  Seconds(0.5f);
  EXPECT_NEAR(a->transform()->position().z, 10, 0.01f);
  // 1 + 0.5 + 0.6 makes 2.1 seconds, just past the lifetime.
  Seconds(0.6f);
  EXPECT_FALSE(a->game_object()->active_self());
  EXPECT_EQ(Parked(1), 1u);
}

TEST_F(ProjectileTest, AHitOnThePlayerTakesTheOwnersDamageWithoutHitEffectOrItsOwnAndDrainsExperience) {
  Ref<Enemy> owner = StillEnemy();
  Ref<EnemyProjectile> owned = Shot(1);
  owned->SetOwner(owner);
  owned->damage = 10;
  owned->OnTriggerEnter(player_collider);
  // The expected loss is asked of the owner, because his attack damage can differ from the 10
  // passed in.
  EXPECT_FLOAT_EQ(player->health, 100 - owner->GetAttackDamage(10));
  EXPECT_FALSE(owned->game_object()->active_self());
  // Cleared so that the invulnerability left by the first hit cannot swallow the second.
  player->hit_invuln_timer = 0;
  player->health = 100;
  player->experience = 3;
  Ref<EnemyProjectile> plain = Shot(1);
  // The pool may hand out the projectile released a moment ago, so the owner is removed
  // explicitly. Its own damage then counts as it stands: 100 - 7 = 93.
  plain->owner = {};
  plain->damage = 7;
  plain->experience_drain = 5;
  plain->OnTriggerEnter(player_collider);
  EXPECT_FLOAT_EQ(player->health, 93);
  EXPECT_FLOAT_EQ(player->experience, 0) << "never below 0";
}

TEST_F(ProjectileTest, ADeflectedProjectileFliesBackAndKillsTheEnemyItHitsThroughTheHitRoutine) {
  Ref<EnemyProjectile> p = Shot(1);
  // With this flag the player's contact turns the projectile round, setting its factor to -1, and
  // costs him no health.
  p->reflect_on_player = true;
  p->damage = 1000;
  p->OnTriggerEnter(player_collider);
  EXPECT_FLOAT_EQ(p->speed_factor, -1);
  EXPECT_FLOAT_EQ(player->health, 100);
  Ref<Enemy> passer = StillEnemy({2, 0, 10});
  Ref<EnemyProjectile> straight = Shot(1);
  straight->OnTriggerEnter(passer->main_hitbox->GetComponent<engine::Collider>());
  EXPECT_TRUE(straight->game_object()->active_self()) << "an undeflected projectile passes enemies";
  Ref<Enemy> target = StillEnemy({-2, 0, 10});
  target->main_hitbox->game_object()->set_tag(std::string(EnemyManager::kEnemyTag));
  // The projectile still carries the -1 from the player's contact, which is what lets it hurt an
  // enemy.
  p->OnTriggerEnter(target->main_hitbox->GetComponent<engine::Collider>());
  EXPECT_FALSE(target->is_alive) << "no enemy is left alive at zero health";
  EXPECT_FALSE(p->game_object()->active_self());
  Ref<EnemyProjectile> bounced = Shot(1);
  bounced->OnTriggerEnter(Tagged("Deflector"));
  EXPECT_FLOAT_EQ(bounced->speed_factor, -1);
}

TEST_F(ProjectileTest, TheSceneryEndsBreakingProjectilesAndKindFourOnObstaclesAlone) {
  Ref<EnemyProjectile> breaking = Shot(7);
  breaking->breaks_on_environment = true;
  breaking->OnTriggerEnter(Tagged("Floor"));
  EXPECT_FALSE(breaking->game_object()->active_self());
  Ref<EnemyProjectile> kind4 = Shot(4);
  kind4->OnTriggerEnter(Tagged("Floor"));
  EXPECT_TRUE(kind4->game_object()->active_self());
  kind4->OnTriggerEnter(Tagged("Obstacle"));
  EXPECT_FALSE(kind4->game_object()->active_self());
  // A second release would put the same object in the free list twice, and two later shots could
  // then share it.
  EXPECT_EQ(Parked(4), 1u) << "released once";
}

TEST_F(ProjectileTest, APuddleLandsOnlyOnTheGroundAfterItsArmingTimeAndHurtsPerSecondInItsPatch) {
  auto floor = MakeObject("floor");
  floor->set_tag("Floor");
  floor->set_layer(engine::LayerMask::NameToLayer(EnemyManager::kGroundLayer));
  // The floor is 1 thick and centred at -0.5, so its top is at height 0, where the patch is
  // expected to settle.
  floor->transform()->set_position({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->set_size({40, 1, 40});
  Ref<PuddleProjectile> puddle = Shot<PuddleProjectile>(2, {0, 1, 5});
  auto patch = MakeObject("patch", puddle->transform());
  // The patch spans 4 units in x and z, so it reaches 2 units each way from its centre.
  patch->transform()->set_local_scale({4, 2, 4});
  puddle->patch = patch->transform();
  // Without speed the puddle hangs at its start, and the contacts come only when the test makes
  // them.
  puddle->speed = 0;
  puddle->damage = 20;
  puddle->lifetime = 3;
  puddle->OnEnable();
  Ref<engine::Collider> ground = floor->GetComponent<engine::Collider>();
  puddle->OnTriggerEnter(ground);
  EXPECT_FALSE(puddle->landed) << "armed only after 0.3 s";
  // Now past the arming time, so the obstacle below is refused for what it is and not for being
  // too early.
  Seconds(0.35f);
  puddle->OnTriggerEnter(Tagged("Obstacle"));
  EXPECT_FALSE(puddle->landed);
  puddle->OnTriggerEnter(ground);
  ASSERT_TRUE(puddle->landed);
  EXPECT_NEAR(puddle->patch->position().y, 0, 0.01f);
  EXPECT_FLOAT_EQ(puddle->remaining_life, 3) << "a full life from the landing";
  // The player stands at the patch's centre, his sphere of radius 0.5 resting on the floor. One
  // second at 20 takes him from 100 to 80.
  player->transform()->set_position({0, 0.5f, 5});
  player_collider->set_radius(0.5f);
  Seconds(1);
  EXPECT_NEAR(player->health, 80, 0.5f) << "20 a second while the player stands in it";
  // 3.1 seconds after the landing, past the life of 3.
  Seconds(2.1f);
  EXPECT_FALSE(puddle->game_object()->active_self());
}

TEST_F(ProjectileTest, ACarrierRisesUnderItsCeilingThenDivesAndGoesWhenItsBodyIsShot) {
  auto ceiling = MakeObject("ceiling");
  ceiling->set_layer(engine::LayerMask::NameToLayer(EnemyManager::kObstacleLayer));
  // A box 1 thick centred at 4.5 has its underside at 4.
  ceiling->transform()->set_position({0, 4.5f, 20});
  ceiling->AddComponent<engine::BoxCollider>()->set_size({10, 1, 10});
  auto prefab = Dormant("carrier");
  // Built by hand because this prefab needs a child that carries an Enemy.
  auto carrier_prefab = prefab->AddComponent<CarrierProjectile>();
  carrier_prefab->pool_kind = 5;
  auto body = MakeObject("carried", prefab->transform());
  carrier_prefab->carried_enemy = body->AddComponent<Enemy>();
  FEnemyProjectileSpawnPool pool;
  pool.kind = 5;
  pool.prefab = prefab;
  enemies->projectile_pools.push_back(pool);
  Ref<CarrierProjectile> c = enemies->GetPooledProjectile(5).As<CarrierProjectile>();
  ASSERT_TRUE(c);
  c->transform()->set_position({0, 0, 20});
  c->OnEnable();
  c->SetRiseStart({0, 0, 20});
  EXPECT_NEAR(c->rise_height, 4, 0.01f) << "the ceiling 4 units up";
  EXPECT_FLOAT_EQ(c->carried_enemy->health, 200);
  EXPECT_NE(std::find(enemies->live_enemies.begin(), enemies->live_enemies.end(), c->carried_enemy),
            enemies->live_enemies.end());
  Seconds(0.8f);
  EXPECT_NEAR(c->transform()->position().y, 3, 0.01f) << "rose 3 units";
  // Taken after the rise, so the difference measures the dive alone: half a second at 12 units a
  // second is 6.
  const float z = c->transform()->position().z;
  Seconds(0.5f);
  EXPECT_NEAR(z - c->transform()->position().z, 6, 0.2f) << "12 units a second at the player, level";
  // The carrier finds its enemy's health at 0 in the next frame and both objects are switched off.
  c->carried_enemy->health = 0;
  Step();
  EXPECT_FALSE(c->game_object()->active_self());
  EXPECT_FALSE(c->carried_enemy->game_object()->active_self());
}

TEST_F(ProjectileTest, AWaveWeavesSevenUnitsASecondAndEndsWithItsLife) {
  Ref<WaveProjectile> w = Shot<WaveProjectile>(6);
  w->lifetime = 2;
  w->OnEnable();
  // Frames of half a second (longer than the engine's frame cap, so driven directly).
  w->Move(0.5f);
  EXPECT_NEAR(Vector3::Distance(w->transform()->position(), Vector3{0, 0, 3.5f}), 0, 1e-4f)
      << "the first swing uses the angle before its increase";
  // The angle grows by 120 degrees a second, so half a second adds 60, and the next swing uses it:
  // 3 x sin 60 is about 2.6 to the side.
  EXPECT_FLOAT_EQ(w->wave_angle, 60);
  w->Move(0.5f);
  EXPECT_NEAR(w->transform()->position().x, 3 * std::sin(60 * 3.14159265f / 180), 1e-4f);
  w->Move(0.5f);
  // The fourth half second brings the time to exactly 2, the whole lifetime.
  w->Move(0.5f);
  EXPECT_FALSE(w->game_object()->active_self()) << "a wave that hits nothing still gives its slot back";
  EXPECT_EQ(Parked(6), 1u);
}

}  // namespace
}  // namespace game
