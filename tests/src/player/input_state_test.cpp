// The input state's action flags from the default action assets, the gated writes, the control
// scheme following the device touched last, the device family and its glyph name, and the menu's
// twin.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/screen.h"
#include "engine/core/time.h"
#include "engine/testing/input_driver.h"
#include "engine/testing/json_fixture.h"
#include "src/core/device_glyph_registry.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/scene/input_scheme_watcher.h"
#include "src/scene/player_input_state.h"
#include "tests/src/player/player_fixture.h"

namespace game {
namespace {

using engine::testing::InputDriver;

// Shared setup for the tests below: objects are built from JSON, the input driver stands in for
// the devices, and Step() runs the frames that turn device changes into flags. The waits work out
// at 60 frames a second, 12 steps being 0.2 s.
class InputStateTest : public testing::PlayerTest {
 protected:
  // Puts PlayerInput and PlayerInputState on one object, joined by the object name "input". The
  // component picks its action asset from GameState::stats.game_variant during this call, so a
  // test that cares about the variant sets it first.
  engine::Ref<PlayerInputState> MakeInputState() {
    auto go = engine::testing::LoadObject(R"({"name": "input", "components": [
        {"type": "PlayerInput", "fields": {"actions": {"asset": "input/player_actions_a"},
                                           "notification_behavior": "InvokeCSharpEvents"}},
        {"type": "PlayerInputState", "fields": {"player_input": {"object": "input"},
                                                "actions_variant_a": {"asset": "input/player_actions_a"},
                                                "actions_variant_b": {"asset": "input/player_actions_b"}}}]})");
    return go->GetComponent<PlayerInputState>();
  }
  // The registry is shared through GameState::glyph_registry. Tests that check
  // GameState::input_scheme_name create it before the input object.
  engine::Ref<DeviceGlyphRegistry> MakeGlyphRegistry() {
    auto registry = MakeWith<DeviceGlyphRegistry>("glyphs");
    GameState::glyph_registry = registry;
    return registry;
  }
};

// Variant B is the telling half: the JSON hands PlayerInput the variant A asset, so B can be found
// there only if loading replaced it. No frame is stepped, so the replacement has to be complete
// when MakeInputState returns.
TEST_F(InputStateTest, TheVariantPicksTheActionAssetOfThePlayerInput) {
  GameState::stats.game_variant = 1;
  auto b = MakeInputState();
  EXPECT_EQ(b->player_input->actions(), b->actions_variant_b);
  GameState::stats.game_variant = 0;
  auto a = MakeInputState();
  EXPECT_EQ(a->player_input->actions(), a->actions_variant_a);
}

// One row per button: the control pressed, then the flags pressing and releasing it leave.
struct ButtonCase {
  // Control path given to the driver for both the press and the release.
  const char* path;
  // Pointer to the flag that must be true one frame after the press. For sprint and reload this is
  // the held flag itself, as their rows name no separate pressed flag.
  bool PlayerInputState::*pressed;
  bool PlayerInputState::*held;      // or null
  bool PlayerInputState::*released;  // or null
  bool stays_after_release;          // a pressed flag only its consumer clears
};

class InputButtonTest : public InputStateTest, public ::testing::WithParamInterface<ButtonCase> {};

// Runs one press and release per row, with a frame after each so that the state can take the
// change in. Null members skip their checks, so a row claims nothing about flags it leaves out.
TEST_P(InputButtonTest, PressAndReleaseSetTheActionFlags) {
  const ButtonCase c = GetParam();
  auto state = MakeInputState();
  Step();
  InputDriver::Press(c.path);
  Step();
  EXPECT_TRUE((*state).*c.pressed) << c.path;
  if (c.held != nullptr) {
    EXPECT_TRUE((*state).*c.held) << c.path;
  }
  InputDriver::Release(c.path);
  Step();
  // Nothing in this test consumes the flag, so a latched one such as accept_pressed is still true
  // here, while sprint_held has dropped with the key.
  EXPECT_EQ((*state).*c.pressed, c.stays_after_release) << c.path;
  if (c.held != nullptr) {
    EXPECT_FALSE((*state).*c.held) << c.path;
  }
  if (c.released != nullptr) {
    EXPECT_TRUE((*state).*c.released) << c.path;
  }
}

