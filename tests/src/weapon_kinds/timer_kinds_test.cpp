// The kinds that act on their own timers: the cone sweep strikes the enemies before the player
// (all around him at the highest level) once one is near, the chain strike's rings find an enemy
// near their centre once per ring and the rest of its count falls on random live enemies, the buff
// roll gives each buff once per cycle, and the burst fires only in its active phases, its top level's
// shell ending within seconds.
#include <gtest/gtest.h>

#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/run/character_stats.h"
#include "src/weapon_kinds/buff_roll_weapon.h"
#include "src/weapon_kinds/burst_weapon.h"
#include "src/weapon_kinds/chain_strike_weapon.h"
#include "src/weapon_kinds/cone_sweep_weapon.h"
#include "src/weapons/owned_item.h"
#include "src/weapons/weapon_projectile.h"
#include "tests/src/weapon_kinds/kind_arena_fixture.h"
#include "tests/src/weapons/combat_fixture.h"

namespace game {
namespace {

using engine::Ref;

class TimerKindsArenaTest : public testing::KindArenaTest {};

struct SweepCase {
  int level;
  bool behind_struck;
};

class ConeSweepTest : public TimerKindsArenaTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(ConeSweepTest, TheSweepStrikesBeforeThePlayerOnceAnEnemyIsNear) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<ConeSweepWeapon> weapon = HoldAs<ConeSweepWeapon>(GetParam().level);
  ASSERT_TRUE(weapon) << "the content's weapon 19 plays the sweep kind";
  const float r = weapon->SweepRadius();
  ASSERT_GT(r, 1.5f);
  Step(150);  // past the fresh start's delay, with no enemy near
  EXPECT_LE(weapon->reload_timer, 0.0f) << "the spent timer waits for an enemy";
  EXPECT_EQ(weapon->damage_total, 0.0f);

  const Ref<Enemy> front = EnemyAt(r - 1.0f);
  const Ref<Enemy> behind = EnemyAt(-(r - 1.0f));
  ASSERT_TRUE(front && behind);
  Step();  // the first frame they stand within the radius
  EXPECT_LT(front->health, kToughEnemy) << "the sweep comes at once";
  EXPECT_GT(weapon->reload_timer, 0.0f) << "then it waits for its cooldown";
  EXPECT_EQ(behind->health < kToughEnemy, GetParam().behind_struck);
  const float lost = 2 * kToughEnemy - front->health - behind->health;
  EXPECT_NEAR(lost, weapon->damage_total, 0.01f * lost);
}

INSTANTIATE_TEST_SUITE_P(Levels, ConeSweepTest, ::testing::Values(SweepCase{0, false}, SweepCase{4, true}));

TEST_F(TimerKindsArenaTest, TheBuffRollGivesEachBuffOncePerCycleAndASixthRollTheFirstAgain) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<BuffRollWeapon> weapon = HoldAs<BuffRollWeapon>(4);
  ASSERT_TRUE(weapon) << "the content's weapon 20 plays the buff roll";
  ASSERT_EQ(weapon->roll_count, BuffRollWeapon::kBuffCount) << "the highest level rolls all five";
  player->health = 50;
  player->ability_charge = 0;
  player->experience_needed = 1000;  // the buffs' experience is counted before any level-up takes it
  const float experience = player->experience;
  const int streak = player->no_hit_counter;
  ASSERT_TRUE(StepUntil(120, [&] { return weapon->used_count > 0; }));
  EXPECT_EQ(weapon->used_count, BuffRollWeapon::kBuffCount);
  EXPECT_FLOAT_EQ(player->experience, experience + BuffRollWeapon::kExperience);
  EXPECT_FLOAT_EQ(player->health, 50 + BuffRollWeapon::kHeal);
  EXPECT_GT(player->ability_charge, 0.0f);
  EXPECT_EQ(player->no_hit_counter, streak + BuffRollWeapon::kStreakStep);

  weapon->ApplyUpgrade(BuffRollWeapon::kRollUpgrade);
  weapon->RefreshWeaponModel(true);
  ASSERT_EQ(weapon->roll_count, 6);
  const float before = player->experience;
  weapon->reload_timer = 0.01f;
  Step(2);
  EXPECT_GT(weapon->reload_timer, 0.0f) << "the front weapons' reload buff leaves the roll's own cycle running";
  EXPECT_FLOAT_EQ(player->experience, before + 2 * BuffRollWeapon::kExperience)
      << "the sixth roll finds no buff left and gives the first again";
}

TEST_F(TimerKindsArenaTest, TheBurstFiresInItsActivePhasesOnly) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<BurstWeapon> weapon = HoldAs<BurstWeapon>(0);
  ASSERT_TRUE(weapon) << "the content's weapon 48 plays the burst kind";
  const Ref<Enemy> enemy = EnemyAt(6.0f);
  ASSERT_TRUE(enemy);
  Step(30);  // it lands where it was placed
  const engine::Vector3 spot = enemy->transform()->position();
  const auto aim = [&] {
    KeepPlaying();
    enemy->transform()->set_position(spot);
    AimAt(*enemy);
  };
  for (int f = 0; f < 78; ++f) {  // the rest of the fresh start's first 1.8 s
    aim();
    Step();
  }
  EXPECT_EQ(weapon->damage_total, 0.0f) << "resting";
  ASSERT_TRUE(StepUntil(60, [&] {
    aim();
    return weapon->rest_timer <= 0.0f;
  })) << "the rest ends";
  ASSERT_TRUE(StepUntil(60 * 3, [&] {
    aim();
    return weapon->rest_timer > 0.0f;
  })) << "the active phase ends";
  EXPECT_GT(weapon->damage_total, 0.0f) << "the active phase fired at the enemy";
  for (int f = 0; f < 20; ++f) {  // the shots still in flight land
    aim();
    Step();
  }
  const float burst = weapon->damage_total;
  for (int f = 0; f < 60 && weapon->rest_timer > 0.1f; ++f) {
    aim();
    Step();
  }
  EXPECT_NEAR(weapon->damage_total, burst, 0.01f * burst + 0.001f) << "no shots while resting";
  EXPECT_NEAR(KindArenaTest::kToughEnemy - enemy->health, weapon->damage_total, 0.01f * weapon->damage_total);
}

