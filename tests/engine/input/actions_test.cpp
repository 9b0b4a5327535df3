/*
 * Feeds made-up keyboard, mouse and gamepad events through Driver and checks what actions, device
 * controls and the older Input queries report. Driver calls take effect in the next Step, so tests
 * follow the order of press or move, Step, then check. Actions come from an asset, loaded by the
 * fixture or parsed from JSON in the test, and are enabled before their values are read.
 * Parameterised tests cover processors, rejected assets, any-key paths and action lookup, with
 * each row giving an input and its expected outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/input/input_fixture.h"

namespace engine {
namespace {

TEST_F(InputTest, KeyPressIsSeenInExactlyOneFrame) {
  Ref<InputActionAsset> asset = LoadAsset();
  Ref<InputAction> submit = asset->FindAction("UI/Submit");
  ASSERT_TRUE(submit);
  submit->Enable();
  Driver::Press("<Keyboard>/enter");
  EXPECT_FALSE(submit->IsPressed());  // nothing applies before the input phase
  Step();
  EXPECT_TRUE(submit->WasPressedThisFrame());
  EXPECT_TRUE(submit->triggered());
  EXPECT_TRUE(submit->IsPressed());
  EXPECT_TRUE((*Keyboard::current().get())[Key::Enter]->was_pressed_this_frame());
  // A step with no new event: the key is still held, so IsPressed stays true while the queries
  // about this frame fall back to false.
  Step();
  EXPECT_FALSE(submit->WasPressedThisFrame());
  EXPECT_FALSE(submit->triggered());
  EXPECT_TRUE(submit->IsPressed());
  Driver::Release("<Keyboard>/enter");
  // Release mirrors the press, being reported in this one frame and gone in the next.
  Step();
  EXPECT_TRUE(submit->WasReleasedThisFrame());
  EXPECT_FALSE(submit->IsPressed());
  Step();
  EXPECT_FALSE(submit->WasReleasedThisFrame());
}

TEST_F(InputTest, ButtonAndValueCallbacksFollowThePhases) {
  Ref<InputActionAsset> asset = LoadAsset();
  asset->Enable();
  std::vector<std::string> log;
  // Builds a listener that logs its label, the action's name and the button state. The label is
  // captured by copy because it is a parameter of record, which has returned by the time the
  // listener runs.
  auto record = [&log](const char* what) {
    return [&log, what](CallbackContext& ctx) {
      log.push_back(std::string(what) + ":" + ctx.action()->name() + (ctx.ReadValueAsButton() ? ":on" : ":off"));
    };
  };
  for (const char* name : {"Fire", "Move"}) {
    Ref<InputAction> a = asset->FindAction(name);
    a->started().AddListener(record("started"));
    a->performed().AddListener(record("performed"));
    a->canceled().AddListener(record("canceled"));
  }
  Driver::Press("<Mouse>/leftButton");
  Driver::Press("<Keyboard>/w");
  Step();
  // Move is already under way from w, so a second key performs it again with a new value and does
  // not start it anew.
  Driver::Press("<Keyboard>/d");
  Step();
  // Three releases fall in one step but are applied one by one. Letting go of w leaves d held, so
  // Move performs once more and still reads on; letting go of d brings it to zero and cancels it.
  Driver::Release("<Mouse>/leftButton");
  Driver::Release("<Keyboard>/w");
  Driver::Release("<Keyboard>/d");
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"started:Fire:on", "performed:Fire:on", "started:Move:on", "performed:Move:on",
                                           "performed:Move:on", "canceled:Fire:off", "performed:Move:on",
                                           "canceled:Move:off"}));
}

TEST_F(InputTest, CompositesReadKeysNormalisedAndTheStickAsIs) {
  Ref<InputActionAsset> asset = LoadAsset();
  Ref<InputAction> move = asset->FindAction("Move");
  move->Enable();
  Driver::Press("<Keyboard>/w");
  Driver::Press("<Keyboard>/d");
  Step();
  // Up and right together make (1, 1), of length 1.414; normalised, each part is 0.7071, so a
  // diagonal is no stronger than one key.
  Vector2 v = move->ReadValue<Vector2>();
  EXPECT_NEAR(v.x, 0.70710677f, 1e-6f);
  EXPECT_NEAR(v.y, 0.70710677f, 1e-6f);
  Driver::Release("<Keyboard>/w");
  Driver::Release("<Keyboard>/d");
  ASSERT_TRUE(Driver::AddDevice("Gamepad", "Test Pad"));
  Step();
  ASSERT_TRUE(Gamepad::current());
  EXPECT_EQ(move->ReadValue<Vector2>().x, 0.0f);
  // The stick's vector has length of about 0.56 and must come through unchanged. Normalising it as
  // the keys are would lose how far it is pushed.
  Driver::SetStick("<Gamepad>/leftStick", Vector2{-0.25f, 0.5f});
  Step();
  v = move->ReadValue<Vector2>();
  EXPECT_FLOAT_EQ(v.x, -0.25f);
  EXPECT_FLOAT_EQ(v.y, 0.5f);
  EXPECT_EQ(move->phase(), InputActionPhase::Performed);
  // Back at rest the action is Waiting, still enabled and ready to start again, which differs from
  // the Disabled phase.
  Driver::SetStick("<Gamepad>/leftStick", Vector2{});
  Step();
  EXPECT_EQ(move->phase(), InputActionPhase::Waiting);
  EXPECT_EQ(move->ReadValue<Vector2>().y, 0.0f);
}

TEST_F(InputTest, MouseDeltaLastsOneUpdateAndProcessorsApply) {
  Ref<InputActionAsset> asset = LoadAsset();
  Ref<InputAction> look = asset->FindAction("Player/Look");
  look->Enable();
  int performed = 0;
  look->performed().AddListener([&performed](CallbackContext&) { ++performed; });
  Driver::MoveMouse(Vector2{10, 4});
  Driver::MoveMouse(Vector2{2, 0});
  Step();
  EXPECT_FLOAT_EQ(look->ReadValue<Vector2>().x, 6.0f);  // (10 + 2) * 0.5
  // The position is read from the device, so the action's halving does not touch it. It also stays
  // at 12 in the next step, when the delta has dropped to zero.
  EXPECT_FLOAT_EQ(Mouse::current()->position()->ReadValue().x, 12.0f);
  Step();
  EXPECT_FLOAT_EQ(look->ReadValue<Vector2>().x, 0.0f);
  EXPECT_FLOAT_EQ(Mouse::current()->position()->ReadValue().x, 12.0f);
  EXPECT_EQ(performed, 3);  // two moves, then back to zero
}

// A binding's processors, applied to a mouse move of (4, -2): names and true/false in any case,
// an argument that is not a number reads as the processor's default.
struct ProcessorCase {
  // One or more processors separated by semicolons and applied from left to right, each with
  // optional named arguments.
  const char* processors;
  Vector2 expected;
};
class ProcessorTest : public InputTest, public ::testing::WithParamInterface<ProcessorCase> {};

TEST_P(ProcessorTest, ApplyToTheBoundControlsValue) {
  // The row's text is spliced between two raw strings to form the asset, so it must not contain a
  // quote or a backslash that would break the JSON.
  const std::string json = std::string(R"({"maps": [{"name": "P", "actions": [{"name": "Look", "type": "PassThrough"}],
      "bindings": [{"path": "<Mouse>/delta", "action": "Look", "processors": ")") +
                           GetParam().processors + R"("}]}]})";
  std::string error;
  Ref<InputActionAsset> asset = InputActionAsset::FromJson(json, "processors.json", &error);
  // Stops here if the asset did not parse, since the handle would be empty and is used next.
  ASSERT_TRUE(asset) << error;
  Ref<InputAction> look = asset->FindAction("P/Look");
  look->Enable();
  Driver::MoveMouse(Vector2{4, -2});
  Step();
  const Vector2 v = look->ReadValue<Vector2>();
  EXPECT_FLOAT_EQ(v.x, GetParam().expected.x) << GetParam().processors;
  EXPECT_FLOAT_EQ(v.y, GetParam().expected.y) << GetParam().processors;
}

// In the row with x=oops, x keeps its default factor 1 and y is tripled: (4, -6). Normalising (4,
// -2) divides by 4.472 to give (0.894, -0.447), and scaling by 5 then gives (4.472, -2.236). In
// the last row the scale gives (-4, -2), and the inversion flips x alone, because invertX defaults
// to true and invertY=0 counts as false: (4, -2).
INSTANTIATE_TEST_SUITE_P(
    Cases, ProcessorTest,
    ::testing::Values(ProcessorCase{"invertVector2", {-4, 2}}, ProcessorCase{"invertVector2(invertX=false)", {4, 2}},
                      ProcessorCase{"InvertVector2(invertY=FALSE)", {-4, -2}},
                      ProcessorCase{"scaleVector2(x=2,y=0.5)", {8, -1}}, ProcessorCase{"scaleVector2(x=oops,y=3)", {4, -6}},
                      ProcessorCase{"normalizeVector2;scaleVector2(x=5,y=5)", {4.472136f, -2.236068f}},
                      ProcessorCase{"scaleVector2(x=-1);invertVector2(invertY=0)", {4, -2}}));

TEST_F(InputTest, InputWorksAtTimeScaleZero) {
  Ref<InputActionAsset> asset = LoadAsset();
  Ref<InputAction> fire = asset->FindAction("Fire");
  fire->Enable();
  Time::set_time_scale(0);
  Driver::Press("<Mouse>/leftButton");
  Step();
  EXPECT_TRUE(fire->WasPressedThisFrame());
  // The time scale is set through a static call and not on an object of this test, so it is put
  // back. A failed EXPECT does not end the test, so this line is still reached.
  Time::set_time_scale(1);
}

TEST_F(InputTest, DisablingCancelsAndStopsReading) {
  Ref<InputActionAsset> asset = LoadAsset();
  Ref<InputAction> fire = asset->FindAction("Fire");
  fire->Enable();
  int canceled = 0;
  fire->canceled().AddListener([&canceled](CallbackContext&) { ++canceled; });
  Driver::Press("<Mouse>/leftButton");
  Step();
  // No Step follows: the cancel callback, the phase and the zero value must all be there as soon
  // as Disable returns. The mouse button is still held, so the zero comes from disabling and not
  // from a release.
  fire->Disable();
  EXPECT_EQ(canceled, 1);
  EXPECT_EQ(fire->phase(), InputActionPhase::Disabled);
  EXPECT_FALSE(fire->IsPressed());
  EXPECT_EQ(fire->ReadValue<float>(), 0.0f);
}

TEST_F(InputTest, LegacyQueriesReadTheSameDevices) {
  Driver::Press("<Keyboard>/l");
  Driver::Press("<Mouse>/rightButton");
  Driver::MoveMouse(Vector2{100, 50});
  Driver::Scroll(Vector2{0, 2});
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::L));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::L));
  EXPECT_FALSE(Input::GetKey(KeyCode::J));
  // Button 1 is the right one, and KeyCode::Mouse1 below reads that same button as a key.
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  EXPECT_TRUE(Input::any_key());
  EXPECT_FLOAT_EQ(Input::mouse_position().x, 100.0f);
  EXPECT_FLOAT_EQ(Input::mouse_position().y, 50.0f);
  // The axis gives a tenth of the scroll amount: 2 becomes 0.2. Like a mouse move, it lasts one
  // update and reads zero after the next step.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  Driver::Release("<Keyboard>/l");
  Driver::Release("<Mouse>/rightButton");
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::L));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::any_key());
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
  // An unknown axis reads as zero and logs an error, so a misspelt name does not pass silently.
  EXPECT_EQ(Input::GetAxis("No Such Axis"), 0.0f);
  EXPECT_FALSE(LoggedOfType(LogType::Error).empty());
}

TEST_F(InputTest, DriverRejectsUnknownPathsAndLayouts) {
  // Errors are counted from here, so that any logged earlier by the fixture do not upset the sum.
  // The four to come are the three presses and the device with an unknown layout.
  size_t errors = LoggedOfType(LogType::Error).size();
  Driver::Press("<Gamepad>/buttonSouth");  // no gamepad connected
  Driver::Press("<Keyboard>/noSuchKey");
  // The device must stand in angle brackets; without them the path is refused even though a
  // keyboard has a space key.
  Driver::Press("Keyboard/space");
  EXPECT_FALSE(Driver::AddDevice("Toaster", "T-1000"));
  // Steps before looking at any_key, because a press wrongly accepted would not show until it was
  // applied.
  Step();
  EXPECT_EQ(LoggedOfType(LogType::Error).size(), errors + 4);
  EXPECT_FALSE(Input::any_key());
}

struct BadAsset {
  const char* json;
  const char* message;  // part of the error
};

class BadAssetTest : public InputTest, public ::testing::WithParamInterface<BadAsset> {};

TEST_P(BadAssetTest, IsRejectedWithFileAndObjectNamed) {
  std::string error;
  // The second argument is just the name the error reports as its source; the JSON comes from the
  // row, and no file of that name is needed.
  EXPECT_FALSE(InputActionAsset::FromJson(GetParam().json, "bad.json", &error));
  EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Each row breaks one rule: syntax, field names, action type, the action a binding names, device
// layout, order of composite parts, processor name, and the layout in a control scheme. Bindings
// have no name of their own to report, so the error for the missing action points to its position,
// binding 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAssetTest,
    ::testing::Values(
        BadAsset{"{", "not valid JSON"}, BadAsset{R"({"mapz": []})", "unknown field \"mapz\""},
        BadAsset{R"({"maps": [{"name": "P", "actions": [{"name": "A", "type": "Toggle"}]}]})", "action 'A'"},
        BadAsset{R"({"maps": [{"name": "P", "bindings": [{"path": "<Keyboard>/a", "action": "Nope"}]}]})", "binding 0"},
        BadAsset{R"({"maps": [{"name": "P", "actions": [{"name": "A"}], "bindings": [{"path": "<Toaster>/a", "action": "A"}]}]})",
                 "unknown layout"},
        BadAsset{R"({"maps": [{"name": "P", "actions": [{"name": "A"}], "bindings": [{"name": "up", "path": "<Keyboard>/w", "action": "A", "part_of_composite": true}]}]})",
                 "must follow its composite"},
        BadAsset{R"({"maps": [{"name": "P", "actions": [{"name": "A"}], "bindings": [{"path": "<Keyboard>/a", "action": "A", "processors": "explode"}]}]})",
                 "processors"},
        BadAsset{R"({"control_schemes": [{"name": "X", "devices": [{"layout": "Wheel"}]}]})", "control scheme 'X'"}));

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Controls are actuated away from rest; a threshold asks for at least that much.
TEST_F(InputTest, IsActuatedFollowsMagnitudeAndThreshold) {
  Driver::AddDevice("Gamepad", "Pad");
  // The added gamepad gets its step before Gamepad::current is asked for it.
  Step();
  Ref<Keyboard> kb = Keyboard::current();
  Ref<Gamepad> pad = Gamepad::current();
  ASSERT_TRUE(kb && pad);
  EXPECT_FALSE(kb->any_key()->IsActuated());
  Driver::Press("<Keyboard>/k");
  // A push of 0.3 is away from rest, so it counts when no threshold is given, but it falls short
  // of the 0.5 asked for below.
  Driver::SetStick("<Gamepad>/leftStick", {0.3f, 0});
  Driver::Press("<Gamepad>/rightTrigger", 0.6f);
  Step();
  EXPECT_TRUE(kb->any_key()->IsActuated()) << "a held key actuates the keyboard's any-key control";
  EXPECT_TRUE((*kb.get())[Key::K]->IsActuated());
  EXPECT_FALSE((*kb.get())[Key::J]->IsActuated());
  EXPECT_TRUE(pad->left_stick()->IsActuated());
  EXPECT_FALSE(pad->left_stick()->IsActuated(0.5f));
  Ref<InputControl> trigger = pad->FindControl("rightTrigger");
  ASSERT_TRUE(trigger);
  EXPECT_TRUE(trigger->IsActuated(0.6f)) << "the threshold itself counts";
  EXPECT_FALSE(trigger->IsActuated(0.7f));
  // The trigger stays held while the key and the stick go back to rest, so each control must
  // answer for itself.
  Driver::Release("<Keyboard>/k");
  Driver::SetStick("<Gamepad>/leftStick", {0, 0});
  Step();
  EXPECT_FALSE(kb->any_key()->IsActuated());
  EXPECT_FALSE(pad->left_stick()->IsActuated());
}

// The older any-key query skips an intro from the gamepad too; moving a stick is no key.
class AnyKeyGamepadTest : public InputTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AnyKeyGamepadTest, ButtonHeldCountsAsAnyKey) {
  Driver::AddDevice("Gamepad", "Pad");
  Step();
  const std::string path = GetParam();
  // Tells sticks from buttons by the path: "leftStick" is a stick, while "leftStickPress" also
  // contains "Press" and is driven as a button, as are paths without "Stick" such as "dpad/up".
  const bool is_stick = path.find("Stick") != std::string::npos && path.find("Press") == std::string::npos;
  if (is_stick) Driver::SetStick(path, {0, 1});
  else Driver::Press(path);
  Step();
  // The stick is pushed all the way up and still must not count, so the expected value is the
  // opposite of is_stick.
  EXPECT_EQ(Input::any_key(), !is_stick) << path;
  if (is_stick) Driver::SetStick(path, {0, 0});
  else Driver::Release(path);
  Step();
  EXPECT_FALSE(Input::any_key()) << path;
}

INSTANTIATE_TEST_SUITE_P(Paths, AnyKeyGamepadTest,
                         ::testing::Values("<Gamepad>/buttonSouth", "<Gamepad>/start", "<Gamepad>/leftShoulder",
                                           "<Gamepad>/rightTrigger", "<Gamepad>/dpad/up",
                                           "<Gamepad>/leftStickPress", "<Gamepad>/leftStick",
                                           "<Gamepad>/rightStick"));

// Set up to make lookups collide: Interact is an action in both maps, and the id of Submit is the
// same text as the name of Player's Fire, which has no id itself.
constexpr const char* kIdAsset = R"({
  "maps": [
    {"name": "Player", "actions": [{"name": "Interact", "id": "9f1c2a7e-0001"}, {"name": "Fire"}]},
    {"name": "UI", "actions": [{"name": "Submit", "id": "Fire"}, {"name": "Interact", "id": "9f1c2a7e-0002"}]}
  ]
})";

struct FindCase {
  const char* query;
  // Rows with an empty map expect an empty handle, and their action is not looked at.
  const char* map;     // "" when nothing is found
  const char* action;
};

class FindActionTest : public InputTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindActionTest, ByNameMapSlashNameOrId) {
  std::string error;
  Ref<InputActionAsset> asset = InputActionAsset::FromJson(kIdAsset, "ids.json", &error);
  ASSERT_TRUE(asset) << error;
  const FindCase& c = GetParam();
  Ref<InputAction> a = asset->FindAction(c.query);
  // Converted to std::string to test the text, as the field is a plain character pointer. Nothing
  // more can be checked on a failed lookup, so the test returns early.
  if (std::string(c.map).empty()) {
    EXPECT_FALSE(a) << c.query;
    return;
  }
  ASSERT_TRUE(a) << c.query;
  EXPECT_EQ(a->action_map()->name(), c.map);
  EXPECT_EQ(a->name(), c.action);
  // An action found any way is found again by its own id.
  EXPECT_EQ(asset->FindAction("{" + a->id() + "}"), a);
}

// Interact alone is in both maps, and the first map's is taken. Ids match in any case, with or
// without braces. "UI/Fire" finds nothing, because in UI that word is an id and the part after the
// slash must be an action's name.
INSTANTIATE_TEST_SUITE_P(
    Queries, FindActionTest,
    ::testing::Values(FindCase{"Interact", "Player", "Interact"}, FindCase{"UI/Interact", "UI", "Interact"},
                      FindCase{"9f1c2a7e-0002", "UI", "Interact"}, FindCase{"{9f1c2a7e-0001}", "Player", "Interact"},
                      FindCase{"9F1C2A7E-0002", "UI", "Interact"},
                      // A name wins over an id that reads the same; braces ask for the id.
                      FindCase{"Fire", "Player", "Fire"}, FindCase{"{Fire}", "UI", "Submit"},
                      // An action without an id in content gets "Map/Name".
                      FindCase{"{Player/Fire}", "Player", "Fire"}, FindCase{"UI/Fire", "", ""},
                      FindCase{"9f1c2a7e-0003", "", ""}, FindCase{"{}", "", ""}, FindCase{"", "", ""}));

TEST_F(InputTest, ActionIdsMustNotRepeatInAnAsset) {
  std::string error;
  // The ids differ only in case and sit in different maps, yet they clash: lookup ignores case and
  // covers the whole asset, so one query would fit two actions. Names, unlike ids, may repeat
  // across maps, as Interact does above.
  EXPECT_FALSE(InputActionAsset::FromJson(
      R"({"maps": [{"name": "A", "actions": [{"name": "X", "id": "same"}]}, {"name": "B", "actions": [{"name": "Y", "id": "SAME"}]}]})",
      "dup.json", &error));
  EXPECT_NE(error.find("a second action with id"), std::string::npos) << error;
  EXPECT_NE(error.find("dup.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
