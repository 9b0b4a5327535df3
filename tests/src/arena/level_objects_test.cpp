// The level objects' own rules on small fixtures: the drop zone's sizes, the hover prop's rise, the
// bounce mover's course, the tokens' flags and the walker.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_build.h"
#include "src/arena/collectible_token.h"
#include "src/arena/drop_scatter.h"
#include "src/arena/hover_prop.h"
#include "src/arena/nav_walker.h"
#include "src/arena/triggered_bounce_mover.h"
#include "tests/src/arena/pool_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

// Checks single level components on small scenes built by hand on the pool fixture. Tests set the
// components' public fields directly, then call a method or step frames and compare the resulting
// state. The drop tests read their results back from the shared list of active pickups, and the
// token tests work on the collectible flags in GameState::settings. Both outlive a single case, so
// the table-driven tests reset them before each one.
class DropScatterTest : public testing::PoolTest {
 protected:
  // A zone 10 wide and 10 deep at the origin, facing +z; its front face is at z = 5.
  Ref<DropScatter> Zone(int max_amount) {
    auto go = MakeObject("zone");
    // The scale gives the zone its size: 10 along z reaches from -5 at the back to 5 at the front.
    go->transform()->set_local_scale({10, 1, 10});
    Ref<DropScatter> zone = go->AddComponent<DropScatter>();
    zone->max_amount = max_amount;
    Step();
    return zone;
  }
  std::vector<int> Dropped() const {
    std::vector<int> out;
    // Pickups of other kinds and null entries are left out, so only this pool's values are
    // returned, in list order.
    for (const auto& p : pools->active_pickups)
      if (p && p->pickup_kind == DropScatter::kDropPool) out.push_back(p->value);
    return out;
  }
};

