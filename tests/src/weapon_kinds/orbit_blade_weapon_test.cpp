// The orbiting blades in a default arena: the blades in use circle the player evenly spaced, an
// amount upgrade adds one up to three, a weapon set up at a high level has its blades at once, and
// an enemy at the ring is struck about once per blade revolution for the weapon's own damage, and
// the melee enemies that walk up to a player are struck where they stop to attack him.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "src/enemies/enemy.h"
#include "src/weapon_kinds/orbit_blade_weapon.h"
#include "tests/src/weapon_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

class OrbitBladeWeaponTest : public testing::KindArenaTest {
 protected:
  static int Shown(const OrbitBladeWeapon& w) {
    int n = 0;
    for (const auto& b : w.blades) n += b && b->game_object()->active_self() ? 1 : 0;
    return n;
  }
  // The angle between two blades around the player, 0..180 degrees.
  static float Apart(const OrbitBladeWeapon& w, int a, int b) {
    const engine::Vector3 c = w.player_body->position();
    engine::Vector3 u = w.blades[static_cast<size_t>(a)]->position() - c;
    engine::Vector3 v = w.blades[static_cast<size_t>(b)]->position() - c;
    u.y = v.y = 0;
    return std::fabs(engine::Vector3::SignedAngle(u, v, engine::Vector3::up()));
  }
};

TEST_F(OrbitBladeWeaponTest, AmountUpgradesAddEvenlySpacedBladesUpToThree) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<OrbitBladeWeapon> weapon = HoldAs<OrbitBladeWeapon>(0);
  ASSERT_TRUE(weapon) << "the content's weapon 18 plays the blade kind";
  Step(2);
  EXPECT_EQ(Shown(*weapon), 1) << "one blade: the others stay hidden";
  const engine::Vector3 ring = weapon->blades[0]->position() - weapon->player_body->position();
  EXPECT_NEAR(std::sqrt(ring.x * ring.x + ring.z * ring.z), weapon->orbit_radius, 0.01f);
  EXPECT_NEAR(ring.y, weapon->orbit_height, 0.01f);

  weapon->ApplyUpgrade(WeaponBase::kMagazineUpgrade);
  Step(2);
  EXPECT_EQ(Shown(*weapon), 2);
  EXPECT_NEAR(Apart(*weapon, 0, 1), 180.0f, 0.5f);
  weapon->ApplyUpgrade(WeaponBase::kMagazineUpgrade);
  Step(2);
  EXPECT_EQ(Shown(*weapon), 3);
  EXPECT_NEAR(Apart(*weapon, 0, 1), 120.0f, 0.5f);
  EXPECT_NEAR(Apart(*weapon, 1, 2), 120.0f, 0.5f);
  weapon->ApplyUpgrade(WeaponBase::kMagazineUpgrade);  // a fourth finds no fourth blade
  Step(2);
  EXPECT_EQ(weapon->blade_count, 3.0f);
  EXPECT_EQ(Shown(*weapon), 3);

  // A weapon handed over at the highest level gets the level's amount upgrades before its blades
  // exist: they are counted once the blades are made.
  const Ref<OrbitBladeWeapon> high = HoldAs<OrbitBladeWeapon>(4);
  ASSERT_TRUE(high);
  Step(2);
  EXPECT_GE(Shown(*high), 2);
  EXPECT_EQ(static_cast<float>(Shown(*high)), high->blade_count);

  ASSERT_TRUE(player->RemoveWeapon(high->group, high->slot, true, true, false));
  EXPECT_EQ(Shown(*high), 0) << "a weapon taken off leaves no blade behind";
}

TEST_F(OrbitBladeWeaponTest, AnEnemyAtTheRingIsStruckAboutOncePerBladeRevolution) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<OrbitBladeWeapon> weapon = HoldAs<OrbitBladeWeapon>(0);
  ASSERT_TRUE(weapon);
  const Ref<Enemy> enemy = EnemyAt(weapon->orbit_radius);
  ASSERT_TRUE(enemy);
  Step(30);  // it lands where it was placed
  const float speed = weapon->GetProjectileValueA();
  ASSERT_GT(speed, 0.0f);
  constexpr int kRevolutions = 4;
  const int frames = static_cast<int>(360.0f * kRevolutions / speed * 60.0f);
  int strikes = 0;
  const engine::Vector3 spot = enemy->transform()->position();
  float last = enemy->health;
  for (int f = 0; f < frames; ++f) {
    KeepPlaying();
    // The enemy is kept where it stands: the test counts the blade's passes, not its walk.
    enemy->transform()->set_position(spot);
    Step();
    if (enemy->health < last) ++strikes;
    last = enemy->health;
  }
  EXPECT_GE(strikes, kRevolutions - 1) << "struck on the blade's passes";
  EXPECT_LE(strikes, kRevolutions + 1) << "not on every frame of contact";
  const float lost = KindArenaTest::kToughEnemy - enemy->health;
  EXPECT_NEAR(lost, weapon->damage_total, 0.01f * lost) << "what the enemy lost is the weapon's own damage";
}

// As a run meets them: the arena's melee enemies walk up to a player who stands still and attack
// from where they stop. The ring crosses where they stand, at the height of their bodies, so each
// of them is struck.
TEST_F(OrbitBladeWeaponTest, TheEnemiesThatWalkUpToThePlayerAreStruckWhereTheyStopToAttack) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<OrbitBladeWeapon> weapon = HoldAs<OrbitBladeWeapon>(0);
  ASSERT_TRUE(weapon);
  std::vector<Ref<Enemy>> walkers;
  for (float side : {-6.0f, 0.0f, 6.0f}) walkers.push_back(EnemyAt(10.0f, side));
  for (const Ref<Enemy>& e : walkers) ASSERT_TRUE(e);
  constexpr int kSeconds = 12;  // two seconds' walk, then about two revolutions of the blade
  for (int f = 0; f < 60 * kSeconds; ++f) {
    KeepPlaying();
    player->health = player->GetMaxHealth();  // he outlives their attacks: the test counts the blades
    Step();
  }
  float lost = 0.0f;
  for (const Ref<Enemy>& e : walkers) {
    EXPECT_LT(e->health, kToughEnemy) << "an enemy attacking from where it stopped was never struck";
    lost += kToughEnemy - e->health;
  }
  EXPECT_NEAR(lost, weapon->damage_total, 0.01f * lost) << "the blades' own meter counts what they dealt";
}

}  // namespace
}  // namespace game
