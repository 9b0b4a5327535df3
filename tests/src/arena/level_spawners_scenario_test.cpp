// The level spawners of the default content, each measured by what it alone brings: the corridor's
// swarm ambush spends its budget, its wall volume brings enemies ahead of the walking player and
// on time alone while he stands, the stage-2 encounter opens the shop after each wave and its doors
// end it, the stage-1 training dummy measures the damage dealt and its first hurt wakes a respawner
// whose emptied slot refills after its delay, and a player who stays at the shop station brings
// out its guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "src/arena/ambush_spawner.h"
#include "src/arena/arena_wave_encounter.h"
#include "src/arena/distance_spawn_volume.h"
#include "src/arena/dps_dummy.h"
#include "src/arena/dwell_activator.h"
#include "src/arena/enemy_respawner.h"
#include "src/arena/scatter_spawner.h"
#include "src/arena/world_tally.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/run_ui/run_shop.h"
#include "tests/src/arena/level_spawner_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

const std::vector<int> kSwarmKinds{22, 23, 24};  // the kinds the corridor's ambush draws

class LevelSpawnersScenarioTest : public testing::LevelSpawnerTest {
 protected:
  void Place(Vector3 p) { player->transform()->set_position({p.x, player->transform()->position().y, p.z}); }
  std::vector<Ref<Enemy>> LiveOfKinds(const std::vector<int>& kinds) const {
    std::vector<Ref<Enemy>> out;
    for (const Ref<Enemy>& e : enemies->live_enemies) {
      if (!e || !e->is_alive || !e->game_object()->active_self()) continue;
      for (const int k : kinds)
        if (e->kind_id == k) out.push_back(e);
    }
    return out;
  }
  static void Hit(Enemy& e, float damage) {
    HitInfo hit;
    hit.damage = damage;
    e.main_hitbox->TakeHit(hit);
  }
};

TEST_F(LevelSpawnersScenarioTest, TheCorridorAmbushReleasesSwarmGroupsAsThePlayerWalksThroughUntilItsBudgetIsSpent) {
  ASSERT_TRUE(Load("corridor_01"));
  const Ref<AmbushSpawner> ambush = Find<AmbushSpawner>("Ambush");
  ASSERT_TRUE(ambush);
  EXPECT_EQ(ambush->candidate_points.size(), 12u) << "one point per 5 of the budget of 60";
  EXPECT_TRUE(LiveOfKinds(kSwarmKinds).empty());
  const int counted = WorldTally::spawns[WorldTally::kAmbush];
  // Three passes across the box, so that every point is passed within its radius.
  for (const float x : {-6.0f, 0.0f, 6.0f}) {
    for (float z = 18; z <= 42; z += 1) {
      Place({x, 0, z});
      Step();
      Live();
    }
  }
  EXPECT_EQ(ambush->spent, ambush->budget);
  int groups = 0;
  for (const Ref<Enemy>& e : LiveOfKinds(kSwarmKinds)) {
    groups += EnemyManager::GetGroupSize(e->kind_id);
    EXPECT_GT(e->root->position().z, 18 + 20.0f) << "each group stands ahead of its point";
  }
  EXPECT_EQ(groups, ambush->budget) << "the swarm out in the corridor is what the budget paid for";
  EXPECT_EQ(WorldTally::spawns[WorldTally::kAmbush] - counted, static_cast<int>(LiveOfKinds(kSwarmKinds).size()))
      << "the runner's tally counts each group that came out";
}

TEST_F(LevelSpawnersScenarioTest, TheWallVolumeBringsEnemiesOnTimeWhileThePlayerStandsAndAheadOfHimAsHeWalks) {
  ASSERT_TRUE(Load("corridor_01"));
  const Ref<DistanceSpawnVolume> volume = Find<DistanceSpawnVolume>("WallSpawner");
  ASSERT_TRUE(volume);
  const Ref<engine::Transform> tunnel = Find<engine::Transform>("TunnelSegment");
  ASSERT_TRUE(tunnel);
  // Walking in, the first entry fires once, and that shot counts as its spawn.
  EXPECT_EQ(tunnel->child_count(), 0);
  const int counted = WorldTally::spawns[WorldTally::kWallVolume];
  Place(volume->transform()->position());
  Step(3);
  ASSERT_EQ(tunnel->child_count(), 1);
  Play(60 * 8);
  // A spawn clears the drift: eight seconds' worth left means none came since the shot, which
  // counts as the entry's spawn (its spacing of 30 in force, its mark where the player stood).
  ASSERT_NEAR(volume->drift[0], 24.0f, 0.2f) << "no spawn on every frame after the first shot";
  // Walking on, his progress and the drift make up the spacing: the next one comes ahead of him.
  const float from = player->transform()->position().z;
  for (int f = 1; f <= 20 && tunnel->child_count() == 1; ++f) {
    Place({0, 0, from + 0.5f * static_cast<float>(f)});
    Step();
    Live();
  }
  ASSERT_EQ(tunnel->child_count(), 2);
  EXPECT_GT(tunnel->GetChild(1)->position().z, player->transform()->position().z + 30) << "35 m ahead of him";
  EXPECT_EQ(WorldTally::spawns[WorldTally::kWallVolume] - counted, 2) << "the runner's tally of the wall's spawns";
  // Standing still, the drift alone brings the next ones: after 10 s (spacing 30 at 3 per second)
  // and the drift the last mark kept, so each gap is 10 s longer than the one before. (The spawns
  // are timed by the entry's mark: the corridor's small pool of the kind may be out by then.)
  std::vector<float> at{0};
  float mark = volume->last_mark[0];
  for (int f = 1; f < 60 * 60 && at.size() < 3; ++f) {
    Play(1);
    if (volume->last_mark[0] != mark) at.push_back(static_cast<float>(f) / 60.0f);
    mark = volume->last_mark[0];
  }
  ASSERT_EQ(at.size(), 3u);
  EXPECT_GE(at[1] - at[0], 10.0f);
  EXPECT_NEAR((at[2] - at[1]) - (at[1] - at[0]), 10.0f, 0.1f);
}

