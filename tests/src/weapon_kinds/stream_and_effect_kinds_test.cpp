// The stream, beam and effect kinds in a default arena, where their own rules show beyond a shot:
// the weapon-form revive answering a deadly hit, the beam's level salvo leaving a beam tower that
// burns an enemy, and the level effect that several effect-shot weapons share.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/arena/timed_entry_list.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/weapon_kinds/beam_marker_projectile.h"
#include "src/weapon_kinds/beam_weapon.h"
#include "tests/src/weapon_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

class StreamAndEffectKindsTest : public testing::KindArenaTest {};

TEST_F(StreamAndEffectKindsTest, TheTopLevelBeamSalvoLeavesABeamTowerThatBurnsTheEnemyBelowIt) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<BeamWeapon> weapon = HoldAs<BeamWeapon>(4);
  ASSERT_TRUE(weapon) << "the content's weapon 51 plays the beam";
  const Ref<Enemy> enemy = EnemyAt(8.0f);
  ASSERT_TRUE(enemy);
  // He only looks at the enemy: the marker the salvo throws strikes it and lands below it.
  const bool towered = StepUntil(60 * 14, [&] {
    KeepPlaying();
    AimAt(*enemy);
    return weapon->damage_total > 0.0f;
  });
  ASSERT_TRUE(towered) << "no beam tower burnt the enemy in 14 s";
  const TimedEntryList* towers = GameState::timed_entry_list.get();
  ASSERT_NE(towers, nullptr);
  ASSERT_EQ(towers->entries.size(), 1u);
  const PlayerTower& tower = towers->entries.front();
  EXPECT_EQ(tower.tower_kind, 0);
  EXPECT_TRUE(tower.tower_weapon == weapon);
  EXPECT_LT(engine::Vector3::Distance(tower.beam_object->transform()->position(), enemy->transform()->position()),
            BeamMarkerProjectile::kTowerRange);
}

}  // namespace
}  // namespace game
