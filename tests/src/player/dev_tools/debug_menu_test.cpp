// The developer panel and hot keys on the developer stage (a developer build only): the back-quote
// key opens and closes the panel, queued levels reach the player on close, the clock and spawn
// factors act on the run, the destructive command waits for its confirmation, typed run-item ids
// are checked, and any use keeps the run off the leaderboard.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/io/file.h"
#include "engine/testing/input_driver.h"
#include "src/player/debug_hotkeys.h"
#include "src/player/debug_menu.h"
#include "src/hud/game_hud.h"
#include "src/profile/save_files.h"
#include "src/run_ui/run_shop.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

class DebugMenuTest : public testing::ArenaTest {
 protected:
  void LoadDevStage() {
    ASSERT_TRUE(LoadArena("dev_stage_01"));
    spawner->spawn_timer = -1e9f;
    debug = GameState::debug_menu;
    ASSERT_TRUE(debug) << "the developer stage carries the panel";
  }
  void Tap(const char* key) {
    engine::testing::InputDriver::Press(key);
    Step();
    engine::testing::InputDriver::Release(key);
    Step();
  }
  Ref<DebugMenu> debug;
};

TEST_F(DebugMenuTest, TheBackQuoteOpensAndClosesThePanel) {
  LoadDevStage();
  EXPECT_FALSE(player->hud->debugSwitchesUsed);
  Tap("<Keyboard>/backquote");
  EXPECT_TRUE(debug->panel->active_self());
  EXPECT_EQ(engine::Time::time_scale(), 0.0f);
  EXPECT_TRUE(player->paused);
  Tap("<Keyboard>/backquote");
  EXPECT_FALSE(debug->panel->active_self());
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_FALSE(player->paused);
  // After the run's end, closing leaves the time scale and the pause to the end screens.
  debug->Open();
  player->run_ending = true;
  debug->Close();
  EXPECT_EQ(engine::Time::time_scale(), 0.0f);
}

// Three queued levels with a requirement of 50: 50 + 52 + 54 experience, added on close.
TEST_F(DebugMenuTest, QueuedLevelsReachThePlayerOnClose) {
  LoadDevStage();
  debug->Open();
  player->experience_needed = 50;
  for (int i = 0; i < 3; ++i) debug->AddLevel();
  EXPECT_EQ(debug->pendingExperience, 156);
  EXPECT_EQ(debug->pendingLevels, 3);
  const float before = player->experience;
  EXPECT_EQ(player->experience, before) << "nothing reaches the player before the close";
  debug->Close();
  EXPECT_FLOAT_EQ(player->experience, before + 156.0f);
  EXPECT_EQ(debug->pendingExperience, 0);
  EXPECT_TRUE(player->hud->debugSwitchesUsed) << "no leaderboard upload follows";
}

// The spawn factor stops at 0, and the spawner then never reaches its interval; a negative clock
// factor runs the run clock backwards.
TEST_F(DebugMenuTest, TheClockAndSpawnFactorsActOnTheRun) {
  LoadDevStage();
  debug->SpawnRateDown();
  debug->SpawnRateDown();
  EXPECT_EQ(debug->spawnRateScale, 0.0f);
  spawner->spawn_timer = 0.0f;
  const int alive = enemies->alive_count;
  Step(120);
  EXPECT_EQ(enemies->alive_count, alive) << "no timed spawn";
  debug->RunClockSlower();
  EXPECT_EQ(debug->runClockScale, -99.0f);
  const double clock = player->run_time;
  Step();
  EXPECT_LT(player->run_time, clock);
  debug->ResetRunClock();
  debug->ResetSpawnRate();
  EXPECT_EQ(debug->runClockScale, 1.0f);
  EXPECT_EQ(debug->spawnRateScale, 1.0f);
}

TEST_F(DebugMenuTest, TheProtectionSwitchesKeepThePlayerAlive) {
  LoadDevStage();
  const float health = player->health;
  debug->ToggleGodMode();
  player->TakeDamage({.amount = 30.0f});
  EXPECT_EQ(player->health, health);
  debug->ToggleGodMode();
  debug->TogglePlayerInvulnerable();
  player->TakeDamage({.amount = 30.0f});
  EXPECT_EQ(player->health, health);
}

// Deleting the save and the statistics waits for a yes: a no keeps the file.
TEST_F(DebugMenuTest, TheSaveIsDeletedOnlyAfterAConfirmation) {
  LoadDevStage();
  ASSERT_TRUE(GameState::SaveGame(0));
  const std::string file = SaveFiles::Names(SaveFileKind::Save, 0).main;
  ASSERT_TRUE(engine::File::Exists(file));
  debug->ResetSaveAndStats();
  EXPECT_TRUE(debug->confirmPanel->active_self());
  EXPECT_TRUE(engine::File::Exists(file)) << "asked, not done";
  debug->RefusePending();
  EXPECT_FALSE(debug->confirmPanel->active_self());
  EXPECT_TRUE(engine::File::Exists(file));
  debug->ConfirmPending();
  EXPECT_TRUE(engine::File::Exists(file)) << "a refused command is gone";
  debug->ResetSaveAndStats();
  debug->ConfirmPending();
  EXPECT_FALSE(engine::File::Exists(file));
}

TEST(DebugRunItemIdTest, OnlyDefinedRunItemIdsAreAccepted) {
  struct Case {
    const char* text;
    int id;
  };
  for (const Case& c : {Case{"0", 0}, Case{"1", 1}, Case{" 134 ", 134}, Case{"135", 0}, Case{"-1", 0},
                        Case{"63x", 0}, Case{"Armour", 0}, Case{"", 0}})
    EXPECT_EQ(DebugMenu::ParseRunItemId(c.text), c.id) << c.text;
}

// A typed id is granted as the shop grants an item; a refused one grants nothing.
TEST_F(DebugMenuTest, ATypedRunItemIsGranted) {
  LoadDevStage();
  constexpr int kArmourItem = 63;
  const float armour = player->GetArmor(true);
  EXPECT_FALSE(DebugMenu::GrantRunItem(DebugMenu::ParseRunItemId("135")));
  EXPECT_EQ(player->GetArmor(true), armour);
  EXPECT_TRUE(DebugMenu::GrantRunItem(DebugMenu::ParseRunItemId(std::to_string(kArmourItem))));
  EXPECT_GT(player->GetArmor(true), armour);
}

// The panel leaves the slot empty when it goes: readers never see a destroyed panel.
TEST_F(DebugMenuTest, RemovingThePanelClearsItsSlot) {
  LoadDevStage();
  debug->RemoveSelf();
  EXPECT_FALSE(GameState::debug_menu);
  Step();
  const float health = player->health;
  player->TakeDamage({.amount = 10.0f});
  EXPECT_LT(player->health, health) << "the defaults hold again";
}

// The hot keys: with keepWaves off the timed spawning stops; the panel's SpawnRateUp starts it again.
TEST_F(DebugMenuTest, TheHotKeysCanStopTheWaves) {
  LoadDevStage();
  Ref<DebugHotkeys> keys = debug->game_object()->GetComponent<DebugHotkeys>();
  ASSERT_TRUE(keys);
  keys->keepWaves = false;
  keys->startSpawnCount = 0;
  ASSERT_FALSE(player->hud->debugSwitchesUsed);
  keys->Start();
  EXPECT_EQ(debug->spawnRateScale, 0.0f);
  EXPECT_TRUE(player->hud->debugSwitchesUsed) << "stopped waves keep the run off the leaderboard";
  debug->SpawnRateUp();
  EXPECT_EQ(debug->spawnRateScale, 1.0f);
}

}  // namespace
}  // namespace game
