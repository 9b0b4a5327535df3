// The run start: the overlay's fade threshold, the music at start and at the run start, a run
// scene that does not load, and the checks before a load.
#include <gtest/gtest.h>

#include <string>

#include <vector>

#include "engine/audio/audio_source.h"
#include "src/core/mixer_sound_player.h"
#include "src/core/mode_rules.h"
#include "src/core/other_tables.h"
#include "src/core/sound_player.h"
#include "src/menus/mode_page.h"
#include "tests/src/menus/menu_fixture.h"

namespace game::testing {
namespace {

class RunStartTest : public MenuContentTest {
 protected:
  static engine::Ref<engine::AudioClip> FirstClip(const SoundPoolBase& player, const char* sound) {
    FAudioSettings s;
    if (!player.sounds.TryGetValue(sound, s) || s.clips.empty()) return {};
    return s.clips[0];
  }
  static void SetAlpha(MainMenu& menu, float a) {
    engine::Color c = menu.loading_overlay->color();
    c.a = a;
    menu.loading_overlay->set_color(c);
  }
};

TEST_F(RunStartTest, TheSceneIsLetInOnlyOnceTheOverlayIsOpaque) {
  MainMenu* menu = LoadMenu(0);
  const std::string level = menu->selected_mode_card->Level();  // the first card's
  menu->StartRun();
  ASSERT_TRUE(menu->loading);
  EXPECT_TRUE(menu->loading_overlay->game_object()->active_self());
  EXPECT_EQ(GameState::runs_started, 1);
  EXPECT_FALSE(GameState::show_reward_popup);
  // The operation outlives the menu, which the run scene replaces.
  const std::shared_ptr<engine::AsyncOperation> load = menu->scene_load;
  Step(30);
  EXPECT_FALSE(load->allow_scene_activation());
  SetAlpha(*menu, 0.9999f);
  Step(1, 0.0f);
  EXPECT_FALSE(load->allow_scene_activation()) << "exactly 0.9999 is not yet opaque";
  Step(1, 0.001f);
  EXPECT_TRUE(load->allow_scene_activation());
  EXPECT_EQ(ActiveScene(), level) << "the card's level; the loaded scene is let in at the end of that frame";
}

TEST_F(RunStartTest, ARunSceneThatNeverLoadsGivesTheMenuBack) {
  MainMenu* menu = LoadMenu(0);
  menu->SetRunScene("no_such_scene");
  menu->StartRun();
  ASSERT_TRUE(StepUntil(150, [menu] { return !menu->loading; }));
  EXPECT_EQ(ActiveScene(), kVariantASceneName);
  EXPECT_FALSE(menu->loading_overlay->game_object()->active_self());
  EXPECT_EQ(GameState::runs_started, 0);
  bool reported = false;
  for (const auto& m : LoggedOfType(engine::LogType::Error))
    reported = reported || m.condition.find("the run did not start") != std::string::npos;
  EXPECT_TRUE(reported);
  // The menu takes input again: the run can be started once more.
  menu->SetRunScene(kTestRunScene);
  menu->panel_state = MainMenu::kModePage;
  menu->Confirm();
  EXPECT_TRUE(menu->loading);
}

TEST_F(RunStartTest, TheMenuMusicIsADiscAndTheRunStartsWithDiscThree) {
  MainMenu* menu = LoadMenu(0);
  ASSERT_TRUE(GameState::mixer_sound_player && GameState::music_discs);
  const auto& discs = *GameState::music_discs;
  ASSERT_GE(discs.size(), 4u);
  const engine::Ref<engine::AudioClip> menu_clip = FirstClip(*GameState::mixer_sound_player, kMenuMusicSoundName);
  bool is_disc = false;
  for (const auto& d : discs) is_disc = is_disc || d.music_clip == menu_clip;
  EXPECT_TRUE(is_disc);
  EXPECT_EQ(FirstClip(*GameState::sound_player, kMenuMusicSoundName), menu_clip) << "both players play one entry";
  EXPECT_TRUE(GameState::sound_player->IsPlaying(kMenuMusicSoundName));
  EXPECT_EQ(FirstClip(*GameState::mixer_sound_player, kMusicSoundName),
            discs[static_cast<size_t>(GameState::current_music_index)].music_clip)
      << "the run music is the disc drawn for it";

  menu->StartRun();
  EXPECT_FALSE(GameState::sound_player->IsPlaying(kMenuMusicSoundName));
  EXPECT_EQ(FirstClip(*GameState::mixer_sound_player, kMenuMusicSoundName), discs[3].music_clip);
}

TEST_F(RunStartTest, FewerThanFourDiscsStillStartTheRun) {
  MainMenu* menu = LoadMenu(0);
  static const std::vector<VinylDiscData> two(2);
  GameState::music_discs = &two;
  menu->StartRun();
  EXPECT_TRUE(menu->loading);
}

TEST_F(RunStartTest, WithoutAModeCardTheRunDoesNotStart) {
  MainMenu* menu = LoadMenu(0);
  menu->selected_mode_card = {};
  menu->StartRun();
  EXPECT_FALSE(menu->loading);
  EXPECT_EQ(GameState::runs_started, 0);
}

// The first mode card is on when the page is built; its mode's completion decides whether the
// summary shows the chosen constellation or none, and the run keeps it only when shown.
TEST_F(RunStartTest, VariantAStartsWithTheConstellationOnlyWhenTheSummaryShowsIt) {
  for (bool completed : {false, true}) {
    SCOPED_TRACE(completed ? "mode completed" : "mode not completed");
    MainMenu* menu = LoadMenu(0, [completed] {
      GameState::mode_progress[static_cast<std::size_t>(ModeRules::GetModeOrder(3))] = completed ? 100.0f : 0.0f;
    });
    ASSERT_EQ(menu->selected_mode_card->mode_kind, 3);
    const std::string level = menu->selected_mode_card->Level();
    // Chosen on the constellation page, whose way back opens the mode page on the completed mode.
    GameState::selected_constellation = 5;
    menu->OpenModePage(true);
    menu->StartRun();
    ASSERT_TRUE(menu->loading);
    EXPECT_EQ(GameState::selected_constellation, completed ? 5 : 0);
    ASSERT_TRUE(StepUntil(180, [&level] { return ActiveScene() == level; }));
  }
}

}  // namespace
}  // namespace game::testing
