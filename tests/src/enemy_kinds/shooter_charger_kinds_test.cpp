// The gunners and charge-slammers of the default arenas, each alone before a player who stands
// still with his weapons off: the charge's speed and the slam's damage, the launcher's hopping
// shockwave that throws him up, and the gunner's coloured shots, every hurt counted to its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/resources.h"
#include "src/arena/game_manager.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/enemy_projectile.h"
#include "src/enemy_kinds/charge_slam_behaviour.h"
#include "src/enemy_kinds/gunner_behaviour.h"
#include "src/enemy_kinds/hopping_shockwave.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class ShooterChargerKindsTest : public testing::ArenaTest {
 protected:
  void Load(const char* scene) {
    ASSERT_TRUE(LoadArena(scene, 6));
    spawner->spawn_timer = -1e9f;  // only the enemy a test places
    for (auto& row : player->weapons)
      for (auto& w : row)
        if (w) w->set_enabled(false);
    player->health = player->GetMaxHealth();
    Player::damage_taken_by_kind.clear();
  }
  // The kind `distance` m in front of the player, facing him, unable to die; its behaviour when
  // the kind plays class B.
  template <class B>
  Ref<B> Place(int kind, float distance, Ref<Enemy>& enemy) {
    enemy = enemies->SpawnEnemy(kind, {0, 0, distance}, true, false, -1, false);
    if (!enemy) return {};
    enemy->health = enemy->max_health = 1e7f;
    return enemy->behaviour.As<B>();
  }
  static double TakenFrom(int kind) {
    const auto& by_kind = Player::damage_taken_by_kind;
    return static_cast<size_t>(kind) < by_kind.size() ? by_kind[static_cast<size_t>(kind)] : 0.0;
  }
  float Taken() const { return player->GetMaxHealth() - player->health; }
  // Steps while the player turns to face the enemy, as the scripted player aims at the nearest:
  // an enemy behind the view has its animation culled.
  template <class Done>
  bool StepFacing(const Ref<Enemy>& enemy, int frames, Done done) {
    for (int i = 0; i < frames; ++i) {
      const Vector3 d = melee_kit::BodyOf(*enemy).position() - player->transform()->position();
      if (d.x * d.x + d.z * d.z > 1e-4f) player->look_angles.y = std::atan2(d.x, d.z) * 57.29578f;
      Step();
      if (done()) return true;
    }
    return false;
  }
  // The live projectiles of a pool: the pool's prefab instances that are out.
  int ProjectilesOut(int pool_kind) const {
    int out = 0;
    for (const Ref<EnemyProjectile>& p : engine::Object::FindObjectsOfType<EnemyProjectile>())
      if (p->pool_kind == pool_kind && p->game_object()->active_in_hierarchy()) ++out;
    return out;
  }
};

TEST_F(ShooterChargerKindsTest, Stage2sChargeSlammerChargesAtFifteenUnitsASecondAndItsSlamHurts) {
  Load("stage_02");
  Ref<Enemy> enemy;
  Ref<ChargeSlamBehaviour> slam = Place<ChargeSlamBehaviour>(64, 9.0f, enemy);
  ASSERT_TRUE(slam) << "kind 64 plays its own class";
  ASSERT_TRUE(StepUntil(60 * 6, [&] { return slam->state == melee_kit::kAttack; })) << "it starts a charge";
  EXPECT_EQ(Taken(), 0.0f) << "nothing hurts before the slam";
  const Vector3 start = melee_kit::BodyOf(*enemy).position();
  Step(6);  // a tenth of a second, short of the player
  const Vector3 moved = melee_kit::BodyOf(*enemy).position() - start;
  EXPECT_NEAR(Vector3(moved.x, 0, moved.z).magnitude(), 1.5f, 0.3f) << "15 units a second";
  ASSERT_TRUE(StepFacing(enemy, 60, [&] { return slam->impactDone; }));
  StepFacing(enemy, 10, [] { return false; });
  EXPECT_GT(Taken(), 0.0f) << "the slam landed";
  EXPECT_NEAR(TakenFrom(64), Taken(), 1e-3) << "all of it the kind's";
}

TEST_F(ShooterChargerKindsTest, Stage3sLaunchersShockwaveThrowsUpAStandingPlayerAndHurtsForItsKind) {
  Load("stage_03");
  Ref<Enemy> enemy;
  Ref<ChargeSlamLauncherBehaviour> launcher = Place<ChargeSlamLauncherBehaviour>(79, 9.0f, enemy);
  ASSERT_TRUE(launcher) << "kind 79 plays its own class";
  // Without its slam volume only the shockwave can hurt him.
  launcher->attackObject = {};
  const float ground = player->transform()->position().y;
  ASSERT_TRUE(StepFacing(enemy, 60 * 6, [&] { return ProjectilesOut(ChargeSlamLauncherBehaviour::kProjectilePool) > 0; }))
      << "the slam released a shockwave";
  float highest = ground;
  StepFacing(enemy, 90, [&] {
    highest = std::max(highest, player->transform()->position().y);
    return false;
  });
  EXPECT_GT(highest - ground, 1.0f) << "thrown up";
  EXPECT_GT(TakenFrom(79), 0.0);
  EXPECT_NEAR(TakenFrom(79), Taken(), 1e-3);
  EXPECT_EQ(ProjectilesOut(ChargeSlamLauncherBehaviour::kProjectilePool), 0) << "released after its hit";
}