TEST_F(DropScatterTest, DeepKillsGiveLargerPickupsWhileTheZonesValueLasts) {
  struct Case {
    const char* name;
    Vector3 at;
    int left;                  // value left in the zone
    std::vector<int> allowed;  // sizes of the first and the possible second drop
    int first;                 // the pickup that always comes (0: none)
  };
  // Depth picks the wished size and the value left limits it. With 3 left, neither 10 nor 5 fits,
  // so the front face's 10 becomes 1.
  const Case cases[] = {
      {"centre: depth 0.6", {0, 0, 0}, 100, {5}, 5},
      {"front face: depth above 0.7", {0, 0, 4.5f}, 100, {10}, 10},
      {"three left: the deep kill's 10 shrinks to 1", {0, 0, 4.5f}, 3, {1}, 1},
      {"outside: only the bonus chance", {0, 0, 20}, 100, {1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's drops, which Dropped() would count again. The loop runs over a
    // copy, so a release that shortens the active list cannot disturb it.
    for (auto& p : std::vector(pools->active_pickups)) pools->ReleasePickup(p);
    // A new zone per case, because fitting an amount removes sizes for good: the three-left case
    // would pass its shortened list on.
    Ref<DropScatter> zone = Zone(100);
    zone->dropped = 100 - c.left;
    // Depth grows from back to front with 0.1 added: z = 0 gives 5 / 10 + 0.1 = 0.6, z = 4.5 gives
    // 1.05, and a point outside gives 0.
    EXPECT_NEAR(zone->DepthOf(c.at), c.at.z == 20 ? 0.0f : (c.at.z + 5) / 10 + 0.1f, 1e-4f);
    zone->Drop(c.at);
    const std::vector<int> drops = Dropped();
    int total = 0;
    for (int v : drops) {
      EXPECT_EQ(v, c.allowed[0]);
      total += v;
    }
    EXPECT_EQ(zone->dropped, 100 - c.left + total) << "only placed pickups count";
    // Only the first drop is certain. The bonus is random, so outside the zone both an empty list
    // and a single 1 pass.
    if (c.first > 0) {
      EXPECT_GE(drops.size(), 1u);
    }
    EXPECT_LE(zone->dropped, 100);
  }
}

TEST_F(DropScatterTest, FitAmountRemovesTheSizesThatNoLongerFitForGood) {
  Ref<DropScatter> zone = Zone(10);
  // 7 of 10 leaves 3, so asking for 10 passes over 10 and 5, strikes both from the list and
  // settles on 1.
  zone->dropped = 7;
  EXPECT_EQ(zone->FitAmount(10), 1);
  EXPECT_EQ(zone->amounts, std::vector<int>{1});
  zone->dropped = 0;
  // 5 was struck from the list above, yet it is returned: a wish that fits the remaining value is
  // not looked up there.
  EXPECT_EQ(zone->FitAmount(5), 5) << "asked sizes that fit come back as asked";
  zone->dropped = 10;
  // The result alone does not tell whether the amount fits, so a caller must compare it with the
  // value left, or an exhausted zone would go on dropping.
  EXPECT_EQ(zone->FitAmount(5), 5) << "no size fits: the wish comes back unchanged";
  zone->Drop({0, 0, 0});
  EXPECT_EQ(zone->dropped, 10) << "an exhausted zone drops nothing";
  EXPECT_TRUE(Dropped().empty());
}

TEST_F(DropScatterTest, AFullPoolCostsTheZoneNothing) {
  Ref<DropScatter> zone = Zone(100);
  pools->pickup_pools.clear();  // no pool serves the drop
  zone->Drop({0, 0, 4.5f});
  // The zone's value is charged only once a pickup has been placed, so a failed drop leaves it for
  // later kills.
  EXPECT_EQ(zone->dropped, 0);
}

class LevelPropsTest : public testing::PoolTest {};

TEST_F(LevelPropsTest, AHoverPropRisesToBelowThePlayersEyesThenSpinsAndBobs) {
  player->camera_transform = MakeObject("eyes")->transform();
  player->camera_transform->set_position({0, 12, 0});
  auto go = MakeObject("prop");
  go->transform()->set_position({3, 0, 4});
  Ref<HoverProp> prop = go->AddComponent<HoverProp>();
  prop->spinner = MakeObject("spinner", go->transform());
  // Begun while the prop is still inactive: the rise stays pending through the idle frames and
  // starts when active is set.
  prop->BeginRise();
  Step(5);
  EXPECT_FLOAT_EQ(go->transform()->position().y, 0.0f) << "an idle prop does not rise";
  prop->active = true;
  const auto spin = prop->spinner->transform()->rotation();
  Step();
  EXPECT_GT(go->transform()->position().y, 0.0f);
  EXPECT_EQ(prop->spinner->transform()->rotation(), spin) << "no spin while it rises";
  ASSERT_TRUE(StepUntil(600, [&] { return !prop->rising; }));
  // The eyes are at 12 and the prop stops two units below them, within its own arrival distance.
  EXPECT_NEAR(go->transform()->position().y, 10.0f, prop->arrive_distance);
  EXPECT_FLOAT_EQ(go->transform()->position().x, 3.0f) << "only the height changes";
  Step(10);
  EXPECT_NE(prop->spinner->transform()->rotation(), spin);

  // A rise that starts at its target arrives at once instead of dividing by zero.
  go->transform()->set_position(prop->target);
  prop->BeginRise();
  Step();
  EXPECT_FALSE(prop->rising);
  EXPECT_EQ(go->transform()->position(), prop->target);
}

TEST_F(LevelPropsTest, TheBounceMoverWaitsForItsTriggerAndFollowsAMovingEndForFiveSeconds) {
  auto from = MakeObject("from")->transform();
  auto to = MakeObject("to")->transform();
  to->set_position({0, 0, 10});
  auto moved = MakeObject("moved")->transform();
  Ref<TriggeredBounceMover> mover = MakeWith<TriggeredBounceMover>("mover");
  mover->from_point = from;
  mover->to_point = to;
  mover->moved = moved;
  mover->hide_on_trigger = MakeObject("sign")->transform();
  Step(30);
  EXPECT_EQ(mover->state, TriggeredBounceMover::kWaiting);
  EXPECT_EQ(moved->position(), Vector3::zero());
  mover->Trigger();
  Step();
  EXPECT_EQ(mover->state, TriggeredBounceMover::kMoving);
  EXPECT_FALSE(mover->hide_on_trigger->game_object()->active_self());
  // Two seconds into the five-second course the end point is moved, so the mover has to bend
  // towards the new place in mid-course.
  Step(60 * 2);
  to->set_position({10, 0, 10});
  // Four more seconds make six in all, enough for the course to finish.
  ASSERT_TRUE(StepUntil(60 * 4, [&] { return mover->state == TriggeredBounceMover::kFinished; }));
  EXPECT_NEAR(mover->t, 1.0f, 1e-6f);
  EXPECT_EQ(moved->position(), (Vector3{10, 0, 10})) << "the moved end is read every frame";
  // The stored end keeps its value from the start and is not where the course ends once to_point
  // has moved.
  EXPECT_EQ(mover->end_position, (Vector3{0, 0, 10})) << "taken at start";
}

TEST_F(LevelPropsTest, TheWalkerHandsDestinationsOnOnlyInModesTwoAndThree) {
  auto floor = MakeObject("floor");
  // A box 1 high centred at -0.5 has its top at y = 0, the height of the walkers and their
  // destination.
  floor->transform()->set_position({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->set_size({40, 1, 40});
  engine::navigation_detail::SetNavigationStatic(floor, true, 0);
  ASSERT_TRUE(engine::navigation_detail::BuildSceneNavMesh("walkers", {}));
  // Modes 1 and 4 are the neighbours on either side of the two that pass destinations on.
  for (int mode : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(mode);
    auto go = MakeObject("walker");
    Ref<engine::NavMeshAgent> agent = go->AddComponent<engine::NavMeshAgent>();
    Ref<NavWalker> walker = go->AddComponent<NavWalker>();
    walker->mode = mode;
    Step();
    // The test never assigns the agent: the walker has to have found it on its own object by the
    // end of the first frame.
    ASSERT_EQ(walker->agent, agent);
    walker->SetTarget({5, 0, 5});
    // Compares both ways, so in the other modes the agent must not have received the destination.
    EXPECT_EQ(agent->destination() == Vector3(5, 0, 5), mode == 2 || mode == 3);
  }
}

class CollectibleTokenTest : public testing::PoolTest {
 protected:
  Ref<CollectibleToken> Token(int index, bool reset) {
    auto go = MakeObject("token");
    // Kept inactive while the fields are filled, so that the token's startup sees its final index
    // and reset rule, not the defaults.
    go->SetActive(false);
    Ref<CollectibleToken> t = go->AddComponent<CollectibleToken>();
    t->token_object = MakeObject("look", go->transform());
    t->active = true;
    t->index = index;
    t->reset_unless_complete = reset;
    go->SetActive(true);
    Step();
    return t;
  }
};

TEST_F(CollectibleTokenTest, ForgettingTokensComeBackUntilTheWholeSetIsCollected) {
  auto& flags = GameState::settings.collectible_flags;
  struct Case {
    int set;      // flags set before the scene starts, from 0
    int length;   // the stored array's length
    bool shown;   // the forgetting token 3 after the start
  };
  // With 15 of 16 set, the token clears its own flag and shows. With all 16 set it stays hidden,
  // and the four unset flags of the 20-long array change nothing.
  for (const Case c : {Case{15, 16, true}, Case{16, 16, false}, Case{16, 20, false}}) {
    SCOPED_TRACE(c.set);
    flags.assign(static_cast<std::size_t>(c.length), false);
    for (int i = 0; i < c.set; ++i) flags[static_cast<std::size_t>(i)] = true;
    Ref<CollectibleToken> t = Token(3, true);
    EXPECT_EQ(t->token_object->active_self(), c.shown);
    EXPECT_EQ(flags[3], !c.shown);
    EXPECT_EQ(CollectibleToken::AllCollected(), !c.shown) << "flags beyond the set's tokens do not count";
  }
}

TEST_F(CollectibleTokenTest, InactiveOrOutOfRangeTokensNeitherHideNorCollect) {
  auto& flags = GameState::settings.collectible_flags;
  // All flags are set, so the reset rule has no reason to clear any while index 40 lies far past
  // the end.
  flags.assign(16, true);
  Ref<CollectibleToken> beyond = Token(40, true);
  beyond->Collect();
  EXPECT_EQ(flags.size(), 16u) << "no flag written out of range";
  flags.assign(16, false);
  Ref<CollectibleToken> idle = Token(2, false);
  // Switched off only after the start, so it is Collect itself that has to respect the inactive
  // state.
  idle->active = false;
  idle->Collect();
  EXPECT_FALSE(flags[2]);
  EXPECT_TRUE(idle->token_object->active_self());
}

}  // namespace
}  // namespace game
