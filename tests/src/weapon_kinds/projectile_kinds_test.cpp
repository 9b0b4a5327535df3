// Projectile kinds in a default arena, where their own rules show beyond a strike: the split
// shot's four trail shots out of the enemy it struck at the highest level.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/enemies/enemy.h"
#include "src/scene/player_input_state.h"
#include "src/weapon_kinds/split_projectile.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/weapon_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

constexpr int kSplitShotWeapon = 77;  // its pool holds the split shots

class ProjectileKindsTest : public testing::KindArenaTest, public ::testing::WithParamInterface<int> {
 protected:
  // The weapon's trail shots in flight: it fires none of its own, so these are the split shots.
  static int TrailShots(const WeaponBase& weapon) {
    return static_cast<int>(weapon.active_bullets.size() + weapon.queued_bullets.size());
  }
};

TEST_P(ProjectileKindsTest, OnlyAtTheHighestLevelASplitShotSendsFourShotsOutOfTheEnemyItStruck) {
  const int level = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  const Ref<WeaponBase> weapon = Hold(kSplitShotWeapon, level);
  ASSERT_TRUE(weapon);
  const Ref<Enemy> enemy = EnemyAt(8.0f);
  ASSERT_TRUE(enemy);
  int most = 0;
  bool struck = false;
  for (int f = 0; f < 60 * 3 && !(struck && most >= SplitProjectile::kSplitCount); ++f) {
    KeepPlaying();
    AimAt(*enemy);
    player->input->fire_a_held = true;
    player->input->fire_a_pressed = player->input->fire_a_pressed || !weapon->is_firing;
    Step();
    struck = struck || weapon->damage_total > 0.0f;
    if (struck) most = std::max(most, TrailShots(*weapon));
  }
  ASSERT_TRUE(struck) << "its shots strike the enemy in front";
  if (level == 4) {
    EXPECT_GE(most, SplitProjectile::kSplitCount);
  } else {
    EXPECT_EQ(most, 0) << "below the highest level nothing splits";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ProjectileKindsTest, ::testing::Values(0, 4),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

}  // namespace
}  // namespace game
