// The enemy damage volumes on standing enemies of the default content: the kill zone's whole-health
// hit, the aura's damage per second, the contact plate, and the touch and enable mines.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "src/arena/enemy_damage_volumes.h"
#include "tests/src/arena/level_object_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

// The hit routine scales a plain hit a little (the character's damage stats): damage is compared
// within this fraction.
constexpr float kScaling = 0.05f;

class EnemyVolumeTest : public testing::LevelObjectTest {};

struct KillCase {
  const char* name;
  float taken_factor;
  bool dies;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class KillZoneTest : public EnemyVolumeTest, public ::testing::WithParamInterface<KillCase> {};

// The zone hits for the enemy's current health; the hit routine's scaling still applies.
TEST_P(KillZoneTest, HitsAnEnteringEnemyForItsWholeHealth) {
  const KillCase c = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  Ref<Enemy> enemy = StandingEnemy({8, 0, 8}, 30);
  enemy->damage_taken_factor = c.taken_factor;
  auto zone = MakeWith<EnemyKillZone>("pit");
  Step();
  zone->OnTriggerEnter(body);  // the player is no enemy
  EXPECT_FLOAT_EQ(enemy->health, 30);
  zone->OnTriggerEnter(enemy->GetComponent<engine::Collider>());
  EXPECT_EQ(enemy->health <= 0, c.dies) << enemy->health;
}

INSTANTIATE_TEST_SUITE_P(Cases, KillZoneTest,
                         ::testing::Values(KillCase{"plain", 1.0f, true}, KillCase{"hardened_boss", 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyVolumeTest, TheAuraScalesItsVisualAndBurnsEnemiesInsideByItsRatePerSecond) {
  ASSERT_TRUE(LoadQuietArena());
  Ref<Enemy> inside = StandingEnemy({5, 0, 10}, 500);
  Ref<Enemy> outside = StandingEnemy({12, 0, 10}, 500);
  auto visual = MakeObject("aura visual");
  visual->transform()->set_position({4, 0, 10});
  auto aura = MakeWith<EnemyDamageAura>("aura", visual->transform());
  aura->radius = 3;
  aura->damage_per_second = 20;
  Step();
  EXPECT_FLOAT_EQ(visual->transform()->local_scale().x, 6.0f);
  const float before = inside->health;
  Step(60);
  EXPECT_NEAR(before - inside->health, 20.0f, 1.0f);
  EXPECT_FLOAT_EQ(outside->health, 500);
}

TEST_F(EnemyVolumeTest, AContactPlateHitsEnemiesAndIgnoresThePlayer) {
  ASSERT_TRUE(LoadQuietArena());
  Ref<Enemy> enemy = StandingEnemy({8, 0, 8}, 100);
  auto plate = MakeWith<EnemyContactDamage>("plate");
  plate->damage = 15;
  Step();
  const float health = player->health;
  plate->OnTriggerEnter(body);
  EXPECT_FLOAT_EQ(player->health, health);
  plate->OnTriggerEnter(enemy->GetComponent<engine::Collider>());
  EXPECT_NEAR(enemy->health, 85, 15 * kScaling);
}

TEST_F(EnemyVolumeTest, ATouchMineBlastsOnceForAnEnemyAndDisappears) {
  ASSERT_TRUE(LoadQuietArena());
  Ref<Enemy> near = StandingEnemy({8, 0, 8}, 100);
  Ref<Enemy> far = StandingEnemy({20, 0, 8}, 100);
  auto mine_object = MakeObject("mine");
  mine_object->transform()->set_position({8, 0, 9});
  auto mine = mine_object->AddComponent<EnemyMine>();
  mine->radius = 4;
  mine->damage = 40;
  Step();
  mine->OnTriggerEnter(body);
  EXPECT_TRUE(mine->armed) << "the player sets nothing off";
  mine->OnTriggerEnter(near->GetComponent<engine::Collider>());
  mine->OnTriggerEnter(near->GetComponent<engine::Collider>());
  EXPECT_NEAR(near->health, 60, 40 * kScaling) << "one blast";
  EXPECT_FLOAT_EQ(far->health, 100);
  EXPECT_FALSE(mine_object->active_self());
}

TEST_F(EnemyVolumeTest, AnEnableMineBlastsAtEveryActivationAndStaysVisible) {
  ASSERT_TRUE(LoadQuietArena());
  Ref<Enemy> near = StandingEnemy({8, 0, 8}, 100);
  auto mine_object = MakeObject("mine");
  mine_object->SetActive(false);
  mine_object->transform()->set_position({8, 0, 6});
  auto mine = mine_object->AddComponent<EnemyMine>();
  mine->radius = 1;
  mine->offset = {0, 0, 2};  // the blast is centred two units ahead of the mine
  mine->damage = 10;
  mine->fire_on_enable = true;
  for (int i = 1; i <= 2; ++i) {
    mine_object->SetActive(true);
    EXPECT_NEAR(near->health, 100 - 10 * i, 10 * i * kScaling);
    EXPECT_TRUE(mine_object->active_self());
    mine_object->SetActive(false);
  }
}

}  // namespace
}  // namespace game
