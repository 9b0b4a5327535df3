// The default menus' scene parts: the stats panel beside the run choices, the credits roll of the
// settings page in both variants, and the camera that swings to the pages the main page opens.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/testing/input_driver.h"
#include "engine/ui/canvas.h"
#include "src/core/sound_player.h"
#include "src/hud/credits_roll.h"
#include "src/hud/dpi_text_scaler.h"
#include "src/hud/language_font_switcher.h"
#include "src/hud/options_menu.h"
#include "src/hud/responsive_layout.h"
#include "src/menus/main_menu.h"
#include "src/menus/menu_panel_navigator.h"
#include "src/player/camera_move_sequence.h"
#include "src/run/stats_panel.h"
#include "tests/src/menus/menu_fixture.h"

namespace game::testing {
namespace {

class MenuScenePartsTest : public MenuContentTest {
 protected:
  static CreditsRoll* Roll() { return dynamic_cast<CreditsRoll*>(GameState::prompt_object.get()); }
  static float TextY(const CreditsRoll& roll) {
    return roll.credits_text->transform().As<engine::RectTransform>()->anchored_position().y;
  }
  static bool ShowsHealth(const StatsPanel& panel) {
    for (const auto& row : panel.rows)
      if (row->description_key == StatsPanel::GetStatDescriptionKey(DisplayStatId::Health)) return true;
    return false;
  }
};

// Variant B's menus list what a run starts from: the health row is left out of the panel, and stays
// out when the player comes back to the menu. Variant A's panel keeps it.
TEST_F(MenuScenePartsTest, VariantBsMenuNeverShowsTheHealthRow) {
  for (int visit = 0; visit < 2; ++visit) {
    MainMenu* menu = LoadMenu(1);
    ASSERT_NE(menu, nullptr);
    menu->OpenCharacterPage();
    Step();
    ASSERT_TRUE(menu->stats_panel);
    EXPECT_EQ(menu->stats_panel->rows.size(), StatsPanel::DefaultVariantBIds().size() - 1) << visit;
    EXPECT_FALSE(ShowsHealth(*menu->stats_panel)) << visit;
    // The menu refills its rows on choices; a refill keeps to the shortened list.
    menu->stats_panel->RefreshStatRows();
    EXPECT_FALSE(ShowsHealth(*menu->stats_panel)) << visit;
  }
  MainMenu* menu = LoadMenu(0);
  ASSERT_NE(menu, nullptr);
  menu->stats_panel->BuildRows(StatsPanel::kModeByVariant);
  EXPECT_EQ(menu->stats_panel->rows.size(), StatsPanel::DefaultVariantAIds().size());
  EXPECT_TRUE(ShowsHealth(*menu->stats_panel));
}

// A language change on the settings page puts every text back to its key's words; the stat rows
// beside the run choices then show their values again, in the new language.
TEST_F(MenuScenePartsTest, ALanguageChangeKeepsTheStatRowsValues) {
  MainMenu* menu = LoadMenu(1);
  ASSERT_NE(menu, nullptr);
  menu->OpenCharacterPage();
  Step();
  ASSERT_TRUE(menu->stats_panel && menu->options_menu && menu->options_menu->language_dropdown);
  ASSERT_FALSE(menu->stats_panel->rows.empty());
  menu->OpenSettings();
  Step();
  const OptionsMenu& options = *menu->options_menu;
  for (int choice : {1, 0}) {
    SCOPED_TRACE(choice);
    options.language_dropdown->set_value(choice);
    ASSERT_EQ(GameState::options.language, options.language_ids[static_cast<std::size_t>(choice)]);
    for (const auto& row : menu->stats_panel->rows)
      EXPECT_NE(row->label->text().find(StatReader::kValueOpen), std::string::npos) << row->label->text();
  }
}

// Variant B: the settings page's credits button starts the roll; a held key makes it five times
// faster; at its end the hub shows its credits page once, so the player can still go elsewhere; the
// roll's close button hands the settings page back, and in language 1 the menu's music comes back.
TEST_F(MenuScenePartsTest, TheCreditsRollOfVariantBEndsOnTheHubsPageOnceAndClosesOnItsButton) {
  MainMenu* menu = LoadMenu(1);
  ASSERT_NE(menu, nullptr);
  CreditsRoll* roll = Roll();
  ASSERT_NE(roll, nullptr);
  EXPECT_FALSE(roll->enabled());
  menu->OpenSettings();
  Step();
  Click(Find("SettingsPage/Credits"));
  ASSERT_TRUE(roll->enabled());
  EXPECT_EQ(menu->panel_state, MainMenu::kScenePromptPending);
  EXPECT_TRUE(roll->panel->active_self());

  float y = TextY(*roll);
  Step();
  EXPECT_NEAR(TextY(*roll) - y, roll->scroll_speed / 60.0f, 1e-3f);
  engine::testing::InputDriver::Press("<Keyboard>/k");
  Step();
  y = TextY(*roll);
  Step();
  EXPECT_NEAR(TextY(*roll) - y, 5 * roll->scroll_speed / 60.0f, 1e-3f) << "five times faster while a key is held";
  engine::testing::InputDriver::Release("<Keyboard>/k");
  Step();
  y = TextY(*roll);
  Step();
  EXPECT_NEAR(TextY(*roll) - y, roll->scroll_speed / 60.0f, 1e-3f) << "normal again at once";

  // A text shorter than the viewport still scrolls until it is the margin past the viewport's top.
  ASSERT_LT(roll->credits_text->preferred_height(), roll->viewport->rect().height);
  MenuPanelNavigator* hub = MenuPanelNavigator::instance.get();
  ASSERT_NE(hub, nullptr);
  engine::testing::InputDriver::Press("<Keyboard>/k");
  ASSERT_TRUE(StepUntil(60 * 30, [&] { return roll->end_shown; }));
  const float passed = TextY(*roll) - roll->credits_text->preferred_height();
  EXPECT_GT(passed, roll->viewport_rect.height + roll->end_margin);
  EXPECT_LT(passed - 5 * roll->scroll_speed / 60.0f, roll->viewport_rect.height + roll->end_margin);
  engine::testing::InputDriver::Release("<Keyboard>/k");
  EXPECT_EQ(hub->currentKind, CreditsRoll::kEndMenuKind);
  EXPECT_TRUE(roll->enabled()) << "open until the player closes it";
  hub->Show(6);  // a header of the hub
  Step(10);
  EXPECT_EQ(hub->currentKind, 6) << "the end page came once and does not take the hub back";

  GameState::options.language = static_cast<int>(GameLanguage::pt_BR);
  SoundPlayer* sounds = GameState::sound_player.get();
  ASSERT_NE(sounds, nullptr);
  sounds->PlaySound(std::string(CreditsRoll::kRollSound));
  while (sounds->IsPlaying(std::string(CreditsRoll::kMenuSound))) sounds->StopSound(std::string(CreditsRoll::kMenuSound));
  Click(Find("CreditsRoll/Panel/CloseCredits"));
  EXPECT_FALSE(roll->enabled());
  EXPECT_FALSE(roll->credits_canvas->enabled());
  EXPECT_FALSE(roll->panel->active_self());
  EXPECT_EQ(menu->panel_state, MainMenu::kSettingsPage);
  EXPECT_FALSE(sounds->IsPlaying(std::string(CreditsRoll::kRollSound)));
  EXPECT_TRUE(sounds->IsPlaying(std::string(CreditsRoll::kMenuSound)));
}

// Variant A: the roll closes by itself at its end and the settings page is back; back from the
// running roll closes it too.
TEST_F(MenuScenePartsTest, TheCreditsRollOfVariantAClosesAtItsEndOrOnBack) {
  MainMenu* menu = LoadMenu(0);
  ASSERT_NE(menu, nullptr);
  CreditsRoll* roll = Roll();
  ASSERT_NE(roll, nullptr);
  menu->OpenSettings();
  Step();
  Click(Find("SettingsPage/Credits"));
  ASSERT_TRUE(roll->enabled());
  engine::testing::InputDriver::Press("<Keyboard>/k");
  ASSERT_TRUE(StepUntil(60 * 30, [&] { return !roll->enabled(); }));
  engine::testing::InputDriver::Release("<Keyboard>/k");
  EXPECT_EQ(menu->panel_state, MainMenu::kSettingsPage);
  EXPECT_FALSE(roll->panel->active_self());

  Click(Find("SettingsPage/Credits"));
  ASSERT_TRUE(roll->enabled());
  menu->Back();
  EXPECT_FALSE(roll->enabled());
  EXPECT_EQ(menu->panel_state, MainMenu::kSettingsPage);
}

// The menus' texts follow the text-size slider; the settings page keeps to the reference width;
// opening the settings gives the language note the stored language's font.
TEST_F(MenuScenePartsTest, TheSettingsPagesTextsFollowTheSizeAndTheLanguage) {
  MainMenu* menu = LoadMenu(1);
  ASSERT_NE(menu, nullptr);
  engine::Ref<engine::GameObject> back_label = Find("SettingsPage/SettingsBack/Label");
  ASSERT_TRUE(back_label);
  engine::Ref<DpiTextScaler> scaler = back_label->GetComponent<DpiTextScaler>();
  ASSERT_TRUE(scaler) << "a menu text carries a scaler";
  GameState::options.language = static_cast<int>(GameLanguage::ko_KR);
  Click(Find("MainPage/SettingsB"));
  Step();
  const float editor = scaler->editorSize;  // taken when the page first wakes
  ASSERT_GT(editor, 0.0f);
  engine::Ref<engine::GameObject> note = Find("SettingsPage/OptionsPage2/LanguageNote");
  ASSERT_TRUE(note);
  engine::Ref<engine::TMP_Text> note_text = note->GetComponent<engine::TMP_Text>();
  engine::Ref<LanguageFontSwitcher> switcher = note->GetComponent<LanguageFontSwitcher>();
  ASSERT_TRUE(switcher);
  ASSERT_TRUE(note_text->font());
  EXPECT_EQ(note_text->font(), switcher->fonts[static_cast<std::size_t>(GameLanguage::ko_KR)].font);
  EXPECT_NE(note_text->font(), switcher->fonts[0].font) << "Korean has a font of its own";
  auto page = Find("SettingsPage")->transform().As<engine::RectTransform>();
  EXPECT_EQ(page->rect().width, ResponsiveLayout::kMaxWidth);

  menu->options_menu->ui_scale_slider->set_value(12.0f);
  EXPECT_EQ(GameState::options.ui_text_scale, 12);
  EXPECT_FLOAT_EQ(back_label->GetComponent<engine::TMP_Text>()->font_size(), scaler->ComputeFontSize(12.0f));
  EXPECT_GT(back_label->GetComponent<engine::TMP_Text>()->font_size(), editor);
  menu->options_menu->ui_scale_slider->set_value(8.0f);
  EXPECT_FLOAT_EQ(back_label->GetComponent<engine::TMP_Text>()->font_size(), editor) << "below the editor size";
}

// The menu camera swings to the settings pose when the settings page opens, and home when the page
// is left, its field of view with it.
TEST_F(MenuScenePartsTest, TheMenuCameraSwingsToThePageThatOpens) {
  MainMenu* menu = LoadMenu(1);
  ASSERT_NE(menu, nullptr);
  auto sequences = engine::Object::FindObjectsOfType<CameraMoveSequence>();
  ASSERT_EQ(sequences.size(), 1u);
  CameraMoveSequence& camera = *sequences[0];
  const engine::Vector3 home = camera.steps[0].target->position();
  Step(60);
  EXPECT_NEAR((camera.transform()->position() - home).magnitude(), 0.0f, 1e-3f);
  Click(Find("MainPage/SettingsB"));
  EXPECT_EQ(menu->panel_state, MainMenu::kSettingsPage);
  EXPECT_EQ(camera.current_step, 1);
  Step(60);
  EXPECT_NEAR((camera.transform()->position() - camera.steps[1].target->position()).magnitude(), 0.0f, 1e-3f);
  EXPECT_NEAR(camera.camera->field_of_view(), camera.steps[1].field_of_view, 1e-3f);
  Click(Find("SettingsPage/SettingsBack"));
  Step(60);
  EXPECT_EQ(camera.current_step, 0);
  EXPECT_NEAR((camera.transform()->position() - home).magnitude(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace game::testing
