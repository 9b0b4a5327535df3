// The rules of the level spawners, each on a default level: the ambush's budget and its silence
// under modifier 47, the encounter's first-wave delay, its point draw once every point is in use and
// its idleness without points, the scatter walk's grid against a plain walk, the pick and ring slot
// rules, the navmesh scatter's points, the layout key only with the developer panel live (and the
// encounter following a new layout), the lanes' shared counter and the dwell boxes' extent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/testing/input_driver.h"
#include "src/arena/ambush_spawner.h"
#include "src/arena/arena_wave_encounter.h"
#include "src/arena/navmesh_scatter.h"
#include "src/arena/ring_spawner.h"
#include "src/arena/scatter_spawner.h"
#include "src/arena/scatter_walk.h"
#include "src/arena/wave_lane.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/run_ui/run_shop.h"
#include "src/scene/debug_switches.h"
#include "tests/src/arena/level_spawner_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class LevelSpawnerRulesTest : public testing::LevelSpawnerTest {
 protected:
  // Enemies of the kind that came out since the spawn id was drawn.
  int SpawnedSince(int kind, int first_id) const {
    int n = 0;
    for (const Ref<Enemy>& e : enemies->live_enemies)
      n += e && e->is_alive && e->kind_id == kind && e->spawn_id >= first_id;
    return n;
  }
  // A trigger volume around the player, holding a component that wakes when it is activated.
  engine::Ref<engine::GameObject> VolumeAtPlayer(const char* name, Vector3 scale) {
    auto box = MakeObject(name);
    box->SetActive(false);
    box->transform()->set_position(player->transform()->position());
    box->transform()->set_local_scale(scale);
    box->AddComponent<engine::BoxCollider>()->set_is_trigger(true);
    return box;
  }
  std::size_t Errors() const { return LoggedOfType(engine::LogType::Error).size(); }
};

struct AmbushCase {
  const char* name;
  int budget;
  std::vector<int> kinds;
  bool blocked;  // modifier 47 active from the start
  int spent;   // also what the released groups' sizes add up to
  int groups;  // groups released; -1: one or two, as the draws fall
};

class AmbushBudgetTest : public LevelSpawnerRulesTest, public ::testing::WithParamInterface<AmbushCase> {};

