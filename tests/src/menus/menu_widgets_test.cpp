// The menu's tooltips, the gamepad focus hint, the device highlight, the bindings reset, the board
// dropdown's texts and the mouse buttons that reach the menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/player_prefs.h"
#include "engine/core/component_registry.h"
#include "engine/core/resources.h"
#include "engine/input/input_device.h"
#include "engine/input/player_input.h"
#include "engine/testing/input_driver.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "src/core/game_utils.h"
#include "src/hud/game_hud.h"
#include "src/hud/tooltip_panel.h"
#include "src/hud/ui_selection_helper.h"
#include "src/menus/device_highlight.h"
#include "src/menus/gamepad_focus_hint.h"
#include "src/menus/menu_tooltip_label.h"
#include "src/menus/stage_select_menu.h"
#include "src/menus/unlock_popup.h"
#include "src/player/input_binding_store.h"
#include "src/player/player_controller.h"
#include "src/scene/input_scheme_watcher.h"
#include "tests/src/menus/menu_fixture.h"

namespace game::testing {
namespace {

using engine::testing::InputDriver;

// Shared ground for the widget tests: each loads a menu scene through the base fixture, and those
// that need a gamepad scheme switch the loaded menu to it with UseGamepadScheme. The switch
// belongs to one loaded menu, so call it after LoadMenu.
class MenuWidgetTest : public MenuContentTest {
 protected:
  void TearDown() override {
    // The focus hint test puts a player of its own into the global state. It is dropped before the
    // base fixture tears down, so the global does not carry a test object into the next test.
    GameState::player = {};
    MenuContentTest::TearDown();
  }
  // Gives the menu a scheme watcher whose input plays the gamepad scheme.
  void UseGamepadScheme(MainMenu& menu) {
    // Call this on a loaded menu and before the action under test. A failed ASSERT in here returns
    // from this helper alone; the calling test goes on.
    auto watcher = menu.game_object()->AddComponent<InputSchemeWatcher>();
    auto input = menu.game_object()->AddComponent<engine::PlayerInput>();
    input->set_actions(engine::Resources::Load<engine::InputActionAsset>("input/menu_actions_b"));
    // The pad has to exist as a device, with a frame for the input to take it in, before the
    // scheme switch can be asked to pair with it.
    engine::Ref<engine::InputDevice> pad = InputDriver::AddDevice("Gamepad", "pad");
    Step();
    std::vector<engine::Ref<engine::InputDevice>> devices{pad};
    ASSERT_TRUE(input->SwitchCurrentControlScheme(devices));
    watcher->player_input = input;
    // Replaces the watcher the menu scene came with, so from here on the menu's gamepad checks
    // read this input and no longer the scene's own.
    menu.input_watcher = watcher;
    ASSERT_TRUE(watcher->IsGamepadScheme());
  }
  // Counts messages, not occurrences: the comparison adds 0 or 1, so a warning that holds the word
  // twice still counts once. Compare a count taken before an action with one taken after it, since
  // earlier warnings are included.
  size_t WarningsAbout(std::string_view word) const {
    size_t n = 0;
    for (const auto& m : LoggedOfType(engine::LogType::Warning)) n += m.condition.find(word) != std::string::npos;
    return n;
  }
  // Returns a copy of the panel's local position, so a test can keep one value, move the panel and
  // compare the two.
  static engine::Vector3 PanelPosition(const MainMenu& menu) { return menu.tooltip_panel->panelRect->local_position(); }
};

// Works through the pointer placement first and the gamepad placement after it. The canvas point
// is measured from a corner and the panel's local position from the canvas centre, hence the half
// width and half height taken off. On a canvas 1920 wide, a pointer at x 400 is expected at 400 -
// 960 = -560, and the shifted text at 400 + 150 - 960 = -410.
TEST_F(MenuWidgetTest, SelectionTooltipsShiftOnlyTheTwoFixedTextsAndFollowTheGamepad) {
  MainMenu* menu = LoadMenu(0);
  InputDriver::MoveMouse({400, 300});
  Step();
  // Read once while the mouse drives the menu. The gamepad part below uses the same point to show
  // that the tooltip has left it.
  const engine::Vector2 pointer = GameUtils::ScreenToCanvas(menu->canvas_rect);
  const engine::Rect canvas = menu->canvas_rect->rect();
  menu->ShowTooltipAtSelection("menu_back");
  EXPECT_TRUE(menu->tooltip_panel->game_object()->active_self());
  EXPECT_FLOAT_EQ(PanelPosition(*menu).x, pointer.x - canvas.width / 2);
  EXPECT_EQ(menu->tooltip_panel->text->text(), "Back");
  menu->ShowTooltipAtSelection(MainMenu::kShiftedTooltipA);
  EXPECT_FLOAT_EQ(PanelPosition(*menu).x, pointer.x + 150 - canvas.width / 2);
  EXPECT_FLOAT_EQ(PanelPosition(*menu).y, pointer.y + 155 - canvas.height / 2);
  menu->ClosePopup();
  EXPECT_FALSE(menu->tooltip_panel->game_object()->active_self());

  UseGamepadScheme(*menu);
  // Under the gamepad scheme the selected object gives the place, so the test starts from no
  // selection at all: a tooltip with nowhere to go must stay hidden.
  engine::EventSystem::current()->SetSelectedGameObject({});
  menu->ShowTooltip("menu_back", {});
  EXPECT_FALSE(menu->tooltip_panel->game_object()->active_self()) << "no selection, no tooltip";
  engine::EventSystem::current()->SetSelectedGameObject(menu->play_button_a);
  menu->ShowTooltip("menu_back", {});
  // Kept before ShowAt below moves the same panel; reading the position afterwards would compare
  // the panel with itself.
  const engine::Vector3 shown = PanelPosition(*menu);
  EXPECT_NE(shown.x, pointer.x - canvas.width / 2) << "no longer at the pointer";
  // Where the panel puts a box asked for at the selected object (kept inside the canvas).
  const engine::Vector2 at = GameUtils::WorldToCanvas(menu->canvas_rect, menu->play_button_a->transform());
  // ShowAt applies the panel's own limits to the point, so its result is the expected value.
  // Computing it from the point alone would go wrong where the box is pushed back inside the
  // canvas.
  menu->tooltip_panel->ShowAt(at, "menu_back");
  EXPECT_FLOAT_EQ(shown.x, PanelPosition(*menu).x) << "the tooltip moves to the selected object";
  EXPECT_FLOAT_EQ(shown.y, PanelPosition(*menu).y);
}

// Refresh is called by hand three times under changing conditions: no pad, a pad with the menu
// present, and a run without a menu. The order matters, because the pad added for the second step
// stays connected for the third.
TEST_F(MenuWidgetTest, TheFocusHintActsOnlyForAGamepad) {
  MainMenu* menu = LoadMenu(0);
  auto sprite = engine::detail::NewObject<engine::Sprite>();
  auto target = MakeObject("Target", menu->canvas_rect);
  auto image = target->AddComponent<engine::Image>();
  auto child = MakeObject("Child", target->transform());
  auto hint = MakeObject("Hint")->AddComponent<GamepadFocusHint>();
  hint->target = target;
  // The two effects go to different objects: the selection moves to the target's child 0, while
  // the gamepad sprite goes on the target's own image.
  hint->use_child = true;
  hint->child_index = 0;
  hint->gamepad_sprite = sprite;
  // Starts from an empty selection, so that any selection found after Refresh must come from the
  // hint.
  engine::EventSystem::current()->SetSelectedGameObject({});
  hint->Refresh();
  EXPECT_FALSE(engine::EventSystem::current()->current_selected_game_object()) << "mouse only: nothing moves";
  EXPECT_FALSE(image->sprite());

  InputDriver::AddDevice("Gamepad", "pad");
  Step();
  hint->Refresh();
  EXPECT_EQ(engine::EventSystem::current()->current_selected_game_object(), child);
  EXPECT_EQ(image->sprite(), sprite);

  // In a run without a gamepad scheme the HUD keeps the target for later.
  GameState::main_menu = {};
  // With the menu reference cleared, the hint has to go through the player. The new input state
  // has not been given a gamepad scheme, so the HUD stores the target itself and not the child
  // that a selection would land on.
  auto player = MakeWith<PlayerController>("Player");
  player->hud = MakeWith<GameHud>("Hud");
  player->input = MakeWith<PlayerInputState>("Input");
  GameState::player = player;
  hint->Refresh();
  EXPECT_EQ(player->hud->rememberedSelection, target);
}

// The scene's popups and sub-page carry hints: under a gamepad, showing one selects its button.
TEST_F(MenuWidgetTest, TheScenesFocusHintsMoveTheGamepadsSelection) {
  MainMenu* menu = LoadMenu(0);
  // The scheme has to be in place before the pages open, because the hints act at the moment their
  // object is shown.
  UseGamepadScheme(*menu);
  // Reads the event system again on every call, so each check sees the selection as the last
  // opened page left it.
  auto selected = [] { return engine::EventSystem::current()->current_selected_game_object(); };
  menu->OpenSlotPage();
  menu->OpenRenamePopup();
  EXPECT_EQ(selected(), menu->rename_button->game_object());
  menu->OpenSettingsSubpage();
  EXPECT_EQ(selected(), Find("SettingsSubpage/SubpageBack"));
  // This popup and the unlock popup are shown by activation alone, with no menu method in between,
  // so the selection must come from the hint on the object itself.
  menu->news_popup->SetActive(true);
  EXPECT_EQ(selected(), Find("NewsPopup/CloseNews"));
  menu->unlock_popup->game_object()->SetActive(true);
  EXPECT_EQ(selected(), menu->unlock_popup_button);
}

// The settings page's slot button and the variant switch explain themselves while pointed at or
// selected; their tooltips are the two that sit aside of the selection.
TEST_F(MenuWidgetTest, TheSlotAndVariantButtonsShowTheirTooltips) {
  MainMenu* menu = LoadMenu(0);
  const auto* label = Find("MainPage/SwitchVariant")->GetComponent<MenuTooltipLabel>().get();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->tooltipKey, MenuTooltipLabel::kVariantTooltip);
  EXPECT_EQ(Find("SettingsPage/OpenSlots")->GetComponent<MenuTooltipLabel>()->tooltipKey, MenuTooltipLabel::kSlotsTooltip);
  EXPECT_EQ(Find("MainPage/SwitchVariant/Label")->GetComponent<engine::TMP_Text>()->text(),
            Localization::Translate({}, "menu_switch_variant"))
      << "the label stays localised";

