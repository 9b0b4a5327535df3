// The HUD canvas of the default content in a run: it loads with every reference it drives, shows
// health, experience and the clock as they change, opens and leaves the pause menu, and ends the
// run with the score and the new unlocks.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "src/hud/fill_bar_marker.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge.h"
#include "src/player/player_controller.h"
#include "src/hud/end_screen_panel.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/hud/hud_player_link.h"
#include "src/hud/leaderboard_row.h"
#include "src/hud/run_summary_panel.h"
#include "src/hud/tooltip_panel.h"
#include "src/profile/unlock_entry_widget.h"
#include "src/profile/unlock_registry.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

using engine::Ref;

class HudScenario : public testing::GameStateTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    GameState::NewSaveData(1, GetParam());
    GameState::unlock_data = engine::Resources::Load<UnlockData>("tables/unlocks");
    UnlockRegistry::Reset();
    Localization::Registry = {};
    Localization::rows_loaded = false;
    Localization::LoadLanguage(GameLanguage::en_US);
    MakeWith<LocalizedTextRegistry>("texts");
    MakeWith<engine::EventSystem>("events");
    player = MakeWith<PlayerController>("player");
    GameState::player = player;
    auto prefab = engine::Resources::Load<engine::GameObject>("prefabs/hud/game_hud");
    ASSERT_TRUE(prefab);
    hud = engine::Object::Instantiate(prefab)->GetComponent<GameHud>();
    ASSERT_TRUE(hud);
    hud->player = player;
    player->hud = hud;
  }
  void TearDown() override {
    for (const auto& m : LoggedOfType(engine::LogType::Error)) ADD_FAILURE() << m.condition;
    UnlockRegistry::Reset();
    GameState::player = {};
    GameStateTest::TearDown();
  }
  // The player's frame advances the run clock; here the test does.
  void PlaySeconds(int seconds) {
    for (int s = 0; s < seconds; ++s) {
      for (int f = 0; f < 60; ++f) {
        player->run_time = ++frames / 60.0;
        player->clock_seconds = std::fmod(player->run_time, 60.0);
        player->clock_minutes = static_cast<int>(player->run_time / 60.0);
        Step();
      }
    }
  }
  Ref<PlayerController> player;
  Ref<GameHud> hud;
  int frames = 0;
};

TEST_P(HudScenario, ARunIsShownPausedAndEnded) {
  Step();
  EXPECT_EQ(hud->unlockRows.size(), 121u);
  EXPECT_EQ(hud->summaryNameTexts.size(), 14u) << "one table row per weapon slot of the player";
  EXPECT_EQ(hud->loadoutCells[0].size(), 5u);
  EXPECT_EQ(hud->keyLabels.size(), 3u);
  EXPECT_FALSE(hud->announcementText->transform()->parent()->game_object()->active_self());

  // Health, experience and the clock as the run goes on.
  player->health = 80;
  hud->SetHealth(player->health);
  player->experience = 3;
  player->experience_needed = 5;
  hud->SetExperienceBar(0.6f);
  PlaySeconds(2);
  EXPECT_EQ(hud->healthText->text(), "80 / 100");
  EXPECT_FLOAT_EQ(hud->healthBar->fillImage->fill_amount(), 0.8f);
  EXPECT_EQ(hud->xpText->text(), "3 / 5");
  EXPECT_EQ(hud->runClockText->text(), "00:02");
  EXPECT_LT(hud->healthTrail->fill_amount(), 1.0f) << "the trail follows the bar";
  player->health = 35;
  hud->SetHealth(player->health);
  PlaySeconds(1);
  EXPECT_EQ(hud->healthText->text(), "35 / 100");
  EXPECT_EQ(hud->runClockText->text(), "00:03");
  hud->gaugeBar->IncrementGauge(IconId{3}, 3);

  // The player's pause: the menu opens over a stopped game and the run resumes from it. (The
  // player's back key reaches these same operations through its input handling.)
  hud->OpenPauseMenu();
  player->SetPausedFlags();
  engine::Time::set_time_scale(0.0f);
  PlaySeconds(1);
  EXPECT_TRUE(hud->pausePanel->active_self());
  EXPECT_FALSE(hud->hudGroupRoot->active_self());
  EXPECT_TRUE(hud->gaugeBar->mirrorGauges.at(IconId{3})->game_object()->active_self()) << "the pause page's gauges";
  hud->ShowVariantPauseOptions();
  hud->BackToPauseMainPage();
  player->Resume();
  EXPECT_FALSE(hud->pausePanel->active_self());
  EXPECT_TRUE(hud->hudGroupRoot->active_self());
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_FALSE(player->paused);

  // The end of the run: the score and the unlocks it brought.
  player->run_kills = 40;
  player->level = 6;
  player->end_reason = 1;
  player->run_score = 4321;
  GameState::stats.arena.achievement_popups_to_show = {UnlockId{7}, UnlockId{12}, UnlockId{7}};
  hud->ShowEndPanel();
  engine::Time::set_time_scale(0.0f);
  Step();
  player->FinishRunAndSave(false);
  Step();
  const int score = hud->ComputeRunScore();
  if (GetParam() == 0) {
    // ((0 + 100 + 6 + 40) x 20) x 5 x 2 for a completed run
    EXPECT_EQ(score, 29200);
    EXPECT_TRUE(hud->endScreenA->game_object()->active_self());
    EXPECT_EQ(hud->endScreenA->scoreText->text(), "Score: 29200");
    EXPECT_EQ(hud->endScreenA->runTimeText->text(), "00:04");
  } else {
    EXPECT_EQ(score, 4321);
    EXPECT_TRUE(hud->endScreenB->game_object()->active_self());
    EXPECT_EQ(hud->unlockRows[0]->unlock_id, 7) << "newest first, each once";
    EXPECT_EQ(hud->unlockRows[1]->unlock_id, 12);
    EXPECT_FALSE(hud->unlockRows[2]->game_object()->active_self());
    EXPECT_FALSE(hud->unlockRows[0]->name_text->text().empty());
    // No platform service in this scene: no leaderboard request, no rows.
    EXPECT_EQ(hud->endScreenB->leaderboardRowParent->child_count(), 0);
  }
  EXPECT_EQ(GameState::stats.stage_counts[0], score);
  engine::Time::set_time_scale(1.0f);
}
INSTANTIATE_TEST_SUITE_P(Hud, HudScenario, ::testing::Values(0, 1));

}  // namespace
}  // namespace game
