/*
 * Follows a damage number from its creation to its return to the pool, along with the two lists
 * that track it. The first fixture fills the static GameState with the managers and the prefab
 * that Create and Release work on. The second adds a label and an owner, so that Show can be fed
 * hits and UpdatePosition frame times. A number is in the enemy manager's list while shown and in
 * the pool's free list once its time has run out; a newly created one is in neither.
 */
#include "src/enemies/damage_number.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"

#include "src/arena/game_manager.h"
#include "src/arena/pool_manager.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

using engine::Ref;

class DamageNumberTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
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
  // The references are static and would outlive the test's objects, so they are emptied before the
  // base class tears down.
  void TearDown() override {
    GameState::game_manager = {};
    GameState::pool_manager = {};
    GameStateTest::TearDown();
  }
  Ref<DamageNumber> prefab;
  Ref<engine::Transform> parent;
};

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
  // Puts both numbers by hand into the state of a shown one: active, with merge time left, and
  // listed.
  for (auto& n : {a, b}) {
    n->game_object()->SetActive(true);
    n->mergeWindow = 0.5f;
    shown.push_back(n);
  }
  EXPECT_TRUE(a->IsShowing());
  a->ResetTimer();
  EXPECT_FALSE(a->IsShowing());
  a->Release();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].get(), b.get());
  EXPECT_FALSE(a->game_object()->active_self());
  a->Release();  // no longer listed: only hidden again
  EXPECT_EQ(shown.size(), 1u);
}

class ShownNumberTest : public DamageNumberTest {
 protected:
  void SetUp() override {
    DamageNumberTest::SetUp();
    // The text must be on the prefab and wired to label before Create, since the number is made
    // from the prefab and gets no label of its own here.
    prefab->game_object()->AddComponent<engine::TextMeshPro>();
    prefab->label = prefab->game_object()->GetComponent<engine::TextMeshPro>();
    owner = MakeWith<Enemy>("owner");
    number = DamageNumber::Create();
  }
  std::string Label() const { return number->label ? number->label->text() : "<no label>"; }
  // Frames of dt until the number goes back to the pool; -1 if it never does.
  int FramesUntilPooled(float dt, int limit) {
    // Counting from 1 makes the result the number of updates run, including the one that hid the
    // number. Only the active flag is watched, not the pool's list.
    for (int i = 1; i <= limit; ++i) {
      number->UpdatePosition(dt);
      if (!number->game_object()->active_self()) return i;
    }
    return -1;
  }
  Ref<Enemy> owner;
  Ref<DamageNumber> number;
};

TEST_F(ShownNumberTest, HitsInTheMergeWindowAddUpToOneTruncatedTotal) {
  number->Show(owner, {0, 1, 0}, {0, 0, 0}, 3.6f, false, false, false);
  EXPECT_TRUE(number->game_object()->active_self());
  EXPECT_EQ(GameState::enemy_manager->damage_numbers.size(), 1u);
  EXPECT_EQ(Label(), "3");
  EXPECT_FLOAT_EQ(number->color.a, 0) << "a fresh number fades in";
  // The total keeps its fraction and is cut only for display: 3.6 + 2.7 = 6.3 shows 6, while
  // adding the cut values would give 3 + 2 = 5.
  number->Show(owner, {0, 1, 0}, {0, 0, 0}, 2.7f, false, false, false);
  EXPECT_EQ(Label(), "6");
  EXPECT_EQ(GameState::enemy_manager->damage_numbers.size(), 1u);
}

TEST_F(ShownNumberTest, RedWinsOverBlueAndBlueOverYellow) {
  // The three flags do not stand in order of rank: the first gives red, the third blue and the
  // second yellow, so blue wins when the last two are both set.
  number->Show(owner, {}, {}, 5, true, true, true);
  EXPECT_EQ(number->color.r, number->redColor.r);
  EXPECT_EQ(number->color.b, number->redColor.b);
  number->Show(owner, {}, {}, 5, false, true, true);
  EXPECT_EQ(number->color.b, number->blueColor.b);
  number->Show(owner, {}, {}, 5, false, true, false);
  EXPECT_EQ(number->color.g, number->yellowColor.g);
}

TEST_F(ShownNumberTest, AHitBelowOneShowsNoTextButLivesItsThreeSecondsAndReturnsToThePool) {
  number->Show(owner, {0, 1, 0}, {0, 0, 0}, 0.5f, false, false, false);
  EXPECT_EQ(Label(), "");
  const int frames = FramesUntilPooled(0.01f, 1000);
  EXPECT_NEAR(frames, 300, 5) << "pop-in 1 s, hold 1 s, fade 1 s";
  EXPECT_TRUE(GameState::enemy_manager->damage_numbers.empty());
  ASSERT_EQ(GameState::pool_manager->free_damage_numbers.size(), 1u);
  EXPECT_EQ(GameState::pool_manager->free_damage_numbers[0].get(), number.get());
}

TEST_F(ShownNumberTest, AHitWhileFadingRestoresTheNumberAndRestartsTheHold) {
  number->Show(owner, {}, {}, 4, false, false, false);
  // 250 frames of 0.01 s are 2.5 s, halfway through the fade that fills the third second.
  for (int i = 0; i < 250; ++i) number->UpdatePosition(0.01f);
  ASSERT_LT(number->color.a, 1);
  const float shrink = number->shrinkProgress;
  number->Show(owner, {}, {}, 4, false, false, false);
  EXPECT_EQ(number->color.a, 1) << "the palette colour comes back with full alpha";
  EXPECT_FLOAT_EQ(number->holdTimer, number->holdTime);
  EXPECT_FLOAT_EQ(number->shrinkProgress, shrink);
  EXPECT_EQ(Label(), "8");
}

TEST_F(DamageNumberTest, WithoutAPrefabCreateGivesNothingAndSaysWhy) {
  // First the manager is there without a prefab, then the manager itself is gone; the two failed
  // calls together log two errors.
  GameState::game_manager->damage_number_prefab = {};
  EXPECT_FALSE(DamageNumber::Create());
  GameState::game_manager = {};
  EXPECT_FALSE(DamageNumber::Create());
  EXPECT_EQ(LoggedOfType(engine::LogType::Error).size(), 2u);
}

}  // namespace
}  // namespace game
