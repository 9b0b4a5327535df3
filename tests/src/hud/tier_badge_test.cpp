// The level badge of the default arena: it shows the tier of the player's level when the arena
// opens, gold from 20, silver from 10, bronze below, and chooses again only after a reset.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "src/hud/tier_badge.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

class TierBadgeTest : public testing::ArenaTest {};

TEST_F(TierBadgeTest, TheArenasBadgeShowsTheTierOfThePlayersLevel) {
  ASSERT_TRUE(LoadArena("stage_01"));
  const auto badges = engine::Object::FindObjectsOfType<TierBadge>();
  ASSERT_EQ(badges.size(), 1u);
  TierBadge& badge = *badges[0];
  ASSERT_EQ(badge.source, engine::Ref<Player>(player));
  struct Case {
    int level;
    int shown;
  };
  for (const Case c : {Case{9, 2}, Case{10, 1}, Case{19, 1}, Case{20, 0}}) {
    SCOPED_TRACE(c.level);
    player->level = c.level;
    badge.Reset();
    Step();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(badge.transform()->GetChild(i)->game_object()->active_self(), i == c.shown) << i;
    player->level = c.level < 10 ? 20 : 1;
    Step();
    EXPECT_TRUE(badge.transform()->GetChild(c.shown)->game_object()->active_self()) << "kept until reset";
  }
}

}  // namespace
}  // namespace game
