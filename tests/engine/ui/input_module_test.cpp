#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/testing/input_driver.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

constexpr const char* kActions = R"({
  "name": "UiControls",
  "maps": [{
    "name": "UI",
    "actions": [
      {"name": "Point", "type": "PassThrough", "expected_control_type": "Vector2"},
      {"name": "Click", "type": "PassThrough", "expected_control_type": "Button"},
      {"name": "Navigate", "type": "PassThrough", "expected_control_type": "Vector2"},
      {"name": "Submit", "type": "Button"},
      {"name": "Cancel", "type": "Button"}
    ],
    "bindings": [
      {"path": "<Mouse>/position", "action": "Point"},
      {"path": "<Mouse>/leftButton", "action": "Click"},
      {"path": "<Gamepad>/leftStick", "action": "Navigate"},
      {"path": "<Keyboard>/enter", "action": "Submit"},
      {"path": "<Keyboard>/escape", "action": "Cancel"}
    ]
  }]
})";

class InputModuleTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    std::string error;
    asset_ = InputActionAsset::FromJson(kActions, "ui_controls", &error);
    ASSERT_TRUE(asset_) << error;
    module_ = events_->game_object()->AddComponent<InputSystemUIInputModule>();
    module_->set_actions_asset(asset_);
    module_->set_point(Reference("UI/Point"));
    module_->set_left_click(Reference("UI/Click"));
    module_->set_move(Reference("UI/Navigate"));
    module_->set_submit(Reference("UI/Submit"));
    module_->set_cancel(Reference("UI/Cancel"));
  }
  Ref<InputActionReference> Reference(const char* name) {
    Ref<InputActionReference> r = detail::NewObject<InputActionReference>();
    r->set_action(asset_->FindAction(name));
    EXPECT_TRUE(r->action()) << name;
    return r;
  }

  Ref<InputActionAsset> asset_;
  Ref<InputSystemUIInputModule> module_;
};

TEST_F(InputModuleTest, MouseClicksAButtonThroughTheActions) {
  Ref<Button> button = MakeWidget<Button>("Button", {100, 0});
  int clicks = 0;
  button->on_click().AddListener([&] { ++clicks; });
  EXPECT_TRUE(asset_->FindAction("UI/Point")->enabled()) << "the module enables its actions";
  InputDriver::MoveMouse(ScreenOf({100, 0}));
  Step();
  InputDriver::Press("<Mouse>/leftButton");
  Step();
  EXPECT_TRUE(events_->current_selected_game_object() == button->game_object());
  InputDriver::Release("<Mouse>/leftButton");
  Step();
  EXPECT_EQ(clicks, 1);
  // A null reference switches that input off.
  module_->set_left_click({});
  InputDriver::Press("<Mouse>/leftButton");
  Step();
  InputDriver::Release("<Mouse>/leftButton");
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputModuleTest, StickNavigatesWithRepeatAndKeysSubmit) {
  InputDriver::AddDevice("Gamepad", "Pad");
  Step();
  Ref<Button> a = MakeWidget<Button>("A", {0, 100});
  Ref<Button> b = MakeWidget<Button>("B", {0, 0});
  Ref<Button> c = MakeWidget<Button>("C", {0, -100});
  int submitted = 0;
  c->on_click().AddListener([&] { ++submitted; });
  a->Select();
  InputDriver::SetStick("<Gamepad>/leftStick", {0, -1});
  Step();
  EXPECT_TRUE(events_->current_selected_game_object() == b->game_object());
  Step(10);  // held, inside the repeat delay
  EXPECT_TRUE(events_->current_selected_game_object() == b->game_object());
  Step(25);
  EXPECT_TRUE(events_->current_selected_game_object() == c->game_object()) << "a held stick repeats";
  InputDriver::SetStick("<Gamepad>/leftStick", {0, -0.3f});
  Step();
  InputDriver::Press("<Keyboard>/enter");
  Step();
  InputDriver::Release("<Keyboard>/enter");
  Step();
  EXPECT_EQ(submitted, 1);
}

}  // namespace
}  // namespace engine::testing