TEST_F(LevelSpawnersScenarioTest, TheEncounterOpensTheShopAfterEachWaveAndItsDoorsEndIt) {
  ASSERT_TRUE(Load("stage_02"));
  const Ref<ArenaWaveEncounter> fight = Find<ArenaWaveEncounter>("Encounter");
  ASSERT_TRUE(fight);
  EXPECT_EQ(fight->point_count, 4) << "the scatter source's pads";
  Place(fight->transform()->position());
  Step(3);
  ASSERT_TRUE(fight->started);
  EXPECT_TRUE(fight->start_object->active_self());
  // While the fight holds the player the trailing rail no longer drags enemies forward; the level
  // mover's hold on the player is not the encounter's to change.
  EXPECT_FALSE(player->anchor_follow);
  EXPECT_TRUE(player->on_mover);
  const std::vector<int> kinds{47, 40, 48};
  for (int wave = 0; wave < 2; ++wave) {
    const std::size_t before = LiveOfKinds(kinds).size();
    ASSERT_TRUE(StepUntil(60 * 25, [&] {
      player->health = 100;
      return player->shop && player->shop->shopPanel->active_self();
    })) << "wave " << wave;
    EXPECT_EQ(fight->wave_index, wave + 1);
    EXPECT_GE(LiveOfKinds(kinds).size(), before + 5) << "both groups spawned at their pads";
    EXPECT_TRUE(player->paused);
    player->shop->shopPanel->SetActive(false);
    player->Resume();
  }
  EXPECT_FALSE(fight->finished) << "after the last wave the fight holds";
  ASSERT_TRUE(StepUntil(60 * 40, [&] {
    Live();
    return fight->finished;
  }));
  EXPECT_FALSE(fight->end_object->active_self());
  EXPECT_TRUE(player->anchor_follow);
}

TEST_F(LevelSpawnersScenarioTest, TheDummyMeasuresDamageAndItsFirstHurtWakesARespawnerWhoseSlotsRefill) {
  ASSERT_TRUE(Load("stage_01"));
  const Ref<DpsDummy> dummy = Find<DpsDummy>("Dummy");
  const Ref<EnemyRespawner> respawner = Find<EnemyRespawner>("Respawner");
  ASSERT_TRUE(dummy && respawner);
  Step(60);
  EXPECT_FALSE(respawner->active);
  EXPECT_FALSE(respawner->slots[0].enemy) << "asleep until the dummy is hurt";
  const float full = dummy->dummy->health;
  Hit(*dummy->dummy, 100);
  Step(60);
  Hit(*dummy->dummy, 100);
  Step(60);
  const float dealt = full - dummy->dummy->health;
  EXPECT_GT(dealt, 0);
  EXPECT_NEAR(dummy->dps, dealt / 2.0f, dealt * 0.05f);
  Step(60 * 11);
  EXPECT_EQ(dummy->dps, 0) << "ten seconds without a hit end the measurement";

  ASSERT_TRUE(respawner->active);
  const Ref<Enemy> first = respawner->slots[0].enemy;
  ASSERT_TRUE(first && first->is_alive);
  const int life = first->spawn_id;
  Hit(*first, 1e9f);
  ASSERT_TRUE(StepUntil(60 * 10, [&] {
    Live();
    return !first->game_object()->active_self();
  }));
  Play(60 * 14);
  EXPECT_EQ(respawner->slots[0].enemy->spawn_id, life) << "its delay runs from the parking";
  ASSERT_TRUE(StepUntil(60 * 2, [&] {
    Live();
    return respawner->slots[0].enemy->spawn_id != life;
  }));
  EXPECT_TRUE(respawner->slots[0].enemy->is_alive);
}

TEST_F(LevelSpawnersScenarioTest, StayingAtTheShopStationBringsOutItsGuardAndStepsOutRestartTheCount) {
  ASSERT_TRUE(Load("stage_01"));
  const Ref<DwellActivator> dwell = Find<DwellActivator>("ShopDwell");
  const Ref<EnemyRespawner> guard = Find<EnemyRespawner>("StationGuard");
  ASSERT_TRUE(dwell && guard);
  EXPECT_FALSE(guard->enabled());
  const Vector3 station = dwell->boxes[0]->position();
  Place(station);
  Step(60 * 15);
  Place(station + Vector3{10, 0, 0});
  Step();
  EXPECT_EQ(dwell->dwell_elapsed, 0) << "a frame outside starts the count again";
  Place(station);
  Step(60 * 15);
  EXPECT_FALSE(guard->enabled()) << "15 s after stepping back in";
  Step(60 * 6);
  EXPECT_TRUE(guard->enabled());
  Step(2);
  ASSERT_TRUE(guard->slots[0].enemy);
  EXPECT_EQ(guard->slots[0].enemy->kind_id, 47);
}

}  // namespace
}  // namespace game
