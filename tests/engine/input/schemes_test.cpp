/*
 * Checks how a player picks a control scheme from the connected devices and changes it when
 * another device is used. The fixture hands the action asset to a PlayerInput and records scheme
 * changes and lost devices through listeners; the tests then add, use or remove devices and step
 * the runtime. Pairing decides what acts: input from an unpaired device does nothing unless it
 * causes a switch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/input/input_fixture.h"

namespace engine {
namespace {

class SchemeTest : public InputTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because the lines after it create objects in the runtime.
    InputTest::SetUp();
    asset = LoadAsset();
    player = MakeWith<PlayerInput>("player");
    player->set_notification_behavior(PlayerNotifications::InvokeCSharpEvents);
    player->set_actions(asset);
    // The listeners are added after the actions are set, so the list starts empty and holds later
    // changes, not the choice of the first scheme. They capture the fixture, whose members must
    // outlive the calls.
    player->on_controls_changed().AddListener([this](PlayerInput& p) { changes.push_back(p.current_control_scheme()); });
    player->on_device_lost().AddListener([this](PlayerInput&) { ++lost; });
  }
  Ref<InputActionAsset> asset;
  Ref<PlayerInput> player;
  std::vector<std::string> changes;
  int lost = 0;
};

TEST_F(SchemeTest, StartsOnTheFirstSchemeThatFitsAndSwitchesOnAnotherDevice) {
  EXPECT_EQ(player->current_control_scheme(), "Keyboard&Mouse");
  // The scheme takes both keyboard and mouse, which is why a keyboard alone is refused in a later
  // test.
  EXPECT_EQ(player->devices().size(), 2u);
  Ref<InputAction> interact = asset->FindAction("Interact");
  Ref<InputDevice> pad = Driver::AddDevice("DualShockGamepad", "Wireless Controller");
  Step();
  EXPECT_TRUE(changes.empty());  // connecting alone does not switch
  Driver::Press("<Gamepad>/buttonSouth");
  Step();
  // The more specific layout wins over the generic gamepad scheme.
  EXPECT_EQ(changes, std::vector<std::string>{"PlayStation"});
  // A switch replaces the paired devices rather than adding to them.
  ASSERT_EQ(player->devices().size(), 1u);
  EXPECT_EQ(player->devices()[0], pad);
  EXPECT_TRUE(interact->WasPressedThisFrame());  // the switching press also acts
  // The keyboard is no longer paired, so its key only switches back.
  Driver::Release("<Gamepad>/buttonSouth");
  Driver::Press("<Keyboard>/e");
  Step();
  EXPECT_EQ(changes, (std::vector<std::string>{"PlayStation", "Keyboard&Mouse"}));
  EXPECT_TRUE(interact->IsPressed());
  // Mouse motion is noise: it never switches.
  player->set_never_auto_switch_control_schemes(false);
  Driver::Release("<Keyboard>/e");
  // A stick moved this far counts as deliberate use, unlike mouse motion, and brings the
  // PlayStation scheme back.
  Driver::SetStick("<Gamepad>/leftStick", Vector2{0, 1});
  Step();
  EXPECT_EQ(player->current_control_scheme(), "PlayStation");
  Driver::MoveMouse(Vector2{5, 5});
  Step();
  EXPECT_EQ(player->current_control_scheme(), "PlayStation");
}

TEST_F(SchemeTest, NeverAutoSwitchKeepsTheSchemeAndExplicitSwitchWorks) {
  player->set_never_auto_switch_control_schemes(true);
  Ref<InputDevice> pad = Driver::AddDevice("Gamepad", "Generic Pad");
  Step();
  Driver::Press("<Gamepad>/buttonSouth");
  Step();
  EXPECT_EQ(player->current_control_scheme(), "Keyboard&Mouse");
  EXPECT_FALSE(asset->FindAction("Interact")->IsPressed());  // unpaired device does not act
  std::vector<Ref<InputDevice>> devices{pad};
  // Turning off automatic switching doesn't block an explicit one; the scheme is found from the
  // devices passed in.
  EXPECT_TRUE(player->SwitchCurrentControlScheme(devices));
  EXPECT_EQ(player->current_control_scheme(), "Gamepad");
  EXPECT_EQ(changes, std::vector<std::string>{"Gamepad"});
  EXPECT_TRUE(player->SwitchCurrentControlScheme(devices));  // no change, no second notice
  EXPECT_EQ(changes.size(), 1u);
  std::vector<Ref<InputDevice>> keyboard_only{Keyboard::current()};
  EXPECT_FALSE(player->SwitchCurrentControlScheme(keyboard_only));  // the mouse is required too
  EXPECT_EQ(player->current_control_scheme(), "Gamepad");
}

TEST_F(SchemeTest, LosingThePairedDeviceIsReported) {
  Ref<InputDevice> pad = Driver::AddDevice("XInputController", "Xbox Controller");
  Step();
  Driver::Press("<Gamepad>/start");
  Step();
  // This pad ends up on the general Gamepad scheme, where the DualShock pad got its own.
  EXPECT_EQ(player->current_control_scheme(), "Gamepad");
  int removed = 0;
  InputSystem::on_device_change().AddListener([&removed](Ref<InputDevice>, InputDeviceChange c) {
    if (c == InputDeviceChange::Removed) ++removed;
  });
  Driver::RemoveDevice(pad);
  // This step delivers both notices and clears the pairing. The reference to the pad turns null
  // only after the second step, so it can't be checked here.
  Step();
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(removed, 1);
  EXPECT_TRUE(player->devices().empty());
  EXPECT_FALSE(Gamepad::current());
  Step();
  EXPECT_FALSE(pad);  // destroyed at the end of the frame it was removed in
}

TEST_F(SchemeTest, ActionTriggeredSeesEveryPhase) {
  std::vector<InputActionPhase> phases;
  player->on_action_triggered().AddListener([&phases](CallbackContext& ctx) {
    // Filters by name so that phases of other actions can't enter the list.
    if (ctx.action()->name() == "Fire") phases.push_back(ctx.phase());
  });
  Driver::Press("<Mouse>/leftButton");
  Step();
  Driver::Release("<Mouse>/leftButton");
  Step();
  EXPECT_EQ(phases, (std::vector<InputActionPhase>{InputActionPhase::Started, InputActionPhase::Performed,
                                                   InputActionPhase::Canceled}));
  // Disabling the player disables its actions at once, with no step in between.
  player->set_enabled(false);
  EXPECT_FALSE(asset->FindAction("Fire")->enabled());
}

}  // namespace
}  // namespace engine
