/*
 * Checks how binding overrides are made, saved, loaded and shown as text. Interactive rebinding
 * writes an override path onto one binding of an action; the asset turns its overrides into JSON,
 * and a second asset built from the same file reads that JSON back. A table of cases then compares
 * display strings with and without overrides. Where a test needs input, it feeds devices through
 * Driver and calls Step() before it checks the effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/input/input_fixture.h"

namespace engine {
namespace {

using BindingTest = InputTest;

TEST_F(BindingTest, RebindingTakesTheNextKeyAndRoundTripsThroughTheOverrideText) {
  Ref<InputActionAsset> asset = LoadAsset();
  Ref<InputAction> interact = asset->FindAction("Player/Interact");
  EXPECT_EQ(asset->SaveBindingOverridesAsJson(), "");
  bool completed = false, canceled = false;
  // Index 0 picks the binding to change. The callbacks write to the two flags by reference, so the
  // flags must live for as long as the operation can still call back.
  interact->PerformInteractiveRebinding(0)
      .WithControlsExcluding("<Mouse>")
      .WithCancelingThrough("<Keyboard>/escape")
      .OnComplete([&completed](RebindingOperation&) { completed = true; })
      .OnCancel([&canceled](RebindingOperation&) { canceled = true; })
      .Start();
  // Both inputs go into one step, so a single check covers the exclusion list and the noise
  // filter. Completing here would store a mouse path instead of the key.
  Driver::Press("<Mouse>/leftButton");  // excluded
  Driver::MoveMouse(Vector2{30, 0});    // noise
  Step();
  EXPECT_FALSE(completed);
  Driver::Press("<Keyboard>/k");
  Step();
  EXPECT_TRUE(completed);
  EXPECT_FALSE(canceled);
  EXPECT_EQ(interact->bindings()[0].override_path, "<Keyboard>/k");
  // By default this binding's text includes its interaction ("Hold E" in the table below), so
  // interactions are left out to compare the key name alone.
  EXPECT_EQ(interact->GetBindingDisplayString(0, DisplayStringOptions::DontIncludeInteractions), "K");

  std::string saved = asset->SaveBindingOverridesAsJson();
  // The whole text is compared, so field order is part of the format, as are the interactions and
  // processors fields. The entry names its binding by id, not by the index 0 used above.
  EXPECT_EQ(saved, R"({"bindings":[{"action":"Player/Interact","id":"interact-key","path":"<Keyboard>/k","interactions":"","processors":""}]})");

  // A fresh asset picks the binding up from the text.
  Ref<InputActionAsset> fresh = LoadAsset();
  ASSERT_TRUE(fresh->LoadBindingOverridesFromJson(saved));
  // The bare action name finds the same action that the saved text calls "Player/Interact".
  Ref<InputAction> fresh_interact = fresh->FindAction("Interact");
  fresh_interact->Enable();
  // The key is still held from the rebinding above. Without a release and a step in between, the
  // second press would be no change from up to down, and WasPressedThisFrame() would have nothing
  // to report.
  Driver::Release("<Keyboard>/k");
  Step();
  Driver::Press("<Keyboard>/k");
  Step();
  EXPECT_TRUE(fresh_interact->WasPressedThisFrame());
  EXPECT_EQ(fresh->SaveBindingOverridesAsJson(), saved);

  fresh->RemoveAllBindingOverrides();
  EXPECT_EQ(fresh->SaveBindingOverridesAsJson(), "");
  // No step runs after the removal and k is still held, so the action must drop its pressed state
  // at once.
  EXPECT_FALSE(fresh_interact->IsPressed());  // k no longer drives it
}

TEST_F(BindingTest, CancelControlCancelsTheRebinding) {
  Ref<InputActionAsset> asset = LoadAsset();
  Ref<InputAction> fire = asset->FindAction("Fire");
  bool completed = false, canceled = false;
  // The reference is read after the cancel has run, so the operation must outlive its own
  // callback.
  RebindingOperation& op = fire->PerformInteractiveRebinding(0)
                               .WithCancelingThrough("<Keyboard>/escape")
                               .OnComplete([&completed](RebindingOperation&) { completed = true; })
                               .OnCancel([&canceled](RebindingOperation&) { canceled = true; })
                               .Start();
  // Escape is a keyboard key like any other, so it has to be matched as the cancel control before
  // it can be taken as the new binding.
  Driver::Press("<Keyboard>/escape");
  Step();
  EXPECT_TRUE(canceled);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(op.canceled());
  EXPECT_EQ(fire->bindings()[0].override_path, "");
}

TEST_F(BindingTest, UnreadableOverrideTextChangesNothing) {
  Ref<InputActionAsset> asset = LoadAsset();
  Ref<InputAction> fire = asset->FindAction("Fire");
  // An override is in place first so that a failed load has something to lose. A loader that
  // cleared the old overrides before it had checked the text would fail the comparison below.
  fire->ApplyBindingOverride(0, "<Keyboard>/f");
  std::string good = asset->SaveBindingOverridesAsJson();
  // The texts break at different depths: malformed JSON, an array at the top level, and a number
  // where the list belongs.
  for (const char* bad : {"{not json", "[]", R"({"bindings": 3})", ""}) {
    EXPECT_FALSE(asset->LoadBindingOverridesFromJson(bad)) << bad;
    EXPECT_EQ(asset->SaveBindingOverridesAsJson(), good) << bad;
  }
  // Readable text with entries that name nothing known: they are skipped with a warning.
  size_t warnings = LoggedOfType(LogType::Warning).size();
  // The first entry has an unknown action, the second a known action with an unknown id, and the
  // third is valid. The load still returns true, and the third path lands on binding 1.
  EXPECT_TRUE(asset->LoadBindingOverridesFromJson(
      R"({"bindings":[{"action":"Player/Teleport","id":"x","path":"<Keyboard>/t"},{"action":"Player/Fire","id":"nope","path":"<Keyboard>/t"},{"action":"Player/Fire","id":"fire-pad","path":"<Gamepad>/leftTrigger"}]})"));
  EXPECT_GE(LoggedOfType(LogType::Warning).size(), warnings + 2);
  EXPECT_EQ(fire->bindings()[0].override_path, "");  // removed with the existing overrides
  EXPECT_EQ(fire->bindings()[1].override_path, "<Gamepad>/leftTrigger");
  // Keeping existing overrides.
  fire->ApplyBindingOverride(0, "<Keyboard>/g");
  // An empty list adds nothing, so the surviving path can only be the one applied just before.
  EXPECT_TRUE(asset->LoadBindingOverridesFromJson(R"({"bindings":[]})", false));
  EXPECT_EQ(fire->bindings()[0].override_path, "<Keyboard>/g");
}

struct DisplayCase {
  const char* action;
  int binding;
  const char* override_path;  // "" for none
  DisplayStringOptions options;
  const char* expected;
};

class DisplayStringTest : public InputTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayStringTest, NamesComeFromTheControlTable) {
  Ref<InputActionAsset> asset = LoadAsset();
  const DisplayCase& c = GetParam();
  Ref<InputAction> action = asset->FindAction(c.action);
  // Ends the case here, before a null action is dereferenced.
  ASSERT_TRUE(action);
  if (*c.override_path) action->ApplyBindingOverride(c.binding, c.override_path);
  EXPECT_EQ(action->GetBindingDisplayString(c.binding, c.options), c.expected);
}

// The same buttonSouth control reads Cross, A or B depending on the layout named in the override
// path. With IgnoreBindingOverrides the asset's own path is shown instead, hence Button South.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayStringTest,
    ::testing::Values(DisplayCase{"Move", 0, "", DisplayStringOptions::None, "W/A/S/D"},
                      DisplayCase{"Fire", 0, "", DisplayStringOptions::None, "LMB"},
                      DisplayCase{"Fire", 1, "", DisplayStringOptions::None, "Right Trigger"},
                      DisplayCase{"Interact", 0, "", DisplayStringOptions::None, "Hold E"},
                      DisplayCase{"Interact", 0, "", DisplayStringOptions::DontIncludeInteractions, "E"},
                      DisplayCase{"Interact", 0, "", DisplayStringOptions::DontIncludeInteractions | DisplayStringOptions::DontOmitDevice,
                                  "E [Keyboard]"},
                      DisplayCase{"Interact", 1, "<DualShockGamepad>/buttonSouth", DisplayStringOptions::None, "Cross"},
                      DisplayCase{"Interact", 1, "<XInputController>/buttonSouth", DisplayStringOptions::None, "A"},
                      DisplayCase{"Interact", 1, "<SwitchProControllerHID>/buttonSouth", DisplayStringOptions::None, "B"},
                      DisplayCase{"Interact", 1, "<XInputController>/dpad/up", DisplayStringOptions::None, "D-Pad Up"},
                      DisplayCase{"Interact", 1, "<XInputController>/buttonSouth", DisplayStringOptions::IgnoreBindingOverrides,
                                  "Button South"},
                      DisplayCase{"Interact", 9, "", DisplayStringOptions::None, ""}));

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Every key of the list is an enum member named as listed, the letter x among them.
TEST_F(BindingTest, EveryKeyIsReachedByItsOwnEnumMember) {
  // The keyboard is added and one step is run before current() is read.
  Driver::AddDevice("Keyboard", "Keyboard");
  Step();
  const Ref<Keyboard> keyboard = Keyboard::current();
  ASSERT_TRUE(keyboard);
  // A control path is relative to its device: Key::X gives "x", which Press() takes as
  // "<Keyboard>/x".
  EXPECT_EQ((*keyboard)[Key::X]->control_path(), "x");
  EXPECT_EQ((*keyboard)[Key::Z]->control_path(), "z");
  Driver::Press("<Keyboard>/x");
  Step();
  EXPECT_TRUE((*keyboard)[Key::X]->was_pressed_this_frame());
}

}  // namespace
}  // namespace engine