  UseGamepadScheme(*menu);
  // Selecting the button is the whole trigger here: the test does not call the menu, so the label
  // component has to ask for the tooltip.
  engine::EventSystem::current()->SetSelectedGameObject(Find("MainPage/SwitchVariant"));
  ASSERT_TRUE(menu->tooltip_panel->game_object()->active_self());
  EXPECT_EQ(menu->tooltip_panel->text->text(), Localization::Translate({}, MenuTooltipLabel::kVariantTooltip));
  // The selection stays the same for both texts, so a difference in x can come only from the shift
  // that the fixed text gets.
  const engine::Vector3 shifted = PanelPosition(*menu);
  menu->ShowTooltipAtSelection("menu_back");
  EXPECT_NE(PanelPosition(*menu).x, shifted.x) << "the fixed text sits aside of the selection";
  // Moving the selection to an object elsewhere deselects the switch button, and that deselection
  // is what must hide the panel.
  engine::EventSystem::current()->SetSelectedGameObject(menu->play_button_a);
  EXPECT_FALSE(menu->tooltip_panel->game_object()->active_self()) << "deselecting hides it";
}

// The colour follows connected devices and not the active scheme, so this test adds a pad but
// leaves UseGamepadScheme out. RefreshColour is called again after the pad arrives to apply the
// change.
TEST_F(MenuWidgetTest, TheHighlightTakesTheGamepadColourWhileAGamepadIsConnected) {
  MainMenu* menu = LoadMenu(0);
  auto highlight = MakeObject("Highlight", menu->canvas_rect)->AddComponent<DeviceHighlight>();
  highlight->target = highlight->game_object()->AddComponent<engine::Button>();
  highlight->text = MakeWith<engine::TextMeshProUGUI>("Label", highlight->transform());
  highlight->text->set_text("menu_back");
  highlight->RefreshColour();
  EXPECT_TRUE(highlight->target->colors().selected_color == highlight->pointer_colour);
  InputDriver::AddDevice("Gamepad", "pad");
  Step();
  highlight->RefreshColour();
  EXPECT_TRUE(highlight->target->colors().selected_color == highlight->gamepad_colour)
      << "a connected gamepad counts even under the keyboard scheme";

  highlight->localise_on_start = true;  // its enabling ran before the test gave it a text
  highlight->LocaliseOnce();
  EXPECT_EQ(highlight->text->text(), "Back");
  // Putting the key back makes a second translation visible: if LocaliseOnce ran again, the text
  // would turn into "Back".
  highlight->text->set_text("menu_back");
  highlight->LocaliseOnce();
  EXPECT_EQ(highlight->text->text(), "menu_back") << "only the first call localises";
}

// The menu's binding sets and the reset button work on the player's action assets, whose
// overrides the binding store saves.
TEST_F(MenuWidgetTest, ResettingTheBindingsDropsThePlayersOverridesAndTheSavedText) {
  MainMenu* menu = LoadMenu(1);
  auto asset = menu->actions_variant_b;
  // Loading by path gives the same asset object the menu holds. An override made through one
  // reference is therefore seen by the menu, by the reset button and by this test alike.
  ASSERT_EQ(asset, engine::Resources::Load<engine::InputActionAsset>("input/player_actions_b"));
  engine::Ref<BindingsResetButton> reset = Find("SettingsPage/ResetBindings")->GetComponent<BindingsResetButton>();
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->actions, asset);
  asset->FindAction("Player/FireA")->ApplyBindingOverride(0, "<Keyboard>/k");
  const std::string saved = asset->SaveBindingOverridesAsJson();
  ASSERT_FALSE(saved.empty());
  // Both texts are stored after the menu has loaded, so its start does not read them. "kept" is no
  // bindings document, only a mark that shows whether the reset touches the other variant's key.
  engine::PlayerPrefs::SetString(InputBindingStore::kKeyVariantB, saved);
  engine::PlayerPrefs::SetString(InputBindingStore::kKeyVariantA, "kept");
  // The reset button sits on the settings page, which must be open for the click to reach it.
  menu->OpenSettings();
  Click(Find("SettingsPage/ResetBindings"));
  EXPECT_TRUE(asset->SaveBindingOverridesAsJson().empty());
  EXPECT_EQ(engine::PlayerPrefs::GetString(InputBindingStore::kKeyVariantB), "");
  EXPECT_EQ(engine::PlayerPrefs::GetString(InputBindingStore::kKeyVariantA), "kept") << "the other variant's stay";
}