// Rows ending in true are latched presses that outlive the release. The four ending in false,
// sprint, reload, extra life and shop, must read false one frame after the key goes up.
INSTANTIATE_TEST_SUITE_P(
    Buttons, InputButtonTest,
    ::testing::Values(
        ButtonCase{"<Mouse>/leftButton", &PlayerInputState::fire_a_pressed, &PlayerInputState::fire_a_held,
                   &PlayerInputState::fire_a_released, true},
        ButtonCase{"<Mouse>/rightButton", &PlayerInputState::fire_b_pressed, &PlayerInputState::fire_b_held,
                   &PlayerInputState::fire_b_released, true},
        ButtonCase{"<Keyboard>/space", &PlayerInputState::accept_pressed, nullptr, nullptr, true},
        ButtonCase{"<Keyboard>/c", &PlayerInputState::skill_pressed, nullptr, nullptr, true},
        ButtonCase{"<Keyboard>/1", &PlayerInputState::group2_pressed, nullptr, &PlayerInputState::group2_released, true},
        ButtonCase{"<Keyboard>/leftShift", &PlayerInputState::sprint_held, nullptr, nullptr, false},
        ButtonCase{"<Keyboard>/r", &PlayerInputState::reload_held, nullptr, nullptr, false},
        ButtonCase{"<Keyboard>/enter", &PlayerInputState::extra_life_pressed, nullptr, nullptr, false},
        ButtonCase{"<Keyboard>/x", &PlayerInputState::shop_primary_pressed, nullptr, nullptr, false}));

TEST_F(InputStateTest, WhilePausedATrueValueOfAGatedActionIsDropped) {
  auto state = MakeInputState();
  Step();
  // A time scale of zero is all this test sets to make the pause; no player or pause menu is
  // involved.
  engine::Time::set_time_scale(0.0f);
  InputDriver::Press("<Mouse>/leftButton");
  InputDriver::Press("<Keyboard>/space");
  Step();
  EXPECT_FALSE(state->fire_a_pressed);
  EXPECT_FALSE(state->fire_a_held);
  EXPECT_FALSE(state->accept_pressed);
  // A release always lands, and the ungated shop key works in the pause.
  InputDriver::Release("<Mouse>/leftButton");
  InputDriver::Press("<Keyboard>/x");
  Step();
  EXPECT_TRUE(state->fire_a_released);
  EXPECT_TRUE(state->shop_primary_pressed);
  // The setter is called directly to show both directions of the gate: true is dropped during the
  // pause, false goes through. The flag is raised by hand in between, because the setter cannot
  // raise it here and clearing a false flag would prove nothing.
  state->SetAbilityPressed(true);
  EXPECT_FALSE(state->ability_pressed);
  state->ability_pressed = true;
  state->SetAbilityPressed(false);
  EXPECT_FALSE(state->ability_pressed);
}

TEST_F(InputStateTest, MoveAndLookFollowTheKeysAndTheScaledMouse) {
  auto state = MakeInputState();
  Step();
  InputDriver::Press("<Keyboard>/w");
  InputDriver::Press("<Keyboard>/d");
  InputDriver::MoveMouse({40, -20});
  Step();
  // W and D together would be (1, 1); the expected vector has length 1, so each axis is 1 /
  // sqrt(2) = 0.7071.
  EXPECT_NEAR(state->move.x, 0.7071f, 1e-3f);
  EXPECT_NEAR(state->move.y, 0.7071f, 1e-3f);
  // The mouse binding scales a pixel to a twentieth.
  EXPECT_NEAR(state->look.x, 2.0f, 1e-5f);
  // The sign is kept: -20 pixels / 20 = -1.
  EXPECT_NEAR(state->look.y, -1.0f, 1e-5f);
  // Look is the motion of one frame and not a held value, so a frame without mouse movement must
  // bring it back to exactly zero.
  Step();  // no motion this frame
  EXPECT_EQ(state->look, (engine::Vector2{0, 0}));
}

// The layout and display name describe the device to add; device_name is the family name expected
// from detection.
struct FamilyCase {
  const char* layout;
  const char* display_name;
  const char* device_name;
};

class DeviceFamilyTest : public InputStateTest, public ::testing::WithParamInterface<FamilyCase> {};

