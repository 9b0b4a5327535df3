// The built-in attack cycle: the wait, the play phase with its particles, the shot of one or three
// led projectiles, the overshoot carried into the next wait, and the hold while immobilised.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/particle_system.h"
#include "src/enemies/enemy_projectile.h"
#include "tests/src/enemies/simulation_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;
using testing::SimulationTest;

constexpr int kBolt = 0;

class AttackCycleTest : public SimulationTest {
 protected:
  void SetUp() override {
    SimulationTest::SetUp();
    auto prefab = Dormant("bolt");
    prefab->AddComponent<EnemyProjectile>()->pool_kind = kBolt;
    FEnemyProjectileSpawnPool pool;
    pool.kind = kBolt;
    pool.prefab = prefab;
    enemies->projectile_pools.push_back(pool);
  }
  // A still shooter 14 units ahead of the player, its muzzle at its own position.
  Ref<Enemy> Shooter(float interval, float play_time) {
    Ref<Enemy> e = StillEnemy({0, 0, 14});
    e->projectile_kind = kBolt;
    e->particle_interval = e->particle_wait = interval;
    e->particle_play_time = e->particle_phase = play_time;
    e->attack_damage = 7;
    return e;
  }
  // Every projectile handed out so far.
  std::vector<Ref<EnemyProjectile>> Shots() {
    std::vector<Ref<EnemyProjectile>> out;
    for (const Ref<EnemyProjectile>& p : engine::Object::FindObjectsOfType<EnemyProjectile>()) {
      if (p->game_object()->active_in_hierarchy()) out.push_back(p);
    }
    return out;
  }
};

TEST_F(AttackCycleTest, WaitThreePlayOneFiresEveryFourSecondsAndStartsTheParticlesASecondBefore) {
  Ref<Enemy> e = Shooter(3, 1);
  auto particles = MakeWith<engine::ParticleSystem>("particles", e->transform());
  particles->Stop(true);
  e->cycle_particles = particles;
  std::vector<float> shots;
  float particles_at = -1;
  std::size_t seen = 0;
  for (int frame = 1; frame <= 60 * 13; ++frame) {
    Step();
    const float t = static_cast<float>(frame) / 60.0f;
    if (particles_at < 0 && particles->is_playing()) particles_at = t;
    const std::size_t n = Shots().size();
    if (n != seen) {
      shots.push_back(t);
      seen = n;
    }
  }
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_NEAR(shots[0], 4, 1.5f / 60);
  EXPECT_NEAR(shots[1], 8, 1.5f / 60);
  EXPECT_NEAR(shots[2], 12, 1.5f / 60);
  EXPECT_NEAR(particles_at, 3, 1.5f / 60);
  const Ref<EnemyProjectile> shot = Shots().front();
  EXPECT_FLOAT_EQ(shot->damage, 7);
  EXPECT_FALSE(shot->owner) << "the built-in attack sets no owner";
}

TEST_F(AttackCycleTest, AnOvershootingFrameShortensTheNextWaitByTheOvershoot) {
  Ref<Enemy> e = Shooter(3, 0);
  e->particle_wait = 0.05f;
  Step(1, 0.2f);
  ASSERT_EQ(Shots().size(), 1u);
  EXPECT_NEAR(e->particle_wait, 3 - 0.15f, 1e-5f);
  EXPECT_FLOAT_EQ(e->particle_phase, 0);
}

TEST_F(AttackCycleTest, ShotsLeadAMovingPlayerOneUnitAboveTheGroundAndATripleFansOutThirtyDegrees) {
  Ref<Enemy> e = Shooter(3, 0);
  e->fires_triple = true;
  e->particle_wait = 0.001f;
  player->horizontal_velocity = {7, 0};  // sideways, 7 units a second
  Step();
  const std::vector<Ref<EnemyProjectile>> shots = Shots();
  ASSERT_EQ(shots.size(), 3u);
  // 14 units at 28 units per second of lead: half a second, 3.5 units to the side.
  const Vector3 aim = (Vector3{3.5f, 1, 0} - Vector3{0, 0, 14}).normalized();
  const Vector3 middle = shots[0]->transform()->forward();
  EXPECT_NEAR(Vector3::Distance(middle, aim), 0, 1e-4f);
  for (const Ref<EnemyProjectile>& side : {shots[1], shots[2]}) {
    EXPECT_EQ(side->transform()->position(), shots[0]->transform()->position()) << "one muzzle";
    EXPECT_NEAR(Vector3::Angle(side->transform()->forward(), middle), 30, 0.05f);
  }
  // +30 and -30 degrees about up: one to each side of the middle shot.
  const float turn_a = Vector3::Cross(middle, shots[1]->transform()->forward()).y;
  const float turn_b = Vector3::Cross(middle, shots[2]->transform()->forward()).y;
  EXPECT_LT(turn_a * turn_b, 0.0f);
}

TEST_F(AttackCycleTest, AnImmobilisedEnemyHoldsBothTimersAndResumesWhereItStopped) {
  Ref<Enemy> e = Shooter(3, 1);
  Seconds(1);
  const float wait = e->particle_wait;
  e->immobilize_remaining = 2;
  Seconds(1);
  EXPECT_FLOAT_EQ(e->particle_wait, wait);
  e->immobilize_remaining = 0;
  Seconds(1);
  EXPECT_NEAR(e->particle_wait, wait - 1, 0.02f);
  EXPECT_TRUE(Shots().empty());
}

TEST_F(AttackCycleTest, KindThreeHasNoCycle) {
  Ref<Enemy> e = Shooter(0.1f, 0);
  e->projectile_kind = 3;
  Seconds(1);
  EXPECT_FLOAT_EQ(e->particle_wait, 0.1f);
  EXPECT_TRUE(Shots().empty());
}

}  // namespace
}  // namespace game
