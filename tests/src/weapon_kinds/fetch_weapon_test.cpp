// The fetch weapon in a default arena: nothing is thrown while no enemy is in view; a throw lands
// and its runner strikes each enemy it touches once per throw for the weapon's damage (variant B's
// runner walks to the object on the mesh); at the highest level walking over the landed object
// heals once.
#include <gtest/gtest.h>

#include "src/enemies/enemy.h"
#include "src/weapon_kinds/fetch_weapon.h"
#include "src/weapons/hit_once_tracker.h"
#include "tests/src/weapon_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

class FetchWeaponTest : public testing::KindArenaTest {
 protected:
};

TEST_F(FetchWeaponTest, InVariantBTheRunnerWalksToTheObjectStrikingEachEnemyOncePerThrow) {
  ASSERT_TRUE(LoadQuietArena());
  GameState::stats.game_variant = 1;
  ASSERT_TRUE(GameState::IsVariantB());
  const Ref<FetchWeapon> weapon = HoldAs<FetchWeapon>(0);
  ASSERT_TRUE(weapon) << "the content's weapon 23 plays the fetch kind";
  ASSERT_TRUE(weapon->ready && weapon->runner_agent);
  Step(60 * 3);
  EXPECT_FALSE(weapon->thrown) << "no enemy in view: nothing is thrown";

  // An enemy half way to where the object lands, in the runner's path.
  const Ref<Enemy> enemy = EnemyAt(5.0f);
  ASSERT_TRUE(enemy);
  Step(30);
  const engine::Vector3 spot = enemy->transform()->position();
  int strikes = 0;
  bool homed = false;
  float last = enemy->health;
  for (int f = 0; f < 60 * 6 && !(homed && !weapon->runner_homing); ++f) {
    KeepPlaying();
    enemy->transform()->set_position(spot);
    Step();
    homed = homed || weapon->runner_homing;
    if (enemy->health < last) ++strikes;
    last = enemy->health;
  }
  ASSERT_TRUE(homed) << "the object landed and the runner was sent";
  EXPECT_FALSE(weapon->runner->game_object()->active_self()) << "the runner vanished at the object";
  EXPECT_EQ(strikes, 1) << "the runner's path crossed the enemy: struck once";
  // The cooldown counts from the throw, so with the enemy still in view the next throw follows.
  EXPECT_TRUE(StepUntil(60, [&] { return weapon->thrown; }));
  EXPECT_TRUE(weapon->hit_zone->tracker.hit_ids.empty()) << "a new throw may strike everyone again";
  EXPECT_NEAR(kToughEnemy - enemy->health, weapon->damage_total, 0.01f * weapon->damage_total + 0.01f);
}

TEST_F(FetchWeaponTest, AtTheHighestLevelWalkingOverTheLandedObjectHealsOnce) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<FetchWeapon> weapon = HoldAs<FetchWeapon>(4);
  ASSERT_TRUE(weapon);
  const Ref<Enemy> enemy = EnemyAt(20.0f);
  ASSERT_TRUE(enemy);
  ASSERT_TRUE(StepUntil(60 * 4, [&] {
    KeepPlaying();
    return weapon->landed;
  }));
  player->health = 50;
  auto* throwable = weapon->thrown_transform->game_object()->GetComponent<FetchThrowable>().get();
  ASSERT_NE(throwable, nullptr);
  const Ref<engine::Collider> body = player->GetComponent<engine::Collider>();
  ASSERT_TRUE(body);
  throwable->OnTriggerEnter(body);  // the player walks over it
  throwable->OnTriggerEnter(body);
  EXPECT_FLOAT_EQ(player->health, 50 + FetchThrowable::kHeal) << "once";
}

}  // namespace
}  // namespace game
