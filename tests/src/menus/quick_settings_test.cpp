// Variant B's quick settings on the character page, mirrored into the main menu's settings menu, and
// the settings rows' tooltip.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui.h"
#include "src/hud/options_menu.h"
#include "src/hud/tooltip_panel.h"
#include "src/menus/quick_settings_panel.h"
#include "tests/src/menus/menu_fixture.h"

namespace game::testing {
namespace {

// Drives variant B's character page through its widgets and checks that a change reaches the live
// options, the settings menu's own controls and, where expected, the save file. Open must run
// before menu_ is used, since it loads the menu that the quick settings tests then read. Expected
// toggle and preset values are derived from the live options first, so those checks do not depend
// on the defaults. The tooltip test loads its own menu and moves the pointer instead.
class QuickSettingsTest : public MenuContentTest {
 protected:
  // Variant B's character page, which refreshes the panel.
  QuickSettingsPanel* Open() {
    menu_ = LoadMenu(1);
    // Null when the menu does not load, so callers assert on the result before they touch menu_.
    if (menu_ == nullptr) return nullptr;
    menu_->OpenCharacterPage();
    Step();
    return menu_->quick_settings.get();
  }
  StoredOptions Saved() {
    // Loading the slot overwrites the live options, so they are kept aside and put back. Without
    // this, a check for an unsaved change would wipe the very change it looks at.
    const StoredOptions live = GameState::options;
    GameState::LoadGame(GameState::settings.slot_variant_b, 1);
    const StoredOptions saved = GameState::options;
    GameState::options = live;
    return saved;
  }
  MainMenu* menu_ = nullptr;
};

TEST_F(QuickSettingsTest, ThePanelShowsTheStoredOptionsAndPassesItsChangesToTheSettingsMenu) {
  QuickSettingsPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  OptionsMenu& settings = *menu_->options_menu;
  EXPECT_EQ(panel->alternate_fire_toggle->is_on(), GameState::options.option_flag_3);
  EXPECT_EQ(panel->auto_fire_toggle->is_on(), GameState::options.auto_fire);
  EXPECT_EQ(panel->visual_preset_dropdown->value(), GameState::options.option_value_35);

  // Auto fire: stored and shown by the settings menu, not saved.
  const bool auto_fire = GameState::options.auto_fire;
  panel->auto_fire_toggle->set_is_on(!auto_fire);
  EXPECT_EQ(GameState::options.auto_fire, !auto_fire);
  EXPECT_EQ(settings.auto_fire_toggle->is_on(), !auto_fire);
  EXPECT_EQ(Saved().auto_fire, auto_fire) << "auto fire waits for the next save";

  // The offset: saved, and the settings menu's common and group sliders follow.
  panel->weapon_offset_slider->set_value(1.1f);
  EXPECT_FLOAT_EQ(GameState::options.option_value_18, 1.1f);
  for (const auto& slider : {settings.weapon_offset_all_slider, settings.weapon_offset_a_slider,
                             settings.weapon_offset_b_slider, settings.weapon_offset_c_slider})
    EXPECT_FLOAT_EQ(slider->value(), 1.1f);
  EXPECT_FLOAT_EQ(GameState::options.weapon_model_value_a, 1.1f) << "the group offsets are stored too";
  EXPECT_EQ(panel->weapon_offset_label->text(), OptionsMenu::SliderText(1.1f));
  EXPECT_FLOAT_EQ(Saved().option_value_18, 1.1f);

  // A preset: applied at once and saved.
  const int preset = (GameState::options.option_value_35 + 2) % 6;
  // Two steps on, wrapped at 6, differs from the stored preset: 0 gives 2 and 5 gives 1, so the
  // dropdown really changes.
  panel->visual_preset_dropdown->set_value(preset);
  EXPECT_EQ(GameState::options.option_value_35, preset);
  EXPECT_EQ(settings.visual_preset_dropdown->value(), preset);
  EXPECT_EQ(Saved().option_value_35, preset);

  // A refresh shows what the options hold now.
  GameState::options.option_flag_3 = !GameState::options.option_flag_3;
  const bool alternate = GameState::options.option_flag_3;
  // The option was changed behind the panel's back, so the toggle is stale until this call.
  panel->Refresh();
  EXPECT_EQ(panel->alternate_fire_toggle->is_on(), alternate);
  EXPECT_EQ(GameState::options.option_flag_3, alternate) << "the mirror leaves the option as shown";
}

TEST_F(QuickSettingsTest, TheOpenSettingsButtonLeavesForTheSettingsAndComesBack) {
  QuickSettingsPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->OpenSettings();
  EXPECT_EQ(menu_->panel_state, MainMenu::kSettingsPage);
  EXPECT_TRUE(menu_->settings_from_selection);
  EXPECT_FALSE(menu_->selection_panel->panel_root->active_self());
  // Closing has to bring back the selection panel the settings were opened from, which was hidden
  // meanwhile.
  menu_->CloseSettings();
  EXPECT_TRUE(menu_->selection_panel->panel_root->active_self());
}

TEST_F(QuickSettingsTest, ASettingsRowExplainsItselfWhileThePointerIsOverIt) {
  MainMenu* menu = LoadMenu(1);
  ASSERT_NE(menu, nullptr);
  menu->OpenSettings();
  Step();
  OptionsMenu& settings = *menu->options_menu;
  settings.page_tabs[2]->set_is_on(true);  // the interface page
  // The row must be on the visible page before the pointer can hit it, so the tab change gets a
  // frame first.
  Step();
  const engine::Ref<engine::GameObject> row = settings.hud_info_dropdown->game_object();
  ASSERT_TRUE(row->GetComponent<OptionsTooltipRow>());
  const engine::Vector3 p = row->transform()->position();
  pointer_.MoveTo({p.x, p.y});
  Step();
  ASSERT_TRUE(settings.tooltip->game_object()->active_self());
  EXPECT_EQ(settings.tooltip->text->text(), Localization::Translate({}, "options_hud_info_tooltip"));
  // A point away from the row; the frame after it lets the hover end and hide the tooltip.
  pointer_.MoveTo({5, 5});
  Step();
  EXPECT_FALSE(settings.tooltip->game_object()->active_self());
}

}  // namespace
}  // namespace game::testing
