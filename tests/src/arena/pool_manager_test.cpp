/*
 * Drives the pool manager through whole lives of its pooled objects: taken, used over some frames,
 * released and taken again. The pickup tests follow reuse, the pull towards the player and the
 * merging of small pickups, while the others cover seekers, minimap markers and particle impacts.
 * Almost all state is read straight from the manager's live and free lists, so the checks depend
 * on which list an object sits in after a given frame. Conditions that take an unknown number of
 * frames are awaited with a bound, and fixed step counts are kept for exact times.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/character_controller.h"
#include "src/arena/game_manager.h"
#include "src/hud/game_hud.h"
#include "src/hud/minimap_controller.h"
#include "tests/src/arena/pool_fixture.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

// Counts the OnEnable messages of a pooled instance.
class EnableCounter : public engine::Behaviour {
 public:
  int enables = 0;
  void OnEnable() override { ++enables; }
  static inline const engine::FieldTable<EnableCounter> fields{{"enables", &EnableCounter::enables}};
};
ENGINE_COMPONENT(EnableCounter);

class PoolManagerTest : public testing::PoolTest {
 protected:
  // Without a value the pickup keeps its prefab's worth; the overload below passes the worth of a
  // particular drop.
  Ref<Pickup> Get(int kind, Vector3 at) { return pools->GetPooled(kind, at, Quaternion::identity()); }
  Ref<Pickup> Get(int kind, Vector3 at, int value) { return pools->GetPooled(kind, at, Quaternion::identity(), value); }
  // Fills the live list up to n pickups of kind 6 far away, so they never take part in a merge.
  void FillLive(int n) {
    // Counts what is already live, so n is the total afterwards and not the number added. With 5
    // live and n = 50 it spawns 45.
    for (int i = static_cast<int>(pools->active_pickups.size()); i < n; ++i) Get(6, {-100, 0, static_cast<float>(i)});
  }
};

TEST_F(PoolManagerTest, PickupsAreReusedWithOnEnableAndUnknownKindsAreRefusedOrDestroyed) {
  EXPECT_EQ(FreeCount(0), 2) << "prewarmed in Start";
  // Added after the prewarm, so the two pickups already in the pool lack the counter. Both are
  // taken first; the third has to be instantiated from the changed prefab and is the first to
  // carry it.
  pools->pickup_pools[0].prefab->AddComponent<EnableCounter>();
  Get(0, {});
  Get(0, {});
  EXPECT_EQ(FreeCount(0), 0);
  Ref<Pickup> a = Get(0, {1, 0, 1});
  ASSERT_TRUE(a) << "a dry pool instantiates";
  EXPECT_TRUE(a->game_object()->active_self());
  EXPECT_EQ(a->transform()->position(), (Vector3{1, 0, 1}));
  auto counter = a->GetComponent<EnableCounter>();
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->enables, 1);
  a->value = 3;  // what a kill wrote into this life
  pools->ReleasePickup(a);
  EXPECT_FALSE(a->game_object()->active_self());
  // The two pickups that emptied the pool are still out; only the third went back.
  EXPECT_EQ(pools->active_pickups.size(), 2u);
  EXPECT_EQ(FreeCount(0), 1) << "deactivated and kept";
  Ref<Pickup> again = Get(0, {2, 0, 2});
  EXPECT_EQ(again, a);
  EXPECT_EQ(counter->enables, 2) << "reactivated with OnEnable";
  EXPECT_EQ(again->value, 1) << "each life starts at the prefab's value";
  EXPECT_EQ(again->transform()->position(), (Vector3{2, 0, 2}));

  EXPECT_FALSE(Get(1, {})) << "no pool serves kind 1";
  // Release finds the pool by the pickup's current kind. Relabelling this one from 0 to 1 leaves
  // it without a pool to return to, and the Step lets the destruction take effect before the
  // reference is tested.
  again->pickup_kind = 1;
  pools->ReleasePickup(again);
  Step();
  EXPECT_FALSE(again) << "a pickup of a kind without a pool is destroyed";
}

TEST_F(PoolManagerTest, PickupsFlyToThePlayerInsideTheRadiusAndTheMagnetHoldsTheLevelUp) {
  // The player's trigger is what collects: it needs a controller to meet the pickups' triggers.
  player->game_object()->AddComponent<engine::CharacterController>();
  // The two distances lie on either side of the pull radius: 2 units is inside, 20 is outside.
  Ref<Pickup> near = Get(3, player->transform()->position() + Vector3{2, 0, 0});
  Ref<Pickup> far = Get(0, player->transform()->position() + Vector3{20, 0, 0});
  Step();
  EXPECT_TRUE(near->attracted);
  EXPECT_FALSE(far->attracted);
  EXPECT_FALSE(pools->pickup_in_flight) << "not pulled by the vacuum";
  ASSERT_TRUE(StepUntil(120, [&] { return !near->game_object()->active_self(); }));
  EXPECT_FLOAT_EQ(player->experience, 4.0f) << "kind 3 credits its value";
  EXPECT_EQ(FreeCount(3), 2);

  player->StartSpeedBoost();  // the skill that starts the magnet
  Step();
  // Still about 20 units away, so the distance alone would not have pulled it.
  EXPECT_TRUE(far->attracted && far->vacuumed);
  EXPECT_TRUE(pools->pickup_in_flight);
  ASSERT_TRUE(StepUntil(240, [&] { return !far->game_object()->active_self(); }));
  // The flag can still be set from the frame in which the pickup was collected, so one more update
  // has to run before it reads false.
  Step();
  EXPECT_FALSE(pools->pickup_in_flight) << "cleared at the start of every update";
  // The 4 from kind 3 plus the 1 from kind 0.
  EXPECT_FLOAT_EQ(player->experience, 5.0f);
}

TEST_F(PoolManagerTest, StandsStillWhilePaused) {
  Ref<Pickup> p = Get(0, player->transform()->position() + Vector3{2, 0, 0});
  // One running frame comes first, so the position compared below belongs to a pickup that has
  // been updated within pulling distance.
  Step(1);
  const Vector3 before = p->transform()->position();
  engine::Time::set_time_scale(0);
  Step(30);
  EXPECT_EQ(p->transform()->position(), before);
  engine::Time::set_time_scale(1);
}

// One row of the merge table. A merge needs more than 50 live pickups, the new one included, and
// enough small neighbours: four in loop 0, two in later loops. Absorbed counts the neighbours
// only, not the new pickup, which disappears as well.
struct MergeCase {
  int loop;
  int live_before;  // live pickups before the new one, neighbours included
  int neighbours;   // free small pickups within 5 units
  bool merges;
  int result_kind;  // the kind now standing at the spot
  int absorbed;
};

class PickupMergeTest : public PoolManagerTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(PickupMergeTest, SmallPickupsMergeIntoTheNextLargerOne) {
  const MergeCase c = GetParam();
  enemies->loop_count = c.loop;
  std::vector<Ref<Pickup>> around;
  // The neighbours stand at x = 1, 1.5, 2, 2.5 and 3, so even the fifth is within the 5 units.
  for (int i = 0; i < c.neighbours; ++i) around.push_back(Get(0, {1.0f + 0.5f * static_cast<float>(i), 0, 0}));
  // Must follow the neighbours and precede the new pickup, so that exactly live_before pickups are
  // out when the merge is decided.
  FillLive(c.live_before);
  Ref<Pickup> fresh = Get(0, {0, 0, 0});
  // When a merge happens, the returned reference is the consumed small pickup, already inactive.
  // The larger one is not returned and has to be looked up in the live list by kind and place.
  EXPECT_EQ(!fresh->game_object()->active_self(), c.merges);
  int absorbed = 0;
  for (auto& p : around) absorbed += p->merging ? 1 : 0;
  EXPECT_EQ(absorbed, c.absorbed);
  // With five neighbours only four are taken. Together with the count above, this shows that the
  // fifth is the one left over.
  for (int i = 0; i < c.absorbed; ++i) EXPECT_TRUE(around[static_cast<std::size_t>(i)]->merging) << "query order";
  auto at_spot = std::count_if(pools->active_pickups.begin(), pools->active_pickups.end(), [&](const Ref<Pickup>& p) {
    // A merge puts the larger pickup half a unit along -x of the spot.
    return p->pickup_kind == c.result_kind && p->transform()->position() == (c.merges ? Vector3{-0.5f, 0, 0} : Vector3{0, 0, 0});
  });
  EXPECT_EQ(at_spot, 1);
  // The experience on the floor is what it was: the gem standing at the spot carries the merged ones.
  for (const Ref<Pickup>& p : pools->active_pickups) {
    if (p->pickup_kind == c.result_kind && p->transform()->position() == (c.merges ? Vector3{-0.5f, 0, 0} : Vector3{0, 0, 0})) {
      // Each small pickup is worth 1: four absorbed plus the new one make 5, two plus the new one
      // make 3, and an unmerged pickup keeps 1.
      EXPECT_EQ(p->value, 1 + c.absorbed);
    }
  }
  if (c.merges) {
    // Absorbed pickups are marked at once but stay visible for a while; this waits until each
    // marked one has been deactivated.
    ASSERT_TRUE(StepUntil(60, [&] { return std::none_of(around.begin(), around.end(), [](auto& p) { return p->merging && p->game_object()->active_self(); }); }));
  }
}

INSTANTIATE_TEST_SUITE_P(Loops, PickupMergeTest,
                         ::testing::Values(MergeCase{0, 49, 4, false, 0, 0},   // 50 live after the spawn
                                           MergeCase{0, 50, 3, false, 0, 0},   // too few neighbours
                                           MergeCase{0, 50, 4, true, 3, 4},
                                           MergeCase{0, 50, 5, true, 3, 4},    // the first four in query order
                                           MergeCase{1, 50, 1, false, 0, 0},
                                           MergeCase{1, 50, 2, true, 6, 2}));  // later loops: large at once

// Two merges follow from one spawn. The small ones become a medium at x = -0.5, which finds the
// medium at 0.5 and becomes a large one another half unit along, at x = -1.
TEST_F(PoolManagerTest, AMergedMediumPickupMergesAgainWithOneNearbyMedium) {
  Ref<Pickup> medium = Get(3, {0.5f, 0, 0});
  std::vector<Ref<Pickup>> small;
  for (int i = 0; i < 4; ++i) small.push_back(Get(0, {1.0f + 0.5f * static_cast<float>(i), 0, 0}));
  // One medium and four small pickups are already live, so 45 fillers bring the count to 50 and
  // the next spawn crosses the limit.
  FillLive(50);
  Get(0, {0, 0, 0}, 3);  // a kill's drop worth 3
  EXPECT_TRUE(medium->merging);
  std::vector<Ref<Pickup>> large;
  for (const Ref<Pickup>& p : pools->active_pickups)
    if (p->pickup_kind == 6 && p->transform()->position() == Vector3{-1, 0, 0}) large.push_back(p);
  ASSERT_EQ(large.size(), 1u);
  // The total is 11: 7 carried by the first merge, plus the 4 the waiting medium got from its
  // prefab.
  EXPECT_EQ(large[0]->value, 4 * 1 + 3 + 4) << "four small, the kill's drop and the medium";
}

TEST_F(PoolManagerTest, OnlyAReleasedKindNinePickupGivesItsMinimapMarkerBack) {
  auto hud = MakeWith<GameHud>("hud");
  hud->minimap = MakeWith<MinimapController>("minimap");
  hud->minimap->iconPrefab = MakeWith<engine::SpriteRenderer>("icon")->transform();
  player->hud = hud;
  const MinimapTarget marker = hud->minimap->AddTarget(0, MakeObject("elsewhere")->transform());
  Ref<Pickup> other = Get(0, {});
  // A kind 0 pickup is given a marker by hand, so its release shows that the kind decides, and not
  // merely the presence of a marker.
  other->item_marker = marker;
  pools->ReleasePickup(other);
  EXPECT_TRUE(hud->minimap->pool.empty());
  Ref<Pickup> beacon = Get(9, {});
  ASSERT_TRUE(beacon->item_marker) << "an item on the ground shows on the minimap";
  // The marker added by hand and the one the kind 9 pickup received when it was spawned.
  EXPECT_EQ(hud->minimap->active.size(), 2u);
  pools->ReleasePickup(beacon);
  EXPECT_EQ(hud->minimap->pool.size(), 1u);
  EXPECT_EQ(hud->minimap->active, std::vector<MinimapTarget>{marker}) << "only the item's own marker went";
  EXPECT_FALSE(beacon->item_marker);
}

// Follows one orb through three lives, since the pool hands the same instance out again. Damage
// therefore adds up on the enemies from one part to the next, and the expected health has to
// account for earlier hits.
TEST_F(PoolManagerTest, ASeekerWaitsRisesHomesOnTheNearestRingHitsOnceAndHoversWithNoEnemyInReach) {
  // Enemy bodies as the orb's search sees them: colliders on the enemy layer.
  const auto body = [&](Vector3 at) {
    Ref<Enemy> e = MakeEnemy(at);
    e->game_object()->set_layer(engine::LayerMask::NameToLayer(EnemyManager::kEnemyLayer));
    e->game_object()->AddComponent<engine::SphereCollider>();
    e->main_hitbox = e->game_object()->GetComponent<EnemyHitbox>();
    return e;
  };
  // From the spawn point at the origin, 25 units lies within the first search ring of 30, and 45
  // only within a wider one.
  Ref<Enemy> near = body({25, 0, 0});
  Ref<Enemy> far = body({45, 0, 0});
  Ref<SeekerOrb> s = pools->SpawnSeeker({0, 2.5f, 0});
  ASSERT_TRUE(s);
  // Spawning reloads both timers in full, so a reused orb waits and rises again.
  EXPECT_FLOAT_EQ(s->delay_timer, s->delay);
  EXPECT_FLOAT_EQ(s->rise_timer, s->rise_duration);
  Step();
  EXPECT_FLOAT_EQ(s->transform()->position().y, 2.5f) << "still";
  ASSERT_TRUE(StepUntil(240, [&] { return !s->game_object()->active_self(); }));
  EXPECT_FLOAT_EQ(near->health, 100.0f - s->damage) << "the ring of 30 holds only the near enemy";
  EXPECT_FLOAT_EQ(far->health, 100.0f);
  EXPECT_TRUE(pools->active_seekers.empty());

  // Turned while it lies in the pool, so the identity rotation checked below can only come from
  // the respawn.
  s->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  Ref<SeekerOrb> again = pools->SpawnSeeker({0, 2.5f, 0});
  EXPECT_EQ(again, s);
  EXPECT_EQ(again->transform()->rotation(), Quaternion::identity());
  // Its target dies on the way: it searches again from where it is.
  ASSERT_TRUE(StepUntil(60, [&] { return bool(again->target); }));
  Ref<Enemy> first = again->target;
  // The target is taken out both ways, by its flag and by its object, while the orb is already on
  // its way to it.
  first->is_alive = false;
  first->game_object()->SetActive(false);
  // Written for either choice of first target, so the checks do not depend on where the orb was
  // when it searched.
  Ref<Enemy> other = first == near ? far : near;
  ASSERT_TRUE(StepUntil(240, [&] { return !again->game_object()->active_self(); }));
  // If the second victim is the near enemy, it carries two hits, one from the first life and this
  // one; the far enemy would carry one.
  EXPECT_FLOAT_EQ(other->health, (other == near ? 100.0f - s->damage : 100.0f) - s->damage);
  EXPECT_FLOAT_EQ(first->health, first == near ? 100.0f - s->damage : 100.0f) << "the dead target is left alone";

  // No enemy within 70 units: it hovers after its rise, searching every frame.
  other->game_object()->SetActive(false);
  Ref<SeekerOrb> lone = pools->SpawnSeeker({0, 2.5f, 0});
  // Long enough for the wait and the rise to end, so the height sampled next is the hovering
  // height.
  Step(120);
  EXPECT_TRUE(lone->game_object()->active_self());
  const float hover = lone->transform()->position().y;
  Step(30);
  EXPECT_FLOAT_EQ(lone->transform()->position().y, hover);
  // Appears while the orb hovers; being hit shows that the search goes on after finding nothing.
  Ref<Enemy> comer = body({0, 0, 10});
  ASSERT_TRUE(StepUntil(120, [&] { return !lone->game_object()->active_self(); }));
  EXPECT_FLOAT_EQ(comer->health, 100.0f - s->damage);
}

TEST_F(PoolManagerTest, ImpactsArePlacedOnParticleCollisionsAndReturnAfterTenSecondsOfGameTime) {
  auto impact_prefab = Dormant("impact");
  impact_prefab->AddComponent<ParticleImpact>();
  auto emitter_go = MakeObject("sparks");
  auto system = emitter_go->AddComponent<engine::ParticleSystem>();
  auto emitter = emitter_go->AddComponent<ParticleImpactEmitter>();
  emitter->impact_prefab = impact_prefab;
  auto game_manager_go = MakeObject("gm");
  // The object stays inactive, so the manager can be found through GameState without running a
  // frame of its own.
  game_manager_go->SetActive(false);
  GameState::game_manager = game_manager_go->AddComponent<GameManager>();
  auto wall = MakeObject("wall");
  Step();
  engine::ParticleCollisionEvent e{};
  e.intersection = {4, 5, 6};
  // Two identical events in one message must give two impacts: each event is placed, with no
  // merging of equal points.
  engine::testing::RaiseParticleCollision(system, wall, {e, e});
  ASSERT_EQ(pools->active_impacts.size(), 2u);
  Ref<ParticleImpact> first = pools->active_impacts[0];
  EXPECT_EQ(first->transform()->position(), (Vector3{4, 5, 6}));
  EXPECT_TRUE(first->game_object()->active_self());

  // Ageing follows scaled time, so sixty paused frames add nothing.
  engine::Time::set_time_scale(0);
  Step(60);
  EXPECT_FLOAT_EQ(first->age, 0.0f);
  engine::Time::set_time_scale(1);
  // 599 frames are 9.98 s, just short of the ten seconds, and two more make 10.02 s. Stepping past
  // frame 600 keeps the check clear of rounding in the summed frame times.
  Step(599, 1.0f / 60.0f);
  EXPECT_EQ(pools->active_impacts.size(), 2u);
  Step(2, 1.0f / 60.0f);
  EXPECT_TRUE(pools->active_impacts.empty());
  EXPECT_EQ(pools->free_impacts.size(), 2u);
  EXPECT_FALSE(first->game_object()->active_self());
  Ref<ParticleImpact> reused = pools->TakeImpact(impact_prefab);
  EXPECT_EQ(pools->free_impacts.size(), 1u);
  EXPECT_FALSE(reused->game_object()->active_self()) << "handed out hidden; the caller places it";
  // This reference lives in GameState and would outlast the test, so it is cleared here.
  GameState::game_manager = {};
}

}  // namespace
}  // namespace game
