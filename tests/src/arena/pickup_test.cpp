// Pickups on the default arena: what a granted or expired pickup leaves behind, the timed despawns
// by kind, and the kinds gem merges become.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/arena/pickup.h"
#include "src/arena/pool_manager.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

TEST(PickupKinds, MergesBecomeTheNextLargerGemOnTheFirstLoopAndTheLargestLater) {
  struct Case {
    int kind, loops, merged;
  };
  // With loops at 0, kind 0 becomes 3 and 3 becomes 6; with loops at 1, kind 0 goes straight to 6.
  // Kinds 6 and 7 give 0, as does kind 3 at loops 2.
  for (const Case c : {Case{0, 0, 3}, Case{3, 0, 6}, Case{6, 0, 0}, Case{7, 0, 0}, Case{0, 1, 6}, Case{3, 2, 0}}) {
    EXPECT_EQ(Pickup::MergedKind(c.kind, c.loops), c.merged) << "kind " << c.kind << ", loops " << c.loops;
  }
  EXPECT_TRUE(Pickup::IsExperienceKind(7));
  EXPECT_FALSE(Pickup::IsExperienceKind(1));
}

class PickupTest : public testing::ArenaTest {
 protected:
  // Finds the pool by its kind, not by its index. The kind must have a pool, since the result of
  // the search is dereferenced directly. The reference leads into the manager's own list, so sizes
  // read through it are current.
  FPoolPickup& Pool(int kind) {
    auto& pools = GameState::pool_manager->pickup_pools;
    return *std::find_if(pools.begin(), pools.end(), [kind](const FPoolPickup& p) { return p.kind == kind; });
  }
  // Looks for the pickup in the manager's active list; whether its game object is active is a
  // separate matter, which the tests check on its own.
  bool Live(const Ref<Pickup>& p) const {
    const auto& live = GameState::pool_manager->active_pickups;
    return std::find(live.begin(), live.end(), p) != live.end();
  }
};

TEST_F(PickupTest, AGrantedPickupGoesBackToItsPoolAndLeavesTheLiveList) {
  ASSERT_TRUE(LoadArena("stage_00"));
  PoolManager& pools = *GameState::pool_manager;
  // Counted before the pickup is taken, so the count must drop by one on GetPooled and return to
  // this value after the grant.
  const std::size_t free_before = Pool(10).free_pickups.size();
  Ref<Pickup> shield = pools.GetPooled(10, {15, 0.5f, 15}, engine::Quaternion::identity());
  ASSERT_TRUE(shield);
  EXPECT_TRUE(Live(shield));
  EXPECT_EQ(Pool(10).free_pickups.size(), free_before - 1);
  shield->GrantStoredReward();
  EXPECT_FALSE(Live(shield)) << "a granted pickup no longer counts towards the crowd thresholds";
  EXPECT_EQ(Pool(10).free_pickups.size(), free_before);
  EXPECT_FALSE(shield->game_object()->active_self());
  // One that is not pooled is only taken out of the world.
  Ref<Pickup> loose = pools.GetPooled(13, {-15, 0.5f, 15}, engine::Quaternion::identity());
  ASSERT_TRUE(loose);
  loose->pooled = false;
  // Counted after the pickup has left the pool, unlike the count for the shield. An unchanged size
  // therefore means that it was not put back.
  const std::size_t bonus_free = Pool(13).free_pickups.size();
  loose->GrantStoredReward();
  EXPECT_FALSE(Live(loose));
  EXPECT_FALSE(loose->game_object()->active_self());
  EXPECT_EQ(Pool(13).free_pickups.size(), bonus_free);
}

TEST_F(PickupTest, TimedKindsDespawnAfterTheirLifetimeAndOthersStay) {
  ASSERT_TRUE(LoadArena("stage_00"));
  spawner->waves.clear();  // no enemies to disturb the clock
  PoolManager& pools = *GameState::pool_manager;
  struct Case {
    int kind;
    float lifetime;
  };
  const Case cases[] = {{10, Pickup::kShieldLifetime}, {13, Pickup::kBonusLifetime}, {9, Pickup::kItemLifetime}};
  std::vector<Ref<Pickup>> placed;
  // The pickups stand 5 apart, at z -20, -15 and -10, and all of them age at the same time.
  for (const Case& c : cases) {
    // Far from the player: nothing pulls them.
    placed.push_back(pools.GetPooled(c.kind, {20, 0.5f, -20.0f + 5.0f * static_cast<float>(placed.size())},
                                     engine::Quaternion::identity()));
    ASSERT_TRUE(placed.back());
  }
  Ref<Pickup> gold = pools.GetPooled(1, {-20, 0.5f, -20}, engine::Quaternion::identity());
  ASSERT_TRUE(gold);
  // The waits run one after another, but the order of the lifetimes does not matter. A pickup that
  // left during an earlier wait already meets its condition, and its age still reads the moment it
  // despawned because it stops counting then.
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Ref<Pickup>& p = placed[i];
    // The limit is the lifetime at 60 frames a second plus 120 frames, or two seconds, of slack.
    ASSERT_TRUE(StepUntil(static_cast<int>(cases[i].lifetime * 60) + 120, [&] { return !Live(p); }))
        << "kind " << cases[i].kind;
    EXPECT_NEAR(p->age, cases[i].lifetime, 0.1f) << "kind " << cases[i].kind;
    EXPECT_FALSE(p->game_object()->active_self());
  }
  // By now the gold has lain there through all the waits, so it has outlasted the longest of the
  // timed kinds.
  EXPECT_TRUE(Live(gold)) << "gold has no lifetime";
}

}  // namespace
}  // namespace game
