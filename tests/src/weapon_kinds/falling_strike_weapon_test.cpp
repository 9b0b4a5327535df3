// The falling strike in a default arena: it lands on a live enemy (on the player without one) and
// damages what stands there; at the highest level each landing that struck brings the next strike
// at once at 0.3 times the damage.
#include <gtest/gtest.h>

#include <vector>

#include "src/enemies/enemy.h"
#include "src/run/character_stats.h"
#include "src/weapon_kinds/falling_strike_weapon.h"
#include "tests/src/weapon_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

class FallingStrikeWeaponTest : public testing::KindArenaTest {
 protected:
  void TearDown() override {
    CharacterStats::active = {};
    KindArenaTest::TearDown();
  }
};

TEST_F(FallingStrikeWeaponTest, WithoutEnemiesItFallsOnThePlayer) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<FallingStrikeWeapon> weapon = HoldAs<FallingStrikeWeapon>(0);
  ASSERT_TRUE(weapon) << "the content's weapon 46 plays the falling strike";
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return weapon->strike->falling; }));
  EXPECT_NEAR(engine::Vector3::Distance(weapon->strike->target, player->transform()->position()), 0.0f, 0.01f);
}

TEST_F(FallingStrikeWeaponTest, AtTheHighestLevelEachStrikingLandingBringsAWeakerStrikeAtOnce) {
  ASSERT_TRUE(LoadQuietArena());
  CharacterStats::active.crit_chance_bonus = -1;  // the strikes' damages are compared
  const Ref<FallingStrikeWeapon> weapon = HoldAs<FallingStrikeWeapon>(4);
  ASSERT_TRUE(weapon);
  const Ref<Enemy> enemy = EnemyAt(6.0f);
  ASSERT_TRUE(enemy);
  Step(30);  // it lands where it was placed
  const engine::Vector3 spot = enemy->transform()->position();
  std::vector<float> landings;
  float last = enemy->health;
  bool was_falling = false;
  for (int f = 0; f < 60 * 14 && landings.size() < 3; ++f) {
    KeepPlaying();
    enemy->transform()->set_position(spot);
    Step();
    const bool falling = weapon->strike->falling;
    if (was_falling && !falling) {
      landings.push_back(last - enemy->health);
      EXPECT_LE(weapon->reload_timer, 0.0f) << "a landing that struck brings the next strike at once";
    }
    was_falling = falling;
    last = enemy->health;
  }
  ASSERT_EQ(landings.size(), 3u);
  ASSERT_GT(landings[0], 0.0f);
  EXPECT_NEAR(landings[1], 0.3f * landings[0], 0.02f * landings[0]);
  EXPECT_NEAR(landings[2], 0.09f * landings[0], 0.02f * landings[0]);
  EXPECT_NEAR(KindArenaTest::kToughEnemy - enemy->health, weapon->damage_total, 0.01f * weapon->damage_total);
}

}  // namespace
}  // namespace game