TEST_P(AmbushBudgetTest, ReleasesWhatTheBudgetCovers) {
  const AmbushCase& c = GetParam();
  ASSERT_TRUE(Load("corridor_01"));
  if (c.blocked) RunModifiers::AddModifier(ModifierRecord(kModNoAmbushes, 1.0f, 0.0f));
  // A box around the player, whose every point lies within reach.
  auto box = VolumeAtPlayer("ambush", {10, 4, 10});
  Ref<AmbushSpawner> ambush = box->AddComponent<AmbushSpawner>();
  ambush->budget = c.budget;
  ambush->swarm_kinds = c.kinds;
  ambush->trigger_radius = 100;
  box->SetActive(true);
  const int first = Enemy::next_spawn_id;
  Play(30);
  int groups = 0, paid = 0;
  for (const int k : c.kinds) {
    groups += SpawnedSince(k, first);
    paid += SpawnedSince(k, first) * EnemyManager::GetGroupSize(k);
  }
  EXPECT_EQ(ambush->spent, c.spent);
  EXPECT_EQ(paid, c.spent);
  if (c.groups >= 0) {
    EXPECT_EQ(groups, c.groups);
  }
  EXPECT_GE(groups, c.spent > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AmbushBudgetTest,
    ::testing::Values(
        // After a group of 10, a group of 5 no longer fits 12: both kinds are dropped.
        AmbushCase{"twelve_spends_ten", 12, {22, 23}, false, 10, -1},
        AmbushCase{"below_five_makes_no_point", 4, {22, 23, 24}, false, 0, 0},
        AmbushCase{"modifier_47_keeps_it_silent", 12, {22, 23}, true, 0, 0},
        // A kind of no group size costs nothing: only the points limit it.
        AmbushCase{"costless_kind", 10, {40}, false, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSpawnerRulesTest, TheFirstWaveBeginsFiveSecondsInAndAGroupDrawnWithEveryPointInUseSharesSlotZero) {
  ASSERT_TRUE(Load("stage_02"));
  // Three groups open at once over two listed points.
  Ref<PointList> list = MakeObject("points")->AddComponent<PointList>();
  for (const float x : {-6.0f, 6.0f}) {
    auto p = MakeObject("point");
    p->transform()->set_position(player->transform()->position() + Vector3{x, 0, 8});
    p->transform()->set_local_scale({2, 1, 2});
    list->objects.push_back(p);
  }
  const int kind = 47;
  schedule::SpawnGroup group;
  group.phases.push_back({0.0f, 10.0f, {schedule::SpawnEntry{kind, 2.0f, 2.5f}}});
  auto box = VolumeAtPlayer("encounter", {6, 4, 6});
  Ref<ArenaWaveEncounter> fight = box->AddComponent<ArenaWaveEncounter>();
  fight->point_source = ArenaWaveEncounter::kListSource;
  fight->list_source = list;
  fight->waves = {schedule::EncounterWave{{group, group, group}}};
  const int first = Enemy::next_spawn_id;
  box->SetActive(true);
  Play(2);
  ASSERT_TRUE(fight->started);
  Play(60 * 5 - 10);
  EXPECT_EQ(SpawnedSince(kind, first), 0) << "the phases open five seconds after the start";
  Play(20);
  EXPECT_EQ(SpawnedSince(kind, first), 3) << "a timer that starts above its interval spawns at once";
  const auto& groups = fight->waves[0].groups;
  EXPECT_NE(groups[0].point, groups[1].point);
  // The third draw found the pool spent and no point hidden: it shares the point in slot 0.
  EXPECT_EQ(groups[2].point, fight->point_pool[0]);
  EXPECT_EQ(fight->pool_top, -1);
  for (const auto& p : list->objects) EXPECT_TRUE(p->active_self());
}

TEST_F(LevelSpawnerRulesTest, AnEncounterWithoutAPointSourceStaysIdleAndSaysSo) {
  ASSERT_TRUE(Load("stage_02"));
  const Ref<ArenaWaveEncounter> model = Find<ArenaWaveEncounter>("Encounter");
  ASSERT_TRUE(model);
  for (const int source : {0, 3}) {
    auto box = VolumeAtPlayer("bare encounter", {6, 4, 6});
    Ref<ArenaWaveEncounter> fight = box->AddComponent<ArenaWaveEncounter>();
    fight->point_source = source;
    fight->scatter_source = model->scatter_source;
    fight->waves = model->waves;
    const std::size_t errors = Errors();
    box->SetActive(true);
    EXPECT_EQ(fight->point_count, 0);
    EXPECT_GT(Errors(), errors) << "source " << source;
    Play(60 * 20);
    ASSERT_TRUE(fight->started);
    EXPECT_EQ(fight->wave_index, 0) << "no wave runs, and no shop opens";
    EXPECT_FALSE(player->shop->shopPanel->active_self());
    box->SetActive(false);
  }
}

// The plain walk: every new point tested against every candidate.
int PlainWalk(std::vector<Vector3>& c, int count, int attempts, int step, Vector3 lo, Vector3 hi) {
  const float gap_sq = static_cast<float>(step * step);
  for (int j = 0; j < count; ++j) {
    for (int a = 0; a < attempts; ++a) {
      const int angle = engine::Random::Range(0, 360);
      const int distance = engine::Random::Range(step, 2 * step + 1);
      const Vector3 p = c[static_cast<std::size_t>(j)] +
                        engine::Quaternion::Euler(0, static_cast<float>(angle), 0) * Vector3::right() * static_cast<float>(distance);
      if (p.x > hi.x || p.z > hi.z || p.x < lo.x || p.z < lo.z) continue;
      bool near = false;
      for (int i = 0; i < count && !near; ++i) near = (p - c[static_cast<std::size_t>(i)]).sqr_magnitude() < gap_sq;
      if (near) continue;
      c[static_cast<std::size_t>(count)] = p;
      if (++count >= static_cast<int>(c.size())) return count;
    }
  }
  return count;
}

TEST(ScatterWalkTest, TheGridFindsThePointsAndDrawsOfAPlainWalk) {
  struct Row {
    int limit, attempts, step;
    float half;
  };
  for (const Row r : {Row{2000, 100, 5, 101}, Row{300, 20, 3, 40}, Row{50, 100, 7, 1000}, Row{2, 10, 5, 101}}) {
    std::vector<Vector3> grid(static_cast<std::size_t>(r.limit)), plain(grid.size());
    grid[0] = plain[0] = Vector3{0.5f, 1.25f, -2};
    engine::Random::InitState(11);
    const int n = ScatterWalk::Grow(grid, 1, r.attempts, r.step, {-r.half, 0, -r.half}, {r.half, 0, r.half});
    const int after_grid = engine::Random::Range(0, 1 << 30);
    engine::Random::InitState(11);
    ASSERT_EQ(PlainWalk(plain, 1, r.attempts, r.step, {-r.half, 0, -r.half}, {r.half, 0, r.half}), n);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), after_grid) << "the same draws";
    for (int i = 0; i < n; ++i) ASSERT_EQ(grid[static_cast<std::size_t>(i)], plain[static_cast<std::size_t>(i)]);
    EXPECT_GT(n, 1);
  }
}

TEST_F(LevelSpawnerRulesTest, TheDecorKeepsItsSpacingOffTheOriginAndTheNavmeshScatterStaysOnTheMesh) {
  ASSERT_TRUE(Load("stage_01"));
  const Ref<ScatterSpawner> rocks = Find<ScatterSpawner>("DecorScatter");
  ASSERT_TRUE(rocks);
  std::vector<Vector3> at;
  for (const Ref<engine::GameObject>& r : rocks->placed)
    if (r) at.push_back(r->transform()->position());
  ASSERT_GE(at.size(), 2u);
  EXPECT_NE(rocks->chosen[0], rocks->candidates[static_cast<std::size_t>(rocks->candidate_count - 1)]);
  const float spacing_sq = static_cast<float>(rocks->min_spacing * rocks->min_spacing);
  for (std::size_t i = 1; i < at.size(); ++i) {
    // Unfilled slots held the zero vector while later ones were picked.
    EXPECT_GE((Vector3{at[i].x, 0, at[i].z}).sqr_magnitude(), spacing_sq - 1) << i;
    for (std::size_t j = 0; j < i; ++j) EXPECT_GE((at[i] - at[j]).sqr_magnitude(), spacing_sq) << i << " " << j;
  }
  const Ref<NavMeshScatter> tufts = Find<NavMeshScatter>("NavDecor");
  ASSERT_TRUE(tufts);
  ASSERT_GT(tufts->candidate_count, 10);
  EXPECT_EQ(tufts->placed[0]->transform()->position(), tufts->seed_point);
  for (int i = 0; i < tufts->candidate_count; ++i) {
    const Vector3 p = tufts->placed[static_cast<std::size_t>(i)]->transform()->position();
    EXPECT_EQ(p.y, tufts->seed_point.y) << "every copy at the seed's height";
    engine::NavMeshHit hit;
    engine::NavMesh::SamplePosition(p, hit, NavMeshScatter::kSampleDistance, NavMeshScatter::kSampleAreaMask);
    EXPECT_TRUE(hit.hit) << i;
    EXPECT_FALSE(tufts->placed[static_cast<std::size_t>(i)]->GetComponent<engine::Collider>())
        << "nothing in the crowd's way";
  }
}

TEST_F(LevelSpawnerRulesTest, ScattersRefuseALimitOfOneAndRingsSkipSlotsTheyCannotDraw) {
  ASSERT_TRUE(Load("stage_01"));
  const Ref<ScatterSpawner> model = Find<ScatterSpawner>("DecorScatter");
  auto holder = MakeObject("scatter");
  Ref<ScatterSpawner> scatter = holder->AddComponent<ScatterSpawner>();
  scatter->prefab = model->prefab;
  scatter->max_candidates = 1;
  scatter->place_count = 2;
  const std::size_t errors = Errors();
  scatter->Spawn();
  EXPECT_EQ(scatter->max_candidates, ScatterWalk::kMinCandidates);
  EXPECT_EQ(scatter->candidate_count, 2) << "room for the seed and one walked point";
  EXPECT_GT(Errors(), errors);

  struct Row {
    int count;
    float step;
    int placed;
  };
  // Above 360 there is no slot beside 0; with more copies than slots the later ones give up.
  for (const Row r : {Row{4, 400, 1}, Row{6, 90, 4}, Row{3, 30, 3}}) {
    Ref<RingSpawner> ring = MakeObject("ring")->AddComponent<RingSpawner>();
    ring->prefab = model->prefab;
    ring->count = r.count;
    ring->angle_step = r.step;
    ring->radius = 5;
    int placed = 0;
    for (const Ref<engine::GameObject>& copy : ring->Spawn()) placed += static_cast<bool>(copy);
    EXPECT_EQ(placed, r.placed) << r.count << " at " << r.step;
  }
}

TEST_F(LevelSpawnerRulesTest, TheLayoutKeyActsOnlyWithTheDeveloperPanelLiveAndTheEncounterTakesTheNewPoints) {
  ASSERT_TRUE(Load("stage_02"));
  const Ref<ArenaWaveEncounter> fight = Find<ArenaWaveEncounter>("Encounter");
  const Ref<ScatterSpawner> rocks = Find<ScatterSpawner>("DecorScatter");
  ASSERT_TRUE(fight && rocks && fight->scatter_source);
  const auto first_rocks = rocks->placed;
  const auto first_points = fight->points;
  auto press_g = [&] {
    engine::testing::InputDriver::Press("<Keyboard>/g");
    Play(1);
    engine::testing::InputDriver::Release("<Keyboard>/g");
    Play(2);
  };
  press_g();
  EXPECT_EQ(rocks->placed, first_rocks) << "inert in a player's build and a default run";
  EXPECT_EQ(fight->points, first_points);

  DebugSwitches panel;
  GameState::debug_switches = &panel;
  press_g();
  GameState::debug_switches = nullptr;
  EXPECT_NE(rocks->placed, first_rocks);
  for (const Ref<engine::GameObject>& old : first_rocks) EXPECT_FALSE(old) << "the old layout is gone";
  ASSERT_TRUE(fight->scatter_source->placed.size() > 0);
  // The encounter holds the source's new pads, not the destroyed ones.
  player->transform()->set_position(fight->transform()->position());
  Play(2);
  EXPECT_EQ(fight->points, fight->scatter_source->placed);
  EXPECT_EQ(fight->point_count, static_cast<int>(fight->points.size()));
  for (const Ref<engine::GameObject>& p : fight->points) EXPECT_TRUE(p);
}

TEST_F(LevelSpawnerRulesTest, TheCorridorLanesMoveOnTogetherOnceBothHaveReported) {
  ASSERT_TRUE(Load("corridor_01"));
  const Ref<WaveLaneController> lanes = Find<WaveLaneController>("Lanes");
  ASSERT_TRUE(lanes);
  ASSERT_EQ(lanes->GetLanes().size(), 2u);
  const float wave_end = lanes->lanes[0]->waves[0].phases[0].end;
  Play(static_cast<int>(60 * wave_end) - 30);
  EXPECT_EQ(lanes->wave_index, 0);
  Play(60);
  EXPECT_EQ(lanes->wave_index, 1) << "both lanes reported in the same frame";
  EXPECT_EQ(lanes->lanes_done, 0);
  EXPECT_FALSE(lanes->lanes[0]->done);
  // A lane reporting alone waits for the other.
  EXPECT_EQ(lanes->LaneDone(), 1);
  EXPECT_EQ(lanes->wave_index, 1);
  EXPECT_EQ(lanes->LaneDone(), 2);
  EXPECT_EQ(lanes->wave_index, 2);
}

TEST_F(LevelSpawnerRulesTest, TheDwellBoxReachesPastItsTopByThePlayersHeight) {
  ASSERT_TRUE(LoadArena("stage_01"));
  auto box = MakeObject("box");
  box->transform()->set_position({5, 1, 5});
  box->transform()->set_local_scale({4, 2, 4});
  box->transform()->set_rotation(engine::Quaternion::Euler(0, 45, 0));
  struct Row {
    Vector3 at;
    bool inside;
  };
  // The top face is at y = 2; the diagonal of the turned box reaches 2.8 from its centre.
  for (const Row r : {Row{{5, 3.7f, 5}, true}, Row{{5, 3.8f, 5}, false}, Row{{5, -1.7f, 5}, true},
                      Row{{5 + 2.7f, 1, 5}, true}, Row{{5 + 2, 1, 5 + 2}, false}}) {
    player->transform()->set_position(r.at);
    EXPECT_EQ(Player::IsInsideBox(*box->transform()), r.inside) << r.at.x << " " << r.at.y << " " << r.at.z;
  }
}

}  // namespace
}  // namespace game
