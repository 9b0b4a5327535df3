// The music disc panels: a disc plays in the menu at once and goes to the next run, a second disc
// takes over the playing look, a stop keeps the choice, and the random entry draws again when its
// disc ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/ui/ui.h"
#include "src/core/mixer_sound_player.h"
#include "src/core/other_tables.h"
#include "src/core/sound_player.h"
#include "src/menus/music_disc_panel.h"
#include "src/menus/stage_select_menu.h"
#include "tests/src/menus/menu_fixture.h"

namespace game::testing {
namespace {

class MusicDiscTest : public MenuContentTest {
 protected:
  MusicDiscPanel* LoadStagePanel() {
    MainMenu* menu = LoadMenu(1);
    if (menu == nullptr || !menu->stage_select) return nullptr;
    Click(Find("MainPage/PlayB"));  // the panel builds when the stage select first opens
    return menu->stage_select->music_panel.get();
  }
  // The first clip of a sound of the sound player's table (the one the menu plays).
  static engine::Ref<engine::AudioClip> FirstClip(const std::string& sound) {
    FAudioSettings s;
    if (!GameState::sound_player || !GameState::sound_player->sounds.TryGetValue(sound, s) || s.clips.empty()) return {};
    return s.clips.front();
  }
  // The entry's button as the scene wires it (the list scrolls, so the pointer is not used).
  static void Press(MusicDiscEntry& entry) { entry.GetComponent<engine::Button>()->on_click().Invoke(); }
  static engine::Ref<engine::AudioClip> Disc(int i) { return (*GameState::music_discs)[static_cast<size_t>(i)].music_clip; }
};

TEST_F(MusicDiscTest, ADiscPlaysInTheMenuAndGoesToTheNextRunUntilAnotherTakesOver) {
  MusicDiscPanel* panel = LoadStagePanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->entries.size(), GameState::music_discs->size());
  MusicDiscEntry& third = *panel->entries[2];
  MusicDiscEntry& fifth = *panel->entries[4];
  EXPECT_EQ(third.title_text->text(), (*GameState::music_discs)[2].title);
  EXPECT_EQ(third.time_text->text(), MusicDiscPanel::TimeText(Disc(2)->length()));

  Press(third);
  EXPECT_TRUE(third.playing);
  EXPECT_TRUE(third.playing_marker->active_self());
  EXPECT_EQ(third.icon->state, SwapIcon::kPlaying);
  EXPECT_TRUE(FirstClip(kMenuMusicSoundName) == Disc(2));
  EXPECT_TRUE(FirstClip(kMusicSoundName) == Disc(2)) << "the next run plays it too";
  EXPECT_TRUE(GameState::sound_player->IsPlaying(kMenuMusicSoundName));
  EXPECT_TRUE(GameState::music_player_flag);
  EXPECT_EQ(GameState::current_music_index, 2);

  Press(fifth);
  EXPECT_TRUE(fifth.playing);
  EXPECT_FALSE(third.playing) << "one entry plays at a time";
  EXPECT_FALSE(third.playing_marker->active_self());
  EXPECT_EQ(third.icon->state, SwapIcon::kStopped);
  EXPECT_TRUE(panel->current_entry.get() == &fifth);

  Press(fifth);
  EXPECT_FALSE(fifth.playing);
  EXPECT_FALSE(GameState::sound_player->IsPlaying(kMenuMusicSoundName));
  EXPECT_TRUE(GameState::music_player_flag) << "stopping keeps the choice";
  EXPECT_FALSE(panel->current_entry);
}

TEST_F(MusicDiscTest, TheRandomEntryDrawsADiscAndDrawsAgainWhenItEnds) {
  MusicDiscPanel* panel = LoadStagePanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->random_entry);
  MusicDiscEntry& random = *panel->random_entry;
  Press(random);
  ASSERT_TRUE(random.playing);
  EXPECT_TRUE(GameState::music_player_choice);
  EXPECT_TRUE(FirstClip(kMenuMusicSoundName) == Disc(random.disc_index));
  // The countdown's last second: a new draw starts, and the countdown starts over at its length.
  random.remaining = 1.5f;
  random.tick_timer = 0.0f;
  random.Tick(true);
  EXPECT_TRUE(FirstClip(kMenuMusicSoundName) == Disc(random.disc_index));
  EXPECT_FLOAT_EQ(random.remaining, Disc(random.disc_index)->length());
  EXPECT_TRUE(GameState::sound_player->IsPlaying(kMenuMusicSoundName));
  // A disc under the random entry takes over; stopping the random entry stops every look.
  Press(*panel->entries[1]);
  EXPECT_FALSE(random.playing);
  EXPECT_FALSE(GameState::music_player_choice);
}

TEST_F(MusicDiscTest, WithOneDiscTheRandomEntryStaysOutOfTheListsNavigation) {
  MusicDiscPanel* panel = LoadStagePanel();
  ASSERT_NE(panel, nullptr);
  VinylDiscList one;
  one.discs.assign(GameState::music_discs->begin(), GameState::music_discs->begin() + 1);
  const std::vector<VinylDiscData>* all = GameState::music_discs;
  GameState::music_discs = &one.discs;
  auto fresh = MakeWith<MusicDiscPanel>("OneDisc");
  fresh->entry_prefab = panel->entry_prefab;
  fresh->entry_parent = MakeWith<engine::RectTransform>("OneDiscList");
  fresh->random_entry = engine::Object::Instantiate(panel->entry_prefab, fresh->transform(), false);
  fresh->Build();
  ASSERT_EQ(fresh->entries.size(), 1u);
  EXPECT_FALSE(fresh->entries[0]->button->navigation().select_on_up) << "the random entry is linked only with two";
  EXPECT_FALSE(fresh->random_entry->button->navigation().select_on_down);
  EXPECT_EQ(fresh->random_entry->disc_index, 0);
  GameState::music_discs = all;
}

}  // namespace
}  // namespace game::testing
