// The companion in a default arena: thrown once an enemy is in view, it comes out where its capsule
// lands, runs to the nearest enemy and bites it for the weapon's damage, and goes back after its
// level's duration, the weapon waiting one cooldown before the next throw.
#include <gtest/gtest.h>

#include "src/enemies/enemy.h"
#include "src/weapon_kinds/companion_weapon.h"
#include "tests/src/weapon_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

class CompanionWeaponTest : public testing::KindArenaTest {};

TEST_F(CompanionWeaponTest, TheCompanionBitesTheNearestEnemyForTheWeaponsDamageAndGoesBackInTime) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<CompanionWeapon> weapon = HoldAs<CompanionWeapon>(0);
  ASSERT_TRUE(weapon) << "the content's weapon 21 plays the companion kind";
  ASSERT_TRUE(weapon->initialised);
  Step(60 * 4);
  EXPECT_FALSE(weapon->thrown) << "no enemy in view: nothing is thrown";

  const Ref<Enemy> enemy = EnemyAt(10.0f);
  ASSERT_TRUE(enemy);
  bool out = false;
  for (int f = 0; f < 60 * 8 && enemy->health >= kToughEnemy; ++f) {
    KeepPlaying();
    Step();
    out = out || weapon->companion_active;
  }
  EXPECT_TRUE(out) << "the companion came out";
  ASSERT_LT(enemy->health, kToughEnemy) << "the companion bit the enemy";
  EXPECT_NEAR(kToughEnemy - enemy->health, weapon->damage_total, 0.01f * weapon->damage_total);
  EXPECT_TRUE(weapon->target == enemy);

  // It goes back once its level's duration is over; the next throw waits a cooldown.
  const float duration = weapon->CompanionDuration();
  ASSERT_GT(duration, 0.0f);
  ASSERT_TRUE(StepUntil(static_cast<int>(60 * (duration + 1)), [&] {
    KeepPlaying();
    return !weapon->companion_active;
  }));
  EXPECT_FALSE(weapon->companion_transform->game_object()->active_self());
  EXPECT_FALSE(weapon->thrown);
  EXPECT_GT(weapon->reload_timer, 0.5f * weapon->GetCooldown());
  const float bitten = enemy->health;
  Step(20);
  EXPECT_EQ(enemy->health, bitten) << "no bites while it is away";
}

}  // namespace
}  // namespace game