// Follows a pad from its first button press to its family name. The scheme changes within a frame,
// but the name waits for a countdown, so the two are checked at different times.
TEST_P(DeviceFamilyTest, AGamepadTakesTheSchemeAndItsFamilyNameReachesTheGlyphs) {
  const FamilyCase c = GetParam();
  MakeGlyphRegistry();
  auto state = MakeInputState();
  Step(40);  // the first detection, half a second after start, names the keyboard
  EXPECT_EQ(state->player_input->current_control_scheme(), PlayerInputState::kKeyboardMouseScheme);
  InputDriver::AddDevice(c.layout, c.display_name);
  Step();
  InputDriver::Press("<Gamepad>/buttonSouth");
  Step();
  EXPECT_TRUE(state->IsGamepadScheme()) << c.display_name;
  // IsSchemeNamed is false on the pad and true in the later tests once keyboard and mouse are in
  // use, so it works here as the opposite of IsGamepadScheme.
  EXPECT_FALSE(state->IsSchemeNamed());
  // A positive timer shows that the scheme change armed the delayed detection.
  EXPECT_GT(state->device_check_timer, 0.0f);
  Step(32);  // half a second of unscaled time later the family is known
  EXPECT_EQ(state->device_name, c.device_name);
  EXPECT_EQ(GameState::input_scheme_name, c.device_name);
  EXPECT_FALSE(engine::Cursor::visible());
}

// The last row is a pad with a plain layout and an unspecific name; it falls back to the first
// family, the same result as the first row.
INSTANTIATE_TEST_SUITE_P(Families, DeviceFamilyTest,
                         ::testing::Values(FamilyCase{"XInputController", "Xbox Controller", "GamepadFamily1"},
                                           FamilyCase{"DualShockGamepad", "DualSense Wireless Controller", "GamepadFamily2"},
                                           FamilyCase{"SwitchProControllerHID", "Pro Controller", "GamepadFamily3"},
                                           FamilyCase{"Gamepad", "Generic USB Pad", "GamepadFamily1"}));

TEST_F(InputStateTest, BackOnTheKeyboardTheSchemeAndNameFollowAndABurstGivesOneDetection) {
  auto state = MakeInputState();
  Step(40);
  InputDriver::AddDevice("Gamepad", "Generic USB Pad");
  Step();
  // Moving a stick takes the scheme just as a button press does in the family test.
  InputDriver::SetStick("<Gamepad>/leftStick", {0, 1});
  Step();
  ASSERT_TRUE(state->IsGamepadScheme());
  Step(40);
  ASSERT_EQ(state->device_name, "GamepadFamily1");
  // The stick is centred first so that the key is the only control in use when the scheme is
  // decided.
  InputDriver::SetStick("<Gamepad>/leftStick", {0, 0});
  InputDriver::Press("<Keyboard>/w");
  Step();
  EXPECT_TRUE(state->IsSchemeNamed());
  const float armed = state->device_check_timer;
  EXPECT_GT(armed, 0.0f);
  // Another change 0.2 s later does not re-arm the countdown.
  Step(12);
  // Called directly to stand for a second change while the countdown runs. In all 12 + 20 = 32
  // frames pass, about 0.53 s, enough for the first countdown of half a second. Had this call
  // re-armed it, the 20 frames left, about 0.33 s, would be too short and the name would still be
  // the pad's.
  state->ScheduleDetection(*state->player_input);
  EXPECT_LT(state->device_check_timer, armed);
  Step(20);
  EXPECT_EQ(state->device_name, "KeyboardMouse");
}

TEST_F(InputStateTest, LosingThePairedDevicePausesOnThePauseMenu) {
  auto player = MakeBarePlayer();
  auto hud = MakeWith<GameHud>("hud");
  player->hud = hud;
  auto state = MakeInputState();
  Step();
  auto pad = InputDriver::AddDevice("Gamepad", "Pad");
  Step();
  // The press makes the pad the device in use; the assertion below confirms it, so that the
  // removal is the loss of an active device.
  InputDriver::Press("<Gamepad>/buttonSouth");
  Step();
  ASSERT_TRUE(state->IsGamepadScheme());
  InputDriver::RemoveDevice(pad);
  Step();
  EXPECT_TRUE(player->paused);
  EXPECT_EQ(engine::Time::time_scale(), 0.0f);  // applied at the end of the frame
}

TEST_F(InputStateTest, ThePauseButtonOpensThePauseMenuOverARunningRunOnly) {
  auto player = MakeBarePlayer();
  player->hud = MakeWith<GameHud>("hud");
  auto state = MakeInputState();
  InputDriver::AddDevice("Gamepad", "Pad");
  Step();
  // The cinematic flag blocks the menu but not the input: pause_pressed is still set, while the
  // player stays unpaused.
  player->cinematic = true;
  InputDriver::Press("<Gamepad>/start");
  Step();
  EXPECT_TRUE(state->pause_pressed);
  EXPECT_FALSE(player->paused);  // not during the intro
  // The button has to go up before the second attempt, so that the next press is a new one and not
  // the old one still held.
  InputDriver::Release("<Gamepad>/start");
  Step();
  player->cinematic = false;
  InputDriver::Press("<Gamepad>/start");
  Step();
  EXPECT_TRUE(player->paused);
  EXPECT_EQ(engine::Time::time_scale(), 0.0f);
}