// Start applies a document that the binding store wrote for the asset; damaged text, or a
// document of other bindings, leaves the defaults with a warning.
TEST_F(MenuWidgetTest, SavedBindingsLoadAtStartOnlyWhenTheStoreWroteThem) {
  auto player_b = engine::Resources::Load<engine::InputActionAsset>("input/player_actions_b");
  player_b->FindAction("Player/FireA")->ApplyBindingOverride(0, "<Keyboard>/k");
  // The asset writes the document itself, so it names bindings that really exist there. The
  // overrides are then removed, which leaves the saved text as the only source the menu's start
  // can restore them from.
  const std::string own = player_b->SaveBindingOverridesAsJson();
  player_b->RemoveAllBindingOverrides();
  const struct {
    const char* name;
    std::string text_b;
    bool loads_b;
  } cases[] = {
      {"own document", own, true},
      {"damaged text", "{not json", false},
      {"other bindings", R"({"bindings":[{"action":"UI/Cancel","id":"cancel-pad","path":"<Gamepad>/buttonSouth","interactions":"","processors":""}]})",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PlayerPrefs::SetString(InputBindingStore::kKeyVariantB, c.text_b);
    // Variant A gets damaged text in every round, so its asset must stay on the defaults even in
    // the round where variant B's document loads.
    engine::PlayerPrefs::SetString(InputBindingStore::kKeyVariantA, "{not json");
    // Taken before the menu loads, because the log can still hold warnings of earlier rounds. For
    // the damaged text the count must rise, giving true == !false; for the own document it must
    // stay, giving false == !true.
    const size_t warnings_before = WarningsAbout(InputBindingStore::kKeyVariantB);
    MainMenu* menu = LoadMenu(1);
    ASSERT_EQ(menu->actions_variant_b, player_b);
    EXPECT_EQ(menu->actions_variant_b->SaveBindingOverridesAsJson(), c.loads_b ? own : "");
    EXPECT_EQ(menu->actions_variant_a->SaveBindingOverridesAsJson(), "");
    EXPECT_EQ(WarningsAbout(InputBindingStore::kKeyVariantB) > warnings_before, !c.loads_b);
    // The assets are shared between loads and keep their overrides. Without this, the first
    // round's binding could still be there in the second and pass for one that was loaded.
    menu->actions_variant_b->RemoveAllBindingOverrides();
    menu->actions_variant_a->RemoveAllBindingOverrides();
  }
}

// The board dropdown's options are text keys: whatever rewrites its caption or fills its open list
// (a page step, a pick ignored while a download is out, the screen shown again, a language
// change while it was hidden) shows their translation.
TEST_F(MenuWidgetTest, TheBoardDropdownShowsTranslatedBoardsWhateverRewritesIt) {
  MainMenu* menu = LoadMenu(1);
  ASSERT_NE(menu, nullptr);
  Click(Find("MainPage/PlayB"));
  ASSERT_EQ(menu->panel_state, 5);
  engine::Ref<StageSelectMenu> screen = menu->stage_select;
  ASSERT_TRUE(screen && screen->board_dropdown && screen->board_dropdown->caption_text());
  engine::Ref<engine::TMP_Dropdown> dropdown = screen->board_dropdown;
  // Both helpers look up their text at the time of the call, so after a language change they give
  // the new caption and the new translation.
  auto caption = [&] { return dropdown->caption_text()->text(); };
  auto board = [](int i) { return Localization::Translate({}, StageSelectMenu::kBoardOptionKeys[i]); };
  // If a translation equalled its key, the checks below could not tell a translated caption from a
  // raw one.
  ASSERT_NE(board(0), StageSelectMenu::kBoardOptionKeys[0]) << "the keys have translations";
  EXPECT_EQ(caption(), board(0));

  // A screen that is busy ignores changes of board, so the flag is cleared before the step.
  screen->busy = false;
  screen->ChangeMode(1);
  EXPECT_EQ(caption(), board(1)) << "a page step";

  // The step above left mode 2 with board 1 shown. Picking option 0 while busy must leave the mode
  // at 2, yet the dropdown has already rewritten its caption, which then needs translating again.
  screen->busy = true;
  dropdown->set_value(0);
  EXPECT_EQ(screen->mode, 2) << "ignored while busy";
  EXPECT_EQ(caption(), board(0)) << "the pick stays shown, translated";

  screen->game_object()->SetActive(false);
  screen->game_object()->SetActive(true);
  EXPECT_EQ(caption(), board(0)) << "shown again";

  screen->busy = false;
  dropdown->Show();
  ASSERT_TRUE(dropdown->is_expanded());
  std::vector<std::string> items;
  // Filtering by name keeps the entries of the open list and leaves out other texts below the
  // dropdown, such as a caption. Two entries are expected, in the order of the option keys.
  for (const auto& label : dropdown->GetComponentsInChildren<engine::TextMeshProUGUI>())
    if (label->game_object()->name() == "Item Label") items.push_back(label->text());
  EXPECT_EQ(items, (std::vector<std::string>{board(0), board(1)})) << "the open list";
  dropdown->Hide();

  screen->game_object()->SetActive(false);
  // The screen is inactive during the change, so its caption has to catch up when it is shown
  // again.
  Localization::ChangeLanguage(GameLanguage::de_DE);
  screen->game_object()->SetActive(true);
  EXPECT_NE(board(0), StageSelectMenu::kBoardOptionKeys[0]);
  EXPECT_EQ(caption(), board(0)) << "in the language chosen while it was hidden";
  // The language is global, so it is put back for the tests that follow. The checks since the
  // change are EXPECTs, which do not end the test, so this line runs even when one fails.
  Localization::ChangeLanguage(GameLanguage::en_US);
}

// Records the button of every click that reaches it, as an inventory slot's handler sees it.
class ClickProbe : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  // Buttons are kept in order of arrival and without merging, so a missing, doubled or swapped
  // click shows up in the list.
  void OnPointerClick(engine::PointerEventData& e) override { buttons.push_back(e.button); }
  std::vector<engine::InputButton> buttons;
};
ENGINE_COMPONENT(ClickProbe);

