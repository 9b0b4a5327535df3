// The end of a run on the default content: however a run ends, an end screen shows with its ways out
// and the run's results are given once; a run that goes on to its next stage loads it and plays it.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/player_input.h"
#include "engine/testing/input_driver.h"
#include "engine/ui/selectable.h"
#include "src/arena/game_manager.h"
#include "src/hud/end_screen_panel.h"
#include "src/hud/game_hud.h"
#include "src/hud/run_summary_panel.h"
#include "src/run_ui/run_shop.h"
#include "src/scene/player_input_state.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

// The content's run item that puts the carry-over key in force.
constexpr int kCarryOverItem = 84;
// Half a second of frames and a little more: the end screen's buttons wait that long.
constexpr int kLeaveGuardFrames = 40;

Ref<engine::GameObject> ChildNamed(const Ref<engine::GameObject>& root, const std::string& name) {
  if (!root) return {};
  for (int i = 0; i < root->transform()->child_count(); ++i) {
    Ref<engine::GameObject> child = root->transform()->GetChild(i)->game_object();
    if (child->name() == name) return child;
  }
  return {};
}

class RunEndScenarioTest : public testing::ArenaTest {
 protected:
  // The end-of-run screen on show, or null.
  Ref<engine::GameObject> ShownEndScreen() const {
    const GameHud* hud = player->hud.get();
    if (hud == nullptr) return {};
    for (Ref<engine::GameObject> screen : {hud->endScreenA ? hud->endScreenA->game_object() : Ref<engine::GameObject>{},
                                           hud->endScreenB ? hud->endScreenB->game_object() : Ref<engine::GameObject>{}})
      if (screen && screen->active_in_hierarchy()) return screen;
    return {};
  }
  // The player's pause key, then the pause menu's end-run button.
  void EndFromThePauseMenu() {
    engine::testing::InputDriver::Press("<Keyboard>/escape");
    Step();
    engine::testing::InputDriver::Release("<Keyboard>/escape");
    Step();
    ASSERT_TRUE(player->paused);
    Ref<engine::GameObject> button = ChildNamed(ChildNamed(player->hud->pausePanel, "MainPage"), "EndRun");
    ASSERT_TRUE(button);
    button->GetComponent<engine::Button>()->on_click().Invoke();
    Step();
  }
};

enum class EndPath { Death, StageClear, PauseMenu };

// The end path, and whether the run plays variant A's corridor instead of a variant-B arena.
class EndPathTest : public RunEndScenarioTest, public ::testing::WithParamInterface<std::tuple<EndPath, bool>> {};

// Each end, in both variants, shows an end screen whose quit and restart buttons are there to be
// clicked, and its quit leaves for the variant's menu; the summary's rewards were given once.
TEST_P(EndPathTest, EveryEndScreenOffersItsWaysOut) {
  const auto [path, variant_a] = GetParam();
  ASSERT_TRUE(LoadArena(variant_a ? "corridor_01" : "stage_01"));
  ASSERT_EQ(GameState::IsVariantB(), !variant_a);
  Step(30);
  switch (path) {
    case EndPath::Death: player->TakeDamage({.amount = 10000.0f, .true_damage = true}); break;
    case EndPath::StageClear: GameState::game_manager->BeginVictory(); break;
    case EndPath::PauseMenu: EndFromThePauseMenu(); break;
  }
  ASSERT_TRUE(StepUntil(60 * 12, [&] { return static_cast<bool>(ShownEndScreen()); }));
  Ref<engine::GameObject> screen = ShownEndScreen();
  EXPECT_EQ(GameState::summary_total, 1) << "the summary and its rewards, once";
  for (const char* name : {"Quit", "Restart"}) {
    Ref<engine::GameObject> button = ChildNamed(screen, name);
    ASSERT_TRUE(button) << name;
    EXPECT_TRUE(button->active_in_hierarchy()) << name;
    EXPECT_TRUE(button->GetComponent<engine::Button>()->interactable()) << name;
  }
  Step(kLeaveGuardFrames);
  ChildNamed(screen, "Quit")->GetComponent<engine::Button>()->on_click().Invoke();
  Step(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), variant_a ? "menu_a" : "menu_b");
  EXPECT_EQ(GameState::summary_total, 1);
}

INSTANTIATE_TEST_SUITE_P(Ends, EndPathTest,
                         ::testing::Combine(::testing::Values(EndPath::Death, EndPath::StageClear, EndPath::PauseMenu),
                                            ::testing::Bool()));

