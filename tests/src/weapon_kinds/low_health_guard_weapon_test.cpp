// The low-health guard in a default arena: reaching the highest level at low health shows the
// player's guard at once, the guard's zone hurts the enemy beside him for the weapon's damage, a
// long low-health spell brings one guard only, and healing above the threshold hides it at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/enemies/enemy.h"
#include "src/player/player_attachments.h"
#include "src/weapon_kinds/low_health_guard_weapon.h"
#include "src/weapons/owned_item.h"
#include "src/weapons/trigger_hit_zones.h"
#include "tests/src/weapon_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

class LowHealthGuardWeaponTest : public testing::KindArenaTest {};

TEST_F(LowHealthGuardWeaponTest, TheGuardComesOnceAtLowHealthAndHurtsTheEnemiesBesideThePlayer) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<LowHealthGuardWeapon> weapon = HoldAs<LowHealthGuardWeapon>(3);
  ASSERT_TRUE(weapon) << "the content's weapon 12 plays the guard kind";
  const Ref<engine::GameObject> guard = player->attachments->alt_object;
  ASSERT_TRUE(guard && player->attachments->alt_damage_source);
  const Ref<Enemy> enemy = EnemyAt(1.5f);
  ASSERT_TRUE(enemy);
  Step(30);  // it lands beside him
  const engine::Vector3 spot = enemy->transform()->position();
  const float low = 0.2f * player->GetMaxHealth();
  player->health = low;
  Step(10);
  EXPECT_FALSE(guard->active_self()) << "below the highest level the guard never shows";

  OwnedItem::SetLevel(*weapon, 4, true);  // the level-up while his health is low
  player->health = low;
  Step();
  EXPECT_TRUE(guard->active_self()) << "the first low-health frame shows a guard";
  const float before = enemy->health;
  int shown_frames = 0;
  float zone_rate = 0.0f;
  for (int f = 0; f < 60 * 10; ++f) {
    KeepPlaying();
    enemy->transform()->set_position(spot);
    player->health = low;  // the enemy's blows do not decide the spell
    Step();
    shown_frames += guard->active_self() ? 1 : 0;
    zone_rate = std::max(zone_rate, enemy->continuous_damage_rate);
  }
  EXPECT_LE(shown_frames, static_cast<int>(weapon->guard_duration * 60) + 1) << "one guard for the whole spell";
  EXPECT_FALSE(guard->active_self());
  EXPECT_GT(zone_rate, 0.0f) << "the guard's zone gave the enemy beside him contact damage";
  EXPECT_LT(enemy->health, before);
  EXPECT_NEAR(kToughEnemy - enemy->health, weapon->damage_total, 0.01f * weapon->damage_total + 0.01f)
      << "the guard's damage is the weapon's own";
  EXPECT_EQ(enemy->continuous_damage_rate, 0.0f) << "the hidden guard let go of the enemy";

  // Healed above the threshold, the guard is armed again; the next spell shows it and a heal hides
  // it at once.
  player->health = player->GetMaxHealth();
  Step();
  player->health = low;
  ASSERT_TRUE(StepUntil(60 * 6, [&] {
    KeepPlaying();
    player->health = low;
    return guard->active_self();
  }));
  player->health = player->GetMaxHealth();
  Step();
  EXPECT_FALSE(guard->active_self()) << "healing above the threshold hides the guard at once";
}

}  // namespace
}  // namespace game