// The inventory's context menus open on a right click: the mouse's right button reaches the menus'
// widgets through each scene's UI input module.
TEST_F(MenuWidgetTest, TheMouseRightButtonReachesTheMenusWidgets) {
  for (int variant : {0, 1}) {
    SCOPED_TRACE(variant);
    MainMenu* menu = LoadMenu(variant);
    ASSERT_NE(menu, nullptr);
    auto slot = MakeObject("Slot", menu->canvas_rect);
    auto rt = slot->AddComponent<engine::RectTransform>();
    rt->set_size_delta({200, 200});
    slot->AddComponent<engine::Image>();
    // As the last sibling the box lies over the menu's pages, so the clicks land on it and not on
    // a page below.
    slot->transform()->SetAsLastSibling();
    auto probe = slot->AddComponent<ClickProbe>();
    Step();
    const engine::Vector3 at = slot->transform()->position();
    // MoveMouse takes a distance and not a place, so the present position is read first. In the
    // second round the mouse is still where the first one left it.
    const engine::Vector2 from = engine::Mouse::current()->position()->ReadValue();
    // The new scene's module learns the pointer's place from a move.
    InputDriver::MoveMouse({at.x - from.x - 10, at.y - from.y});
    Step();
    // The two moves add up to the box's position: from x 400 to a box at x 960, the first goes 960
    // - 400 - 10 = 550 and this one the last 10.
    InputDriver::MoveMouse({10, 0});
    Step();
    for (const char* path : {"<Mouse>/rightButton", "<Mouse>/leftButton"}) {
      // Press and release each get a frame of their own, so the click of one button is complete
      // before the next begins.
      InputDriver::Press(path);
      Step();
      InputDriver::Release(path);
      Step();
    }
    EXPECT_EQ(probe->buttons, (std::vector<engine::InputButton>{engine::InputButton::Right, engine::InputButton::Left}));
  }
}

}  // namespace
}  // namespace game::testing