TEST_F(InputStateTest, TheMenuWatcherStoresItsMessagesAndNamesTheDeviceAfterAChange) {
  auto go = engine::testing::LoadObject(R"({"name": "menu", "components": [
      {"type": "PlayerInput", "fields": {"actions": {"asset": "input/player_actions_a"},
                                         "notification_behavior": "SendMessages"}},
      {"type": "InputSchemeWatcher", "fields": {"player_input": {"object": "menu"}}}]})");
  auto watcher = go->GetComponent<InputSchemeWatcher>();
  MakeGlyphRegistry();
  // Set before the first frame, because the watcher starts out with the name already stored in
  // GameState instead of detecting one. The third family also differs from the one detected at the
  // end, so the change is visible.
  GameState::input_scheme_name = "GamepadFamily3";
  Step();
  EXPECT_EQ(watcher->device_name, "GamepadFamily3");
  engine::InputValue pressed(1.0f, {}, 1.0f);
  // The message handlers are called directly here, and their values must be stored at once, with
  // no frame in between.
  watcher->OnBack(pressed);
  watcher->OnNavigate(engine::InputValue(0.0f, {0, -1}, 1.0f));
  EXPECT_TRUE(watcher->back_pressed);
  EXPECT_EQ(watcher->navigate, (engine::Vector2{0, -1}));
  InputDriver::AddDevice("XInputController", "XInput Gamepad");
  Step();
  InputDriver::Press("<Gamepad>/rightShoulder");
  Step();
  EXPECT_TRUE(watcher->next_page_pressed);
  EXPECT_TRUE(watcher->IsGamepadScheme());
  Step();
  // The shoulder button is still down, yet the flag is gone a frame later: the watcher keeps this
  // press for one frame, unlike the latched flags of the run's input.
  EXPECT_FALSE(watcher->next_page_pressed);
  Step(32);  // the delayed detection; the menu knows "xinput" as the first family
  EXPECT_EQ(watcher->device_name, "GamepadFamily1");
  EXPECT_EQ(GameState::input_scheme_name, "GamepadFamily1");
}

// The run's input and the menu's watcher share one device rule; what tells them apart is that the
// menu takes only a click, not a moved mouse, as mouse use.
TEST_F(InputStateTest, AMovedMouseNamesKeyboardAndMouseInTheRunButNotInTheMenu) {
  MakeGlyphRegistry();
  auto state = MakeInputState();
  // The menu gets its own PlayerInput, so both components see the same driver events
  // independently.
  auto menu = engine::testing::LoadObject(R"({"name": "menu", "components": [
      {"type": "PlayerInput", "fields": {"actions": {"asset": "input/player_actions_a"},
                                         "notification_behavior": "SendMessages"}},
      {"type": "InputSchemeWatcher", "fields": {"player_input": {"object": "menu"}}}]})");
  auto watcher = menu->GetComponent<InputSchemeWatcher>();
  Step(40);
  ASSERT_TRUE(state->IsSchemeNamed());
  ASSERT_TRUE(watcher->IsSchemeNamed());
  // Both names are set to a family that keyboard and mouse detection cannot give. A name that
  // changes therefore proves the mouse was recognised, and one that stays proves it was not.
  state->device_name = watcher->device_name = "GamepadFamily2";
  InputDriver::MoveMouse({5, 0});
  Step();
  // Detection is triggered by hand on both sides and read without another frame, so the result
  // does not depend on the countdown.
  state->DetectDeviceType();
  watcher->OnControlsChanged();
  EXPECT_EQ(state->device_name, "KeyboardMouse");
  EXPECT_EQ(watcher->device_name, "GamepadFamily2");
  // The click is the counterpart of the movement above: the same handler now replaces the planted
  // name, which shows that the earlier refusal was due to the kind of mouse use.
  InputDriver::Press("<Mouse>/leftButton");
  Step();
  watcher->OnControlsChanged();
  EXPECT_EQ(watcher->device_name, "KeyboardMouse");
}

}  // namespace
}  // namespace game