TEST_F(ShooterChargerKindsTest, Stage3sGunnerHurtsOnlyThroughItsColouredShots) {
  Load("stage_03");
  Ref<Enemy> enemy;
  Ref<GunnerBehaviour> gunner = Place<GunnerBehaviour>(80, 14.0f, enemy);
  ASSERT_TRUE(gunner) << "kind 80 plays its own class";
  int shots = 0;
  bool out_before = false;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    Step();
    const bool out = ProjectilesOut(GunnerBehaviour::kProjectilePool) > 0;
    if (out && !out_before) ++shots;
    out_before = out;
  }
  EXPECT_GE(shots, 2) << "it fires again after recovering";
  EXPECT_GT(TakenFrom(80), 0.0) << "its shots hit";
  EXPECT_NEAR(TakenFrom(80), Taken(), 1e-3) << "nothing else hurt him";
  // Each shot hurts for the kind's damage.
  const float per_shot = enemy->GetAttackDamage(0.0f);
  EXPECT_LE(Taken(), static_cast<float>(shots) * per_shot + 1e-3f);
}

TEST_F(ShooterChargerKindsTest, TheColouredShotHurtsByTheGameModeAndTheGunnerKeepsItsDefaultsWithZeroTuning) {
  Load("stage_03");
  const auto prefab = engine::Resources::Load<engine::GameObject>("prefabs/enemies/colored_shot");
  ASSERT_TRUE(prefab);
  const float own = prefab->GetComponent<ColoredEnemyProjectile>()->damage;
  struct Case {
    int mode;
    float damage;
  };
  for (const Case c : {Case{16, 40.0f}, Case{12, 15.0f}, Case{3, own}}) {
    SCOPED_TRACE(c.mode);
    GameState::game_manager->mode = StageId{c.mode};
    const Ref<engine::GameObject> shot = engine::Object::Instantiate(prefab);
    EXPECT_FLOAT_EQ(shot->GetComponent<ColoredEnemyProjectile>()->damage, c.damage);
    engine::Object::Destroy(shot);
  }
  GameState::game_manager->mode = StageId{3};
  // A gunner whose tuning is all zero keeps the 5 m range and cast, and shoots at 15 units a second.
  Ref<Enemy> enemy;
  Ref<GunnerBehaviour> gunner = Place<GunnerBehaviour>(80, 4.0f, enemy);
  ASSERT_TRUE(gunner);
  gunner->tuning = GunnerTuning{};
  gunner->attackRange = gunner->castDistance = 5.0f;
  gunner->Init(enemy);
  ASSERT_TRUE(StepFacing(enemy, 60 * 4, [&] { return ProjectilesOut(GunnerBehaviour::kProjectilePool) > 0; }));
  EXPECT_FLOAT_EQ(gunner->attackRange, 5.0f);
  EXPECT_FLOAT_EQ(gunner->castDistance, 5.0f);
  for (const Ref<EnemyProjectile>& p : engine::Object::FindObjectsOfType<EnemyProjectile>()) {
    if (p->pool_kind == GunnerBehaviour::kProjectilePool) {
      EXPECT_FLOAT_EQ(p->speed, 15.0f);
    }
  }
}

TEST_F(ShooterChargerKindsTest, AGunnersSpeedFactorHoldsInEveryLifeFromItsPool) {
  Load("stage_03");
  Ref<Enemy> gunner_enemy;
  Ref<GunnerBehaviour> gunner = Place<GunnerBehaviour>(80, 14.0f, gunner_enemy);
  ASSERT_TRUE(gunner);
  // Its prefab's tuning, as a tuned kind would carry it from its first life on.
  gunner->tuning.speedFactor = 2.0f;
  const auto back_in_pool = [&] {
    for (const EnemyPool& pool : enemies->enemy_pools) {
      if (pool.kind == 80) return std::find(pool.free.begin(), pool.free.end(), gunner_enemy) != pool.free.end();
    }
    return false;
  };
  for (int life = 1; life <= 2; ++life) {
    SCOPED_TRACE(life);
    gunner_enemy->Die({}, 0, {}, true, true);
    ASSERT_TRUE(StepUntil(60 * 10, back_in_pool));
    Ref<Enemy> again;
    ASSERT_EQ(Place<GunnerBehaviour>(80, 14.0f, again), gunner) << "the same pooled gunner";
    Step();
    EXPECT_FLOAT_EQ(gunner_enemy->move_speed, 2.0f * gunner_enemy->GetMoveSpeed());
  }
}

TEST_F(ShooterChargerKindsTest, AShockwaveEndsOnTheHopThatReachesThePlayerOrAfterItsSixth) {
  Load("stage_03");
  struct Case {
    float distance;  // from the player, straight ahead
    int hops;        // made when it is released
  };
  // Within 5 m the first hop lands on him; from 40 m the sixth hop is still 10 m short.
  for (const Case c : {Case{4.0f, 1}, Case{40.0f, 6}}) {
    SCOPED_TRACE(c.distance);
    player->god_flag = true;
    const Ref<EnemyProjectile> pooled = enemies->GetPooledProjectile(ChargeSlamLauncherBehaviour::kProjectilePool);
    ASSERT_TRUE(pooled);
    const Ref<HoppingShockwave> wave = pooled.As<HoppingShockwave>();
    ASSERT_TRUE(wave);
    const Vector3 at = player->transform()->position();
    wave->transform()->set_position({at.x, 0, at.z + c.distance});
    wave->OnEnable();
    float hops = 0;
    ASSERT_TRUE(StepUntil(60 * 3, [&] {
      hops = std::max(hops, wave->hopCount);
      return !wave->game_object()->active_self();
    }));
    EXPECT_EQ(static_cast<int>(hops), c.hops);
  }
}

}  // namespace
}  // namespace game