// A run ended from the pause menu is over: the gamepad's back action does not resume it behind the end
// screen, a lost input device does not open the pause menu over it, and no later end gives its
// results again.
TEST_F(RunEndScenarioTest, ARunEndedFromThePauseMenuStaysOverAndGivesItsResultsOnce) {
  ASSERT_TRUE(LoadArena("stage_01"));
  Step(30);
  EndFromThePauseMenu();
  ASSERT_TRUE(ShownEndScreen());
  ASSERT_EQ(GameState::summary_total, 1);
  PlayerInputState* in = player->input.get();
  ASSERT_NE(in, nullptr);
  in->back_pressed = true;
  Step(5);
  EXPECT_TRUE(player->paused) << "the run behind the end screen stays stopped";
  EXPECT_EQ(engine::Time::time_scale(), 0.0f);
  EXPECT_TRUE(ShownEndScreen());

  ASSERT_TRUE(in->player_input);
  ASSERT_FALSE(in->player_input->devices().empty());
  engine::testing::InputDriver::RemoveDevice(in->player_input->devices().front());
  Step(2);
  EXPECT_FALSE(player->hud->pausePanel->active_self()) << "no pause menu over the end screen";

  player->Die(-1);  // the run's later end: a death countdown, a hazard
  Step(60 * 4);
  EXPECT_EQ(GameState::summary_total, 1);
  EXPECT_EQ(GameState::runs_finished, 1);
}

// A run with the carry-over key clears its first stage, fades out and loads the stage that follows
// in the stage list, whose player starts with what the first one carried and plays on.
TEST_F(RunEndScenarioTest, ARunOfTwoStagesPlaysIntoItsSecondStage) {
  ASSERT_TRUE(LoadArena("stage_01"));
  ASSERT_TRUE(player->shop);
  ASSERT_TRUE(player->shop->GrantItem(kCarryOverItem, -1, true, false));
  Step(120);
  player->level = 4;  // as if the first stage had raised it
  const int weapons_held = player->CountWeaponsHeld();
  ASSERT_GE(weapons_held, 1);
  const int first_weapon = player->last_added_weapon ? player->last_added_weapon->type_id : -1;
  GameState::game_manager->BeginVictory();
  Ref<PlayerController> first = player;
  ASSERT_TRUE(StepUntil(60 * 15, [&] {
    return engine::SceneManager::GetActiveScene().name() == "stage_09" && GameState::player &&
           GameState::player != first;
  })) << "the next stage of the list loads";
  EXPECT_EQ(GameState::run_stats.stages_cleared, 1);
  EXPECT_EQ(GameState::summary_total, 0) << "no end screen between the stages";
  Step(2);
  player = GameState::player.As<PlayerController>();
  EXPECT_EQ(static_cast<int>(GameState::game_manager->mode), 9);
  EXPECT_EQ(player->level, 4);
  EXPECT_EQ(player->CountWeaponsHeld(), weapons_held);
  ASSERT_TRUE(player->last_added_weapon);
  EXPECT_EQ(player->last_added_weapon->type_id, first_weapon);
  EXPECT_EQ(GameState::enemy_manager->loop_count, 1) << "the difficulty goes on";

  // The intro is over: the second stage plays.
  player->cinematic = false;
  player->paused = player->pause_pending = false;
  player->Resume();
  Step(60 * 5);
  EXPECT_GT(player->run_time, 4.0);
  EXPECT_FALSE(player->run_ending);
  EXPECT_GT(GameState::enemy_manager->alive_count, 0) << "its waves come";
}

// Variant A plays its corridor whatever mode is picked, and the stage table's arenas are variant B's
// levels: a variant-A run that goes on plays its corridor again, still as variant A.
TEST_F(RunEndScenarioTest, AVariantARunGoesOnInItsCorridor) {
  ASSERT_TRUE(LoadArena("corridor_01"));
  ASSERT_FALSE(GameState::IsVariantB());
  ASSERT_TRUE(player->shop);
  ASSERT_TRUE(player->shop->GrantItem(kCarryOverItem, -1, true, false));
  Step(120);
  player->level = 4;
  GameState::game_manager->BeginVictory();
  Ref<PlayerController> first = player;
  ASSERT_TRUE(StepUntil(60 * 15, [&] { return GameState::player && GameState::player != first; }))
      << "the next stage loads";
  Step(2);
  player = GameState::player.As<PlayerController>();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "corridor_01");
  EXPECT_FALSE(GameState::IsVariantB()) << "the run stays a variant-A run";
  EXPECT_EQ(GameState::run_stats.stages_cleared, 1);
  EXPECT_EQ(player->level, 4);
}

// The last stage of the stage list does not go on, yet it writes what it would carry: the gold the
// player held there is not paid again to the next run he starts from the menu.
TEST_F(RunEndScenarioTest, TheGoldOfARunThatEndsIsNotPaidToTheNextRun) {
  ASSERT_TRUE(LoadArena("stage_12"));
  ASSERT_EQ(GameState::stage_ids.back(), StageId{12});
  ASSERT_TRUE(player->shop->GrantItem(kCarryOverItem, -1, true, false));
  Step(30);
  player->gold = 500;
  GameState::game_manager->BeginVictory();
  ASSERT_TRUE(StepUntil(60 * 12, [&] { return static_cast<bool>(ShownEndScreen()); }));
  EXPECT_LT(player->next_stage_index, 0) << "the last stage";
  Step(kLeaveGuardFrames);
  ChildNamed(ShownEndScreen(), "Quit")->GetComponent<engine::Button>()->on_click().Invoke();
  Step(2);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "menu_b");

  ASSERT_TRUE(LoadArena("stage_01"));
  EXPECT_EQ(GameState::run_stats.stages_cleared, 0);
  EXPECT_LT(player->gold, 500) << "a new run starts with its own gold";
}

}  // namespace
}  // namespace game
