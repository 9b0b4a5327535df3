// The settings screen of the menu scenes: its controls store, apply and save the options, its pages
// reset by variant, and its controls page rebinds keys that the next run loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/player_prefs.h"
#include "engine/app/screen.h"
#include "engine/core/resources.h"
#include "engine/input/input_action.h"
#include "engine/testing/input_driver.h"
#include "engine/ui/ui.h"
#include "src/hud/options_menu.h"
#include "src/menus/rebind_row.h"
#include "src/player/input_binding_store.h"
#include "tests/src/menus/menu_fixture.h"

namespace game::testing {
namespace {

using engine::testing::InputDriver;

class SettingsMenuTest : public MenuContentTest {
 protected:
  OptionsMenu* OpenSettings(int variant) {
    variant_ = variant;
    MainMenu* menu = LoadMenu(variant);
    if (menu == nullptr) return nullptr;
    menu->OpenSettings();
    Step();
    return menu->options_menu.get();
  }

  // The options as the current slot's file has them.
  StoredOptions Reloaded() {
    const StoredOptions live = GameState::options;
    GameState::LoadGame(variant_ == 1 ? GameState::settings.slot_variant_b : GameState::settings.slot_variant_a,
                        variant_);
    const StoredOptions saved = GameState::options;
    GameState::options = live;
    return saved;
  }