// The shell of the top level, fired over the walls into the open air: with no floor below it falls
// on, and must end within seconds (the longest flight that lands) rather than live the reach that
// the weapon's rays read, over a minute.
TEST_F(TimerKindsArenaTest, TheBurstsShellFiredOverTheWallsEndsWithinSeconds) {
  ASSERT_TRUE(LoadQuietArena());
  for (const Ref<Enemy>& enemy : engine::Object::FindObjectsOfType<Enemy>()) enemy->game_object()->SetActive(false);
  const Ref<BurstWeapon> weapon = HoldAs<BurstWeapon>(4);
  ASSERT_TRUE(weapon);
  Ref<WeaponProjectile> shell;
  // Looking 45 degrees up, the shell's arc clears the walls whichever way it goes.
  ASSERT_TRUE(StepUntil(60 * 4, [&] {
    KeepPlaying();
    player->look_angles.x = -45.0f;
    for (const Ref<WeaponProjectile>& p : engine::Object::FindObjectsOfType<WeaponProjectile>())
      if (p->owner.get() == weapon.get() && p->game_object()->active_self()) shell = p;
    return static_cast<bool>(shell);
  })) << "the first active phase opens with the shell";
  float height = shell->transform()->position().y;
  EXPECT_TRUE(StepUntil(60 * 10, [&] {
    KeepPlaying();
    if (!shell->game_object()->active_self()) return true;
    height = shell->transform()->position().y;
    return false;
  })) << "back in its pool within seconds";
  EXPECT_LT(height, -5.0f) << "it ended past the walls, fallen below the floor";
}

// The chain strike's rings, in a small scene whose hitboxes record each strike.
class ChainStrikeTest : public testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    CharacterStats::active = {};
    GameState::enemy_manager = MakeWith<EnemyManager>("manager");
  }
  void TearDown() override {
    CharacterStats::active = {};
    CombatTest::TearDown();
  }
  Ref<ChainStrikeWeapon> MakeStrike(int amount_upgrades) {
    auto weapon = MakeWith<ChainStrikeWeapon>("chain strike");
    weapon->type_id = ChainStrikeWeapon::kTypeId;
    weapon->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
    weapon->level_stats = DefaultLevel();
    for (int i = 0; i < amount_upgrades; ++i) weapon->ApplyUpgrade(WeaponBase::kMagazineUpgrade);
    weapon->RefreshWeaponModel(false);  // the fresh start of a weapon the player takes
    return weapon;
  }
};

struct StrikeCase {
  int amount_upgrades;
  int strikes;  // on the one enemy near the centre, per strike
};

class ChainStrikeRingsTest : public ChainStrikeTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(ChainStrikeRingsTest, EachRingStrikesTheEnemyNearItsCentreAndRandomStrikesTakeTheRest) {
  const Ref<ChainStrikeWeapon> weapon = MakeStrike(GetParam().amount_upgrades);
  EXPECT_EQ(weapon->target_count, 1 + GetParam().amount_upgrades) << "each amount upgrade strikes one more";
  const Target enemy = MakeEnemy({0, 0, ChainStrikeWeapon::kAhead}, 1, 100000);
  enemy.enemy->main_hitbox = enemy.hitbox;
  ASSERT_TRUE(weapon->striking) << "the fresh start begins the strikes";
  GameState::enemy_manager->live_enemies = {enemy.enemy};
  weapon->RefreshWeaponModel(true);  // a level change: the next strike a quarter second later
  weapon->Tick(0.2f);
  EXPECT_TRUE(enemy.hitbox->hits.empty());
  weapon->Tick(0.06f);
  EXPECT_EQ(static_cast<int>(enemy.hitbox->hits.size()), GetParam().strikes);
  for (const HitInfo& h : enemy.hitbox->hits) EXPECT_TRUE(h.allow_area_effects);
  EXPECT_NEAR(enemy.hitbox->TotalDamage(), weapon->damage_total, 0.01f * weapon->damage_total);
  weapon->Tick(weapon->GetCooldown() * 0.5f);
  EXPECT_EQ(static_cast<int>(enemy.hitbox->hits.size()), GetParam().strikes) << "one strike per cooldown";

  GameState::enemy_manager->live_enemies.clear();
  weapon->Tick(weapon->GetCooldown());
  EXPECT_EQ(static_cast<int>(enemy.hitbox->hits.size()), GetParam().strikes) << "no live enemy: no strike";
}

// One enemy: ring 0 (radius 1), ring 1 and ring 2 each find it; past three the random strikes.
INSTANTIATE_TEST_SUITE_P(Counts, ChainStrikeRingsTest,
                         ::testing::Values(StrikeCase{0, 1}, StrikeCase{2, 3}, StrikeCase{4, 5}));

}  // namespace
}  // namespace game
