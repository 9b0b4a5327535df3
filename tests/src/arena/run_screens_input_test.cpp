// The run's screens as the arena's content builds them: the pause menu's settings page changes and
// saves options, the scene's UI module runs on the player's actions and control scheme, and the
// weapon-rule buttons of the start panel choose the rule.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/input/input_action.h"
#include "engine/input/player_input.h"
#include "engine/testing/input_driver.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_module.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/hud/options_menu.h"
#include "src/scene/player_input_state.h"
#include "tests/src/arena/arena_fixture.h"

namespace game::testing {
namespace {

using engine::testing::InputDriver;

// The descendant at a slash-separated path of child names, or null.
engine::Ref<engine::GameObject> RunScreenChild(engine::Ref<engine::GameObject> root, std::string_view path) {
  while (root && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    engine::Ref<engine::GameObject> next;
    for (int i = 0; i < root->transform()->child_count(); ++i) {
      engine::Ref<engine::Transform> child = root->transform()->GetChild(i);
      if (child->game_object()->name() == name) next = child->game_object();
    }
    root = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return root;
}

void ClickByContent(const engine::Ref<engine::GameObject>& object) {
  ASSERT_TRUE(object);
  engine::Ref<engine::Button> button = object->GetComponent<engine::Button>();
  ASSERT_TRUE(button);
  button->on_click().Invoke();
}

class RunScreensInputTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    ASSERT_TRUE(LoadArena("stage_01"));
    hud = player->hud;
    ASSERT_TRUE(hud);
  }
  void Tap(const std::string& path) {
    InputDriver::Press(path);
    Step();
    InputDriver::Release(path);
    Step();
  }
  engine::Ref<GameHud> hud;
};

// The pause menu's options button opens the settings page with the main menu's controls; moving
// one changes the option and saves it; its back button returns to the sub page, as the back input does.
TEST_F(RunScreensInputTest, ThePauseMenuSettingsPageChangesAnOptionAndSavesIt) {
  hud->OpenPauseMenu();
  ClickByContent(RunScreenChild(hud->pauseMainPage, "Options"));
  Step();
  OptionsMenu* options = hud->optionsMenu.get();
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->game_object()->active_in_hierarchy());
  EXPECT_FALSE(hud->pauseMainPage->active_self());
  ASSERT_EQ(options->pages.size(), 5u);
  EXPECT_TRUE(options->pages[1]->active_self()) << "the settings open on their second page";

  ASSERT_TRUE(options->look_sensitivity_slider);
  options->look_sensitivity_slider->set_value(1.2f);
  EXPECT_NEAR(GameState::options.look_sensitivity, 1.2f, 1e-5f);
  EXPECT_EQ(options->look_sensitivity_label->text(), "12.0");
  ASSERT_TRUE(options->vsync_toggle);
  options->vsync_toggle->set_is_on(!GameState::options.vsync);
  const bool vsync = GameState::options.vsync;
  const StoredOptions live = GameState::options;
  GameState::LoadGame(GameState::settings.current_slot, 0);
  EXPECT_NEAR(GameState::options.look_sensitivity, 1.2f, 1e-5f) << "the change was saved";
  EXPECT_EQ(GameState::options.vsync, vsync);
  GameState::options = live;

  ClickByContent(RunScreenChild(options->game_object(), "Back"));
  EXPECT_FALSE(options->game_object()->active_self());
  EXPECT_TRUE(hud->pauseSubPage->active_self());
}

// The scene's UI module runs on the asset the player's input state chose for the variant, so the player's control scheme decides which device drives the UI: Enter
// under the keyboard scheme and the south button once a gamepad took over click the selected
// weapon-rule button, which sets the rule and leaves only its own button pressable.
TEST_F(RunScreensInputTest, TheUiModuleFollowsThePlayersAssetAndSchemeToTheRuleButtons) {
  engine::Ref<engine::EventSystem> events = engine::EventSystem::current();
  ASSERT_TRUE(events);
  engine::Ref<engine::InputSystemUIInputModule> module = events->game_object()->GetComponent<engine::InputSystemUIInputModule>();
  ASSERT_TRUE(module);
  PlayerInputState* input = player->input.get();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->ui_input_module, module);
  auto expect_module_on = [&](const engine::Ref<engine::InputActionAsset>& asset) {
    ASSERT_EQ(input->player_input->actions(), asset);
    EXPECT_EQ(module->actions_asset(), asset);
    for (const auto& ref : {module->point(), module->left_click(), module->move(), module->submit(), module->cancel()}) {
      ASSERT_TRUE(ref && ref->action());
      EXPECT_EQ(ref->action()->action_map()->asset(), asset) << ref->action()->name();
    }
  };
  const auto asset_a = engine::Resources::Load<engine::InputActionAsset>("input/player_actions_a");
  const auto asset_b = engine::Resources::Load<engine::InputActionAsset>("input/player_actions_b");
  {
    SCOPED_TRACE("variant B, the arena's own");
    expect_module_on(asset_b);
  }
  {
    // The set-up of a variant-A run takes the module to the other asset, and back for B.
    SCOPED_TRACE("variant A");
    enemies->is_variant_b = false;
    input->Awake();
    expect_module_on(asset_a);
    enemies->is_variant_b = true;
    input->Awake();
    expect_module_on(asset_b);
  }
  const auto asset = asset_b;

  hud->startPanel->SetActive(true);
  engine::Ref<engine::Button> off = player->weapon_rule_buttons[0];
  engine::Ref<engine::Button> on = player->weapon_rule_buttons[1];
  ASSERT_TRUE(off && on);
  EXPECT_EQ(off->game_object(), RunScreenChild(hud->startPanel, "WeaponRules/RuleOff"));
  EXPECT_EQ(on->game_object(), RunScreenChild(hud->startPanel, "WeaponRules/RuleOn"));

  struct Case {
    const char* name;
    bool gamepad;
    const char* submit;
  };
  const std::vector<Case> cases{{"keyboard", false, "<Keyboard>/enter"}, {"gamepad", true, "<Gamepad>/buttonSouth"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.gamepad) {
      InputDriver::AddDevice("Gamepad", "pad");
      Step();
      InputDriver::SetStick("<Gamepad>/rightStick", {1, 0});
      Step();
      InputDriver::SetStick("<Gamepad>/rightStick", {0, 0});
      Step();
    }
    ASSERT_EQ(input->IsGamepadScheme(), c.gamepad);
    for (const auto& b : {off, on}) b->set_interactable(true);
    player->offer_held_weapons = false;
    events->SetSelectedGameObject(on->game_object());
    Tap(c.submit);
    EXPECT_TRUE(player->offer_held_weapons);
    EXPECT_TRUE(on->interactable());
    EXPECT_FALSE(off->interactable());
    EXPECT_EQ(module->actions_asset(), asset) << "a scheme change keeps the asset";
  }
}

}  // namespace
}  // namespace game::testing