  int variant_ = 1;
};

// Each row moves one control the way a player would; the option follows at once, and only the
// options that save are in the file afterwards.
TEST_F(SettingsMenuTest, ControlsStoreApplyAndSaveTheirOptions) {
  OptionsMenu* options = OpenSettings(1);
  ASSERT_NE(options, nullptr);
  struct Case {
    const char* name;
    std::function<void(OptionsMenu&)> act;
    std::function<bool(const StoredOptions&)> holds;
    bool saves;
  };
  const std::vector<Case> cases{
      {"auto fire", [](OptionsMenu& m) { m.auto_fire_toggle->set_is_on(!GameState::options.auto_fire); },
       [was = GameState::options.auto_fire](const StoredOptions& o) { return o.auto_fire != was; }, false},
      {"vsync off", [](OptionsMenu& m) { m.vsync_toggle->set_is_on(false); },
       [](const StoredOptions& o) { return !o.vsync; }, true},
      {"look sensitivity", [](OptionsMenu& m) { m.look_sensitivity_slider->set_value(1.2f); },
       [](const StoredOptions& o) { return std::abs(o.look_sensitivity - 1.2f) < 1e-5f; }, true},
      {"field of view", [](OptionsMenu& m) { m.fov_slider->set_value(92.0f); },
       [](const StoredOptions& o) { return o.field_of_view == 92; }, true},
      // The drop slider snaps to its presets before its handler reads it.
      {"drops snap", [](OptionsMenu& m) { m.drop_slider->set_value(17.0f); },
       [](const StoredOptions& o) { return o.corpses_per_kind == 15; }, true},
      {"quality medium", [](OptionsMenu& m) { m.quality_dropdown->set_value(1); },
       [](const StoredOptions& o) { return o.quality_level == 1 && std::abs(o.option_value_37 - 1.5f) < 1e-5f; }, true},
      {"blend shown inverted", [](OptionsMenu& m) { m.blend_effect_toggle->set_is_on(!m.blend_effect_toggle->is_on()); },
       [was = GameState::options.option_flag_7](const StoredOptions& o) { return o.option_flag_7 != was; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StoredOptions before = Reloaded();
    c.act(*options);
    EXPECT_TRUE(c.holds(GameState::options));
    EXPECT_EQ(c.holds(Reloaded()), c.saves);
    (void)before;
  }
  EXPECT_EQ(engine::QualitySettings::v_sync_count(), 0);
  EXPECT_EQ(options->fov_label->text(), "92");
  EXPECT_EQ(options->look_sensitivity_label->text(), "12.0");
  EXPECT_EQ(options->drop_slider->value(), 15.0f);

  // Refreshing the controls shows a stored quality without moving the player's enemy detail to
  // that quality's preset.
  GameState::options.quality_level = 2;
  GameState::options.option_value_37 = 1.2f;
  options->RefreshControls();
  EXPECT_EQ(options->quality_dropdown->value(), 2);
  EXPECT_FLOAT_EQ(GameState::options.option_value_37, 1.2f);
  EXPECT_FLOAT_EQ(options->enemy_detail_slider->value(), 1.2f);
}

// Value texts: zero is the off text, the enemy detail's maximum its own text; the volume rows show
// their slider's value.
TEST_F(SettingsMenuTest, ValueTextsShowOffMaximumAndVolumes) {
  OptionsMenu* options = OpenSettings(1);
  ASSERT_NE(options, nullptr);
  const std::string off = Localization::Translate({}, OptionsMenu::kOffKey);
  options->shake_slider->set_value(0);
  EXPECT_EQ(options->shake_label->text(), off);
  options->camera_bob_slider->set_value(0);
  EXPECT_EQ(options->camera_bob_label->text(), off);
  options->drop_slider->set_value(0);
  EXPECT_EQ(options->drop_label->text(), off);
  options->enemy_detail_slider->set_value(OptionsMenu::kMaxEnemyDetail);
  EXPECT_EQ(options->enemy_detail_label->text(), Localization::Translate({}, OptionsMenu::kMaxKey));
  options->page_tabs[3]->set_is_on(true);
  Step();
  options->master_volume_slider->set_value(0.5f);
  EXPECT_EQ(Find("SettingsPage/OptionsPage3/MasterVolume/Value")->GetComponent<engine::TMP_Text>()->text(), "0.5");
  EXPECT_FLOAT_EQ(GameState::options.master_volume, 0.5f);
}

// The gameplay page's reset differs by variant: B turns the weapon and fire options on, A returns
// them to the tuning defaults. Pages past the third reset nothing and still save.
TEST_F(SettingsMenuTest, PageResetsFollowTheVariant) {
  struct Case {
    int variant;
    bool option_a, option_b, alternate_fire, auto_fire;
  };
  for (const Case& c : {Case{1, true, true, true, true}, Case{0, true, false, false, false}}) {
    SCOPED_TRACE(c.variant);
    OptionsMenu* options = OpenSettings(c.variant);
    ASSERT_NE(options, nullptr);
    options->weapon_option_a_toggle->set_is_on(!c.option_a);
    options->weapon_option_b_toggle->set_is_on(!c.option_b);
    options->alternate_fire_toggle->set_is_on(!c.alternate_fire);
    options->auto_fire_toggle->set_is_on(!c.auto_fire);
    options->page_tabs[1]->set_is_on(true);
    options->RestorePageDefaults();
    const StoredOptions& o = GameState::options;
    EXPECT_EQ(o.option_flag_1, c.option_a);
    EXPECT_EQ(o.option_flag_2, c.option_b);
    EXPECT_EQ(o.option_flag_3, c.alternate_fire);
    EXPECT_EQ(o.auto_fire, c.auto_fire);
    EXPECT_EQ(options->auto_fire_toggle->is_on(), c.auto_fire);
    // The reset saved them.
    EXPECT_EQ(Reloaded().auto_fire, c.auto_fire);

    options->auto_fire_toggle->set_is_on(!c.auto_fire);
    options->page_tabs[3]->set_is_on(true);
    options->RestorePageDefaults();
    EXPECT_EQ(GameState::options.auto_fire, !c.auto_fire) << "page 3 resets nothing";
    EXPECT_EQ(Reloaded().auto_fire, !c.auto_fire) << "and saves";
  }
}

// Tabs: one page shows at a time, page cycling skips hidden tabs and wraps, and in variant B the
// last page goes without the footer.
TEST_F(SettingsMenuTest, TabsShowOnePageAndCycleOverActiveTabs) {
  OptionsMenu* options = OpenSettings(1);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->current_page, 1);
  EXPECT_TRUE(options->pages[1]->active_self());
  options->page_tabs[4]->set_is_on(true);
  EXPECT_EQ(options->current_page, 4);
  EXPECT_FALSE(options->pages[1]->active_self());
  EXPECT_TRUE(options->pages[4]->active_self());
  EXPECT_FALSE(options->page_footer->active_self());
  options->page_tabs[0]->set_is_on(true);
  EXPECT_TRUE(options->page_footer->active_self());

  options->page_tabs[3]->game_object()->SetActive(false);
  EXPECT_EQ(options->NextActiveTab(2), 4);
  EXPECT_EQ(options->NextActiveTab(4), 0);
  EXPECT_EQ(options->PreviousActiveTab(0), 4);
  EXPECT_EQ(options->PreviousActiveTab(4), 2);
}

// The resolution list: sizes once each, largest first, the excluded labels left out; a display
// with ten modes or fewer offers only the current window size.
TEST_F(SettingsMenuTest, TheResolutionListOffersEachSizeOnce) {
  using engine::Resolution;
  struct Case {
    std::vector<Resolution> modes;
    std::vector<std::string> offered;
  };
  std::vector<Resolution> many;
  for (auto [w, h] : std::vector<std::pair<int, int>>{{800, 600}, {1024, 768}, {1280, 720}, {1280, 1024},
                                                      {1600, 900}, {1920, 1080}, {2560, 1440}})
    for (double hz : {50.0, 60.0, 144.0}) many.push_back({w, h, hz});
  const std::vector<Case> cases{
      {many, {"2560 x 1440", "1920 x 1080", "1600 x 900", "1280 x 1024"}},
      {{{1280, 1024, 60}, {1920, 1080, 60}}, {std::to_string(engine::Screen::width()) + " x " +
                                              std::to_string(engine::Screen::height())}},
  };
  for (const Case& c : cases) {
    engine::detail::ConfigureDisplay(c.modes);
    OptionsMenu* options = OpenSettings(1);
    ASSERT_NE(options, nullptr);
    std::vector<std::string> shown;
    for (const auto& option : options->resolution_dropdown->options()) shown.push_back(option.text);
    EXPECT_EQ(shown, c.offered);
    EXPECT_EQ(options->resolution_option_map.size(), c.offered.size());
  }
  engine::detail::ConfigureDisplay({});
}

// A rebind on the controls page (variant A's settings sub-page, variant B's controls tab): the
// overlay shows while it waits, a key completes it and is saved for the variant, Escape gives it up
// and keeps the old key, and a run's binding store finds the new key.
TEST_F(SettingsMenuTest, RebindingSavesTheNewKeyForTheNextRun) {
  struct Case {
    int variant;
    std::string rows;
    std::string_view key, other_key;
  };
  for (const Case& c : {Case{0, "SettingsSubpage/", InputBindingStore::kKeyVariantA, InputBindingStore::kKeyVariantB},
                        Case{1, "SettingsPage/OptionsPage3/", InputBindingStore::kKeyVariantB,
                             InputBindingStore::kKeyVariantA}}) {
    SCOPED_TRACE(c.variant);
    engine::PlayerPrefs::DeleteKey(InputBindingStore::kKeyVariantA);
    engine::PlayerPrefs::DeleteKey(InputBindingStore::kKeyVariantB);
    MainMenu* menu = LoadMenu(c.variant);
    ASSERT_NE(menu, nullptr);
    menu->OpenSettings();
    Step();
    if (c.variant == 0) {
      menu->OpenSettingsSubpage();
    } else {
      menu->options_menu->page_tabs[3]->set_is_on(true);
    }
    Step();
    RebindRow* jump = Find(c.rows + "Rebind4")->GetComponent<RebindRow>().get();
    RebindRow* sprint = Find(c.rows + "Rebind5")->GetComponent<RebindRow>().get();
    ASSERT_TRUE(jump && sprint);
    ASSERT_EQ(jump->action_name, "Player/Accept");
    engine::Ref<engine::InputAction> accept = jump->actions->FindAction("Player/Accept");
    const std::string old_key = jump->binding_label->text();
    EXPECT_FALSE(old_key.empty());

    Click(Find(c.rows + "Rebind4"));
    EXPECT_TRUE(jump->rebinding());
    EXPECT_TRUE(jump->overlay->active_self());
    EXPECT_TRUE(menu->settings_back_blocked);
    // One rebind at a time: the rows of one action share its operation.
    RebindRow* forward = Find(c.rows + "Rebind0")->GetComponent<RebindRow>().get();
    forward->StartRebind();
    EXPECT_FALSE(forward->rebinding());
    InputDriver::Press("<Keyboard>/k");
    Step();
    InputDriver::Release("<Keyboard>/k");
    Step();
    EXPECT_FALSE(jump->rebinding());
    EXPECT_FALSE(jump->overlay->active_self());
    EXPECT_EQ(accept->bindings()[0].effective_path(), "<Keyboard>/k");
    EXPECT_NE(jump->binding_label->text(), old_key);
    const std::string saved = engine::PlayerPrefs::GetString(c.key);
    EXPECT_NE(saved.find("<Keyboard>/k"), std::string::npos);
    EXPECT_TRUE(engine::PlayerPrefs::GetString(c.other_key).empty()) << "the other variant keeps its own";

    // Cancelled: nothing changes and nothing more is saved.
    engine::Ref<engine::InputAction> sprint_action = sprint->actions->FindAction(sprint->action_name);
    const std::string sprint_path = sprint_action->bindings()[0].effective_path();
    sprint->StartRebind();
    EXPECT_TRUE(sprint->overlay->active_self());
    InputDriver::Press("<Keyboard>/escape");
    Step();
    InputDriver::Release("<Keyboard>/escape");
    Step();
    EXPECT_FALSE(sprint->rebinding());
    EXPECT_FALSE(sprint->overlay->active_self());
    EXPECT_EQ(sprint_action->bindings()[0].effective_path(), sprint_path);
    EXPECT_EQ(engine::PlayerPrefs::GetString(c.key), saved);

    // The back key is held off for a moment after the rebind, then the menu has it again.
    Step(40);
    EXPECT_FALSE(menu->settings_back_blocked);

    // A run starts from the asset's defaults and loads the saved bindings.
    for (const auto& map : jump->actions->action_maps()) map->RemoveAllBindingOverrides();
    EXPECT_NE(accept->bindings()[0].effective_path(), "<Keyboard>/k");
    auto store = MakeWith<InputBindingStore>("RunBindings");
    store->actions = jump->actions;
    store->LoadBindings();
    EXPECT_EQ(accept->bindings()[0].effective_path(), "<Keyboard>/k");
    for (const auto& map : jump->actions->action_maps()) map->RemoveAllBindingOverrides();
  }
}

// A keyboard row takes keys only: a gamepad button pressed while it waits is no binding, and the
// gamepad's back button gives the rebind up as Escape does. A key that another row holds is
// swapped: that row takes the old key, and both rows show what is bound. After a bindings reset
// every row shows its default key again.
TEST_F(SettingsMenuTest, RowsTakeTheirOwnDeviceSwapClashingKeysAndShowTheKeysBound) {
  engine::PlayerPrefs::DeleteKey(InputBindingStore::kKeyVariantB);
  MainMenu* menu = LoadMenu(1);
  ASSERT_NE(menu, nullptr);
  InputDriver::AddDevice("Gamepad", "pad");
  menu->OpenSettings();
  Step();
  menu->options_menu->page_tabs[3]->set_is_on(true);
  Step();
  const std::string rows = "SettingsPage/OptionsPage3/";
  RebindRow* jump = Find(rows + "Rebind4")->GetComponent<RebindRow>().get();
  RebindRow* sprint = Find(rows + "Rebind5")->GetComponent<RebindRow>().get();
  ASSERT_TRUE(jump && sprint);
  ASSERT_EQ(sprint->action_name, "Player/Sprint");
  auto bound = [](const RebindRow* row) {
    return row->actions->FindAction(row->action_name)->bindings()[static_cast<size_t>(row->binding_index)].effective_path();
  };
  const std::string jump_key = bound(jump), sprint_key = bound(sprint);
  const std::string jump_label = jump->binding_label->text(), sprint_label = sprint->binding_label->text();
  auto tap = [this](const char* path) {
    InputDriver::Press(path);
    Step();
    InputDriver::Release(path);
    Step();
  };

  sprint->StartRebind();
  tap("<Gamepad>/buttonSouth");
  EXPECT_TRUE(sprint->rebinding()) << "a gamepad button is no key";
  tap("<Gamepad>/buttonEast");
  EXPECT_FALSE(sprint->rebinding()) << "the gamepad's back button gives the rebind up";
  EXPECT_EQ(bound(sprint), sprint_key);
  EXPECT_TRUE(engine::PlayerPrefs::GetString(InputBindingStore::kKeyVariantB).empty()) << "nothing to save";
  Step(40);

  jump->StartRebind();
  tap(sprint_key.c_str());
  EXPECT_FALSE(jump->rebinding());
  EXPECT_EQ(bound(jump), sprint_key);
  EXPECT_EQ(bound(sprint), jump_key) << "the row that had the key takes the old one";
  EXPECT_EQ(jump->binding_label->text(), sprint_label);
  EXPECT_EQ(sprint->binding_label->text(), jump_label);
  const std::string saved = engine::PlayerPrefs::GetString(InputBindingStore::kKeyVariantB);
  EXPECT_NE(saved.find(sprint_key), std::string::npos);
  EXPECT_NE(saved.find(jump_key), std::string::npos) << "both rows' keys are saved";

  Click(Find("SettingsPage/ResetBindings"));
  EXPECT_EQ(bound(jump), jump_key);
  EXPECT_EQ(jump->binding_label->text(), jump_label) << "the rows show the keys bound after the reset";
  EXPECT_EQ(sprint->binding_label->text(), sprint_label);
}

}  // namespace
}  // namespace game::testing
