/*
 * Checks the path from simulated devices through input actions and the UI input module to buttons
 * and click handlers. The fixture loads an action asset from JSON, adds the module to the event
 * system's object and points its references at actions by name. Tests then change a device's state
 * through InputDriver and call Step, so that the module sees each change in a frame of its own.
 * The outcome is read from click counters, recorded buttons or the current selection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/screen.h"
#include "engine/input/input.h"
#include "engine/testing/input_driver.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Navigate is bound only to the stick and Submit only to Enter, which lets a later test tell this
// asset's bindings from another's.
constexpr const char* kActions = R"({
  "name": "UiControls",
  "maps": [{
    "name": "UI",
    "actions": [
      {"name": "Point", "type": "PassThrough", "expected_control_type": "Vector2"},
      {"name": "Click", "type": "PassThrough", "expected_control_type": "Button"},
      {"name": "Navigate", "type": "PassThrough", "expected_control_type": "Vector2"},
      {"name": "Submit", "type": "Button"},
      {"name": "Cancel", "type": "Button"},
      {"name": "RightClick", "type": "PassThrough", "expected_control_type": "Button"},
      {"name": "MiddleClick", "type": "PassThrough", "expected_control_type": "Button"}
    ],
    "bindings": [
      {"path": "<Mouse>/position", "action": "Point"},
      {"path": "<Mouse>/leftButton", "action": "Click"},
      {"path": "<Mouse>/rightButton", "action": "RightClick"},
      {"path": "<Mouse>/middleButton", "action": "MiddleClick"},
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
    // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test runs on
    // a null asset.
    ASSERT_TRUE(asset_) << error;
    module_ = events_->game_object()->AddComponent<InputSystemUIInputModule>();
    module_->set_actions_asset(asset_);
    // Right and middle click are left without a reference; the test that needs them sets them
    // itself.
    module_->set_point(Reference("UI/Point"));
    module_->set_left_click(Reference("UI/Click"));
    module_->set_move(Reference("UI/Navigate"));
    module_->set_submit(Reference("UI/Submit"));
    module_->set_cancel(Reference("UI/Cancel"));
  }
  // Makes a new reference on each call, from a name in "Map/Action" form. An unknown name marks
  // the test as failed but still returns a reference, because the fatal ASSERT macros cannot be
  // used in a function that returns a value.
  Ref<InputActionReference> Reference(const char* name) {
    Ref<InputActionReference> r = detail::NewObject<InputActionReference>();
    r->set_action(asset_->FindAction(name));
    EXPECT_TRUE(r->action()) << name;
    return r;
  }

  // Kept so that tests can look up its actions and hand it back to the module after a swap.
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
  // Checked before the release: the press alone selects, while the click is counted only once the
  // button is up.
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

TEST_F(InputModuleTest, ALockedCursorPressesNothingOnTheUi) {
  Ref<Button> button = MakeWidget<Button>("Button", {100, 0});
  int clicks = 0;
  button->on_click().AddListener([&] { ++clicks; });
  // The pointer is put on the button while the cursor is still free, so that the lock state alone
  // decides whether the clicks count.
  InputDriver::MoveMouse(ScreenOf({100, 0}));
  Step();
  // Press and release each get their own frame, so the module sees both changes.
  auto click = [this] {
    InputDriver::Press("<Mouse>/leftButton");
    Step();
    InputDriver::Release("<Mouse>/leftButton");
    Step();
  };
  Cursor::set_lock_state(CursorLockMode::Locked);
  click();
  EXPECT_EQ(clicks, 0) << "in play the button fires a weapon";
  // Pressed while locked and released once the cursor is free again: no click either.
  InputDriver::Press("<Mouse>/leftButton");
  Step();
  Cursor::set_lock_state(CursorLockMode::None);
  InputDriver::Release("<Mouse>/leftButton");
  Step();
  EXPECT_EQ(clicks, 0);
  Cursor::set_lock_state(CursorLockMode::Confined);
  click();
  EXPECT_EQ(clicks, 1) << "a confined cursor still points";
  // The lock state is static and would carry over into later tests.
  Cursor::set_lock_state(CursorLockMode::None);
}

TEST_F(InputModuleTest, StickNavigatesWithRepeatAndKeysSubmit) {
  // The stick binding needs a gamepad to exist, and the step lets the new device take effect
  // before it is used.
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
  // The first move comes at once, in the frame where the tilt is seen.
  EXPECT_TRUE(events_->current_selected_game_object() == b->game_object());
  Step(10);  // held, inside the repeat delay
  EXPECT_TRUE(events_->current_selected_game_object() == b->game_object());
  // Brings the hold to 35 further frames, long enough for a repeat to go on from B to C.
  Step(25);
  EXPECT_TRUE(events_->current_selected_game_object() == c->game_object()) << "a held stick repeats";
  // Eased back to a slight tilt, not to zero. The submit below landing on C shows that the
  // selection stayed there.
  InputDriver::SetStick("<Gamepad>/leftStick", {0, -0.3f});
  Step();
  // Submit goes to the selected button and fires the same listeners as a click.
  InputDriver::Press("<Keyboard>/enter");
  Step();
  InputDriver::Release("<Keyboard>/enter");
  Step();
  EXPECT_EQ(submitted, 1);
}

// Records the button of every click that reaches it.
class ClickRecorder : public Behaviour, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData& e) override { buttons.push_back(e.button); }
  // In order of arrival, so the test can match it against the order of its presses.
  std::vector<InputButton> buttons;
};
ENGINE_COMPONENT(ClickRecorder);

TEST_F(InputModuleTest, RightAndMiddleClicksFromTheMouseReachTheUiAsTheirButtons) {
  // The fixture leaves these two unset, so without them only the left button would be recorded.
  module_->set_right_click(Reference("UI/RightClick"));
  module_->set_middle_click(Reference("UI/MiddleClick"));
  Ref<ClickRecorder> slot = MakeWidget<ClickRecorder>("Slot", {0, 0});
  InputDriver::MoveMouse(ScreenOf({0, 0}));
  Step();
  // The order here must match the expected list below.
  for (const char* path : {"<Mouse>/rightButton", "<Mouse>/middleButton", "<Mouse>/leftButton"}) {
    InputDriver::Press(path);
    Step();
    InputDriver::Release(path);
    Step();
  }
  EXPECT_EQ(slot->buttons, (std::vector<InputButton>{InputButton::Right, InputButton::Middle, InputButton::Left}));
  // Without a reference that button is off.
  module_->set_right_click({});
  InputDriver::Press("<Mouse>/rightButton");
  Step();
  InputDriver::Release("<Mouse>/rightButton");
  Step();
  EXPECT_EQ(slot->buttons.size(), 3u);
}

// A second asset with the same action names and other bindings, and no Cancel action.
constexpr const char* kOtherActions = R"({
  "name": "UiControlsB",
  "maps": [{
    "name": "UI",
    "actions": [
      {"name": "Point", "type": "PassThrough", "expected_control_type": "Vector2"},
      {"name": "Click", "type": "PassThrough", "expected_control_type": "Button"},
      {"name": "Navigate", "type": "PassThrough", "expected_control_type": "Vector2"},
      {"name": "Submit", "type": "Button"}
    ],
    "bindings": [
      {"path": "<Mouse>/position", "action": "Point"},
      {"path": "<Mouse>/leftButton", "action": "Click"},
      {"path": "2DVector", "action": "Navigate", "composite": true},
      {"name": "down", "path": "<Keyboard>/s", "action": "Navigate", "part_of_composite": true},
      {"path": "<Keyboard>/space", "action": "Submit"}
    ]
  }]
})";

TEST_F(InputModuleTest, NewActionsAssetRepointsEveryReferenceToItsSameNamedAction) {
  std::string error;
  Ref<InputActionAsset> other = InputActionAsset::FromJson(kOtherActions, "ui_controls_b", &error);
  ASSERT_TRUE(other) << error;
  Ref<Button> a = MakeWidget<Button>("A", {0, 100});
  Ref<Button> b = MakeWidget<Button>("B", {0, 0});
  int submitted = 0;
  b->on_click().AddListener([&] { ++submitted; });

  // Each reference is looked up again by its action's name in the new asset. Its bindings differ,
  // so the key presses further down show which asset is live.
  module_->set_actions_asset(other);
  EXPECT_EQ(module_->actions_asset(), other);
  EXPECT_EQ(module_->submit()->action(), other->FindAction("UI/Submit"));
  EXPECT_EQ(module_->move()->action(), other->FindAction("UI/Navigate"));
  EXPECT_EQ(module_->point()->action(), other->FindAction("UI/Point"));
  EXPECT_EQ(module_->left_click()->action(), other->FindAction("UI/Click"));
  EXPECT_FALSE(module_->cancel()) << "no action of that name: the reference is cleared";
  EXPECT_FALSE(LoggedOfType(LogType::Warning).empty());
  EXPECT_TRUE(other->FindAction("UI/Submit")->enabled()) << "the module enables the new actions";
  // At most one asset's actions may be live; otherwise Enter would go on submitting next to Space.
  EXPECT_FALSE(asset_->FindAction("UI/Submit")->enabled()) << "and disables the old ones it enabled";

  // The new asset's bindings drive navigation and submit; the old ones no longer do.
  a->Select();
  // S is the down part of the new asset's 2D vector composite, so it moves the selection from A to
  // B.
  InputDriver::Press("<Keyboard>/s");
  Step();
  InputDriver::Release("<Keyboard>/s");
  Step();
  EXPECT_TRUE(events_->current_selected_game_object() == b->game_object());
  // Enter is bound only in the first asset. B is selected by now, so a submit that got through
  // would be counted.
  InputDriver::Press("<Keyboard>/enter");
  Step();
  InputDriver::Release("<Keyboard>/enter");
  Step();
  EXPECT_EQ(submitted, 0);
  InputDriver::Press("<Keyboard>/space");
  Step();
  InputDriver::Release("<Keyboard>/space");
  Step();
  EXPECT_EQ(submitted, 1);

  // Going back finds the first asset's actions again (the cleared cancel stays off).
  module_->set_actions_asset(asset_);
  EXPECT_EQ(module_->submit()->action(), asset_->FindAction("UI/Submit"));
  // The first asset does have a Cancel action, but the reference was cleared in the first swap, so
  // there is nothing left to repoint.
  EXPECT_FALSE(module_->cancel());
  EXPECT_FALSE(other->FindAction("UI/Submit")->enabled());
}

}  // namespace
}  // namespace engine::testing
