// The random-mode weapon in a default arena: each drawn mode's records are in force (once) while
// it lasts and gone when the next is drawn, their size follows the weapon's level, mode 4 lights
// the HUD's lamp at the highest level only, mode 0 fires one shot a second, and taking the weapon
// off leaves no record behind.
#include <gtest/gtest.h>

#include <set>

#include "src/enemies/enemy.h"
#include "src/hud/game_hud.h"
#include "src/hud/state_lamp.h"
#include "src/run/run_modifiers.h"
#include "src/weapon_kinds/random_mode_weapon.h"
#include "src/weapons/owned_item.h"
#include "tests/src/weapon_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

class RandomModeWeaponTest : public testing::KindArenaTest {
 protected:
  static float InForce(const ModifierRecord& r) { return RunModifiers::FindModifierRecord(r).flat_value; }
  // Every mode's records at the level: in force exactly for the current mode.
  static void ExpectOnlyModeInForce(WeaponMode current, int level) {
    for (int m = 0; m < RandomModeWeapon::kModeCount; ++m) {
      for (const ModifierRecord& r : RandomModeWeapon::ModeRecords(static_cast<WeaponMode>(m), level)) {
        if (r.stat_key == 0) continue;
        EXPECT_FLOAT_EQ(InForce(r), static_cast<int>(current) == m ? r.flat_value : 0.0f)
            << "mode " << m << " key " << r.stat_key << " while mode " << static_cast<int>(current) << " runs";
      }
    }
  }
};

TEST_F(RandomModeWeaponTest, EachDrawnModesRecordsAreInForceWhileItLasts) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<RandomModeWeapon> weapon = HoldAs<RandomModeWeapon>(4);
  ASSERT_TRUE(weapon) << "the content's weapon 41 plays the random-mode kind";
  ASSERT_EQ(weapon->mode, WeaponMode::Shooting);
  const StateLamp& lamp = *player->hud->weaponStateLamp;
  std::set<int> seen;
  for (int period = 0; period < 24 && seen.size() < RandomModeWeapon::kModeCount; ++period) {
    Step(static_cast<int>(weapon->mode_period * 60.0f) + 1);
    KeepPlaying();
    seen.insert(static_cast<int>(weapon->mode));
    ExpectOnlyModeInForce(weapon->mode, 4);
    for (int m = 0; m < RandomModeWeapon::kModeCount; ++m)
      EXPECT_EQ(weapon->mode_visuals[static_cast<size_t>(m)]->active_self(), m == static_cast<int>(weapon->mode));
    EXPECT_EQ(lamp.onPartA && lamp.onPartA->enabled(), weapon->mode == WeaponMode::Mode4) << "the lamp shows mode 4";
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(RandomModeWeapon::kModeCount)) << "every mode came";

  // A level change re-sizes the running mode's records; taking the weapon off removes them.
  OwnedItem::SetLevel(*weapon, 2, true);
  ExpectOnlyModeInForce(weapon->mode, 2);
  ASSERT_TRUE(player->RemoveWeapon(weapon->group, weapon->slot, true, true, false));
  ExpectOnlyModeInForce(WeaponMode::Shooting, 2);
  ExpectOnlyModeInForce(WeaponMode::Shooting, 4);
}

TEST_F(RandomModeWeaponTest, ModeZeroStrikesTheEnemyInViewOnceASecond) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<RandomModeWeapon> weapon = HoldAs<RandomModeWeapon>(0);
  ASSERT_TRUE(weapon);
  const Ref<Enemy> enemy = EnemyAt(8.0f);
  ASSERT_TRUE(enemy);
  Step(30);  // it lands where it was placed
  const engine::Vector3 spot = enemy->transform()->position();
  int strikes = 0;
  float last = enemy->health;
  for (int f = 0; f < 60 * 5 + 30; ++f) {  // within the first mode period: shooting
    KeepPlaying();
    enemy->transform()->set_position(spot);
    AimAt(*enemy);
    Step();
    if (enemy->health < last) ++strikes;
    last = enemy->health;
  }
  ASSERT_EQ(weapon->mode, WeaponMode::Shooting);
  EXPECT_EQ(strikes, 5) << "one shot a second";
  EXPECT_NEAR(KindArenaTest::kToughEnemy - enemy->health, weapon->damage_total, 0.01f * weapon->damage_total);
}

}  // namespace
}  // namespace game
