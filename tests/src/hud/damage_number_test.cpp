/*
 * Checks the life of a damage number: made from the game manager's prefab, listed as shown, then
 * released. The tests share the managers that the fixture places in GameState, and no frame is
 * stepped, so each result comes from the direct calls alone.
 */
#include "src/hud/damage_number.h"

#include <gtest/gtest.h>

#include "src/arena/game_manager.h"
#include "src/arena/pool_manager.h"
#include "src/enemies/enemy_manager.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

using engine::Ref;

class DamageNumberTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    // Only the holder is switched off, not the prefab's own object, so the false active_self
    // expected of a created number is not arranged here.
    auto holder = MakeObject("prefabs");
    holder->SetActive(false);
    prefab = MakeObject("number", holder->transform())->AddComponent<DamageNumber>();
    auto gm_go = MakeObject("gm");
    gm_go->SetActive(false);
    GameState::game_manager = gm_go->AddComponent<GameManager>();
    GameState::game_manager->damage_number_prefab = prefab;
    auto pm_go = MakeObject("pools");
    pm_go->SetActive(false);
    GameState::pool_manager = pm_go->AddComponent<PoolManager>();
    parent = MakeObject("numbers")->transform();
    GameState::pool_manager->damage_number_parent = parent;
    GameState::enemy_manager = MakeWith<EnemyManager>("enemies");
  }
  void TearDown() override {
    GameState::game_manager = {};
    GameState::pool_manager = {};
    GameStateTest::TearDown();
  }
  Ref<DamageNumber> prefab;
  Ref<engine::Transform> parent;
};

// Create leaves listing to its caller, which is why the release test pushes its numbers onto the
// shown list itself.
TEST_F(DamageNumberTest, CreateMakesAHiddenNumberUnderThePoolParentInNoList) {
  Ref<DamageNumber> number = DamageNumber::Create();
  ASSERT_TRUE(number);
  EXPECT_NE(number.get(), prefab.get());
  EXPECT_FALSE(number->game_object()->active_self());
  EXPECT_EQ(number->transform()->parent().get(), parent.get());
  EXPECT_EQ(number->cachedTransform.get(), number->transform().get());
  EXPECT_TRUE(GameState::pool_manager->free_damage_numbers.empty());
  EXPECT_TRUE(GameState::enemy_manager->damage_numbers.empty());
  EXPECT_FALSE(number->IsShowing());
}

TEST_F(DamageNumberTest, ReleaseTakesTheNumberOffTheShownListAndHidesIt) {
  Ref<DamageNumber> a = DamageNumber::Create();
  Ref<DamageNumber> b = DamageNumber::Create();
  auto& shown = GameState::enemy_manager->damage_numbers;
  // The loop walks copies of the two references, but they point to the same objects, so the
  // changes reach a and b.
  for (auto& n : {a, b}) {
    n->game_object()->SetActive(true);
    n->mergeWindow = 0.5f;
    shown.push_back(n);
  }
  EXPECT_TRUE(a->IsShowing());
  // The number is still active and listed here, so IsShowing turning false comes from the reset
  // alone.
  a->ResetTimer();
  EXPECT_FALSE(a->IsShowing());
  a->Release();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].get(), b.get());
  EXPECT_FALSE(a->game_object()->active_self());
  a->Release();  // no longer listed: only hidden again
  EXPECT_EQ(shown.size(), 1u);
}

// Two separate failures, first a manager without a prefab, then no manager at all; each logs one
// error, hence two.
TEST_F(DamageNumberTest, WithoutAPrefabCreateGivesNothingAndSaysWhy) {
  GameState::game_manager->damage_number_prefab = {};
  EXPECT_FALSE(DamageNumber::Create());
  GameState::game_manager = {};
  EXPECT_FALSE(DamageNumber::Create());
  EXPECT_EQ(LoggedOfType(engine::LogType::Error).size(), 2u);
}

}  // namespace
}  // namespace game
