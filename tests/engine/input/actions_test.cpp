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
  Step();
  EXPECT_FALSE(submit->WasPressedThisFrame());
  EXPECT_FALSE(submit->triggered());
  EXPECT_TRUE(submit->IsPressed());
  Driver::Release("<Keyboard>/enter");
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
  Driver::Press("<Keyboard>/d");
  Step();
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
  Vector2 v = move->ReadValue<Vector2>();
  EXPECT_NEAR(v.x, 0.70710677f, 1e-6f);
  EXPECT_NEAR(v.y, 0.70710677f, 1e-6f);
  Driver::Release("<Keyboard>/w");
  Driver::Release("<Keyboard>/d");
  ASSERT_TRUE(Driver::AddDevice("Gamepad", "Test Pad"));
  Step();
  ASSERT_TRUE(Gamepad::current());
  EXPECT_EQ(move->ReadValue<Vector2>().x, 0.0f);
  Driver::SetStick("<Gamepad>/leftStick", Vector2{-0.25f, 0.5f});
  Step();
  v = move->ReadValue<Vector2>();
  EXPECT_FLOAT_EQ(v.x, -0.25f);
  EXPECT_FLOAT_EQ(v.y, 0.5f);
  EXPECT_EQ(move->phase(), InputActionPhase::Performed);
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
  EXPECT_FLOAT_EQ(Mouse::current()->position()->ReadValue().x, 12.0f);
  Step();
  EXPECT_FLOAT_EQ(look->ReadValue<Vector2>().x, 0.0f);
  EXPECT_FLOAT_EQ(Mouse::current()->position()->ReadValue().x, 12.0f);
  EXPECT_EQ(performed, 3);  // two moves, then back to zero
}

TEST_F(InputTest, InputWorksAtTimeScaleZero) {
  Ref<InputActionAsset> asset = LoadAsset();
  Ref<InputAction> fire = asset->FindAction("Fire");
  fire->Enable();
  Time::set_time_scale(0);
  Driver::Press("<Mouse>/leftButton");
  Step();
  EXPECT_TRUE(fire->WasPressedThisFrame());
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
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  EXPECT_TRUE(Input::any_key());
  EXPECT_FLOAT_EQ(Input::mouse_position().x, 100.0f);
  EXPECT_FLOAT_EQ(Input::mouse_position().y, 50.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  Driver::Release("<Keyboard>/l");
  Driver::Release("<Mouse>/rightButton");
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::L));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::any_key());
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_EQ(Input::GetAxis("No Such Axis"), 0.0f);
  EXPECT_FALSE(LoggedOfType(LogType::Error).empty());
}

TEST_F(InputTest, DriverRejectsUnknownPathsAndLayouts) {
  size_t errors = LoggedOfType(LogType::Error).size();
  Driver::Press("<Gamepad>/buttonSouth");  // no gamepad connected
  Driver::Press("<Keyboard>/noSuchKey");
  Driver::Press("Keyboard/space");
  EXPECT_FALSE(Driver::AddDevice("Toaster", "T-1000"));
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
  EXPECT_FALSE(InputActionAsset::FromJson(GetParam().json, "bad.json", &error));
  EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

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
