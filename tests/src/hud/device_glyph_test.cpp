// Prompts that follow the device in hand, and texts that follow the text size: the registry tells
// its widgets of a changed device once, each widget shows what its device asks for, the stage's
// interact prompt turns to the gamepad's button and back to the key binding, and the scaler's size
// follows the setting and the screen's density.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/player_input.h"
#include "engine/testing/input_driver.h"
#include "src/core/device_glyph_registry.h"
#include "src/core/game_state.h"
#include "src/core/input_device_type.h"
#include "src/hud/device_glyph_widgets.h"
#include "src/hud/dpi_text_scaler.h"
#include "src/hud/game_hud.h"
#include "src/hud/listener_registry.h"
#include "src/scene/player_input_state.h"
#include "tests/src/arena/arena_fixture.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

using engine::Ref;

std::string Name(InputDeviceType t) { return std::string(engine::EnumInfo<InputDeviceType>::Name(t)); }

// A widget that only counts what it is told.
class CountingWidget : public engine::Behaviour, public DeviceGlyphWidget {
 public:
  std::vector<std::string> told;
  void ApplyDevice(const std::string& device_name) override { told.push_back(device_name); }
};

class DeviceGlyphTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    registry = MakeWith<DeviceGlyphRegistry>("glyphs");
  }
  Ref<DeviceGlyphRegistry> registry;
};

TEST_F(DeviceGlyphTest, TheSameNameAgainTellsNoWidget) {
  auto widget = MakeWith<CountingWidget>("widget");
  registry->Add(widget.As<engine::Behaviour>());
  registry->SetDeviceName(Name(InputDeviceType::GamepadFamily2));
  registry->SetDeviceName(Name(InputDeviceType::GamepadFamily2));
  registry->SetDeviceName(Name(InputDeviceType::KeyboardMouse));
  EXPECT_EQ(widget->told, (std::vector<std::string>{Name(InputDeviceType::GamepadFamily2), Name(InputDeviceType::KeyboardMouse)}));
  EXPECT_EQ(GameState::input_scheme_name, Name(InputDeviceType::KeyboardMouse));
  registry->Remove(widget.As<engine::Behaviour>());
  registry->SetDeviceName(Name(InputDeviceType::GamepadFamily1));
  EXPECT_EQ(widget->told.size(), 2u) << "a removed widget hears nothing";
}

struct SwitchCase {
  const char* name;
  bool enabled;
  bool with_type_three;
  InputDeviceType device;
  std::vector<bool> shown;  // one, two, three, other
};

class DeviceGlyphSwitchTest : public DeviceGlyphTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(DeviceGlyphSwitchTest, OneObjectShowsForTheDevice) {
  const SwitchCase& c = GetParam();
  auto widget = MakeWith<DeviceGlyphSwitch>("switch");
  widget->switchEnabled = c.enabled;
  std::vector<Ref<engine::GameObject>> objects{MakeObject("one"), MakeObject("two"), MakeObject("three"), MakeObject("other")};
  widget->typeOneObject = objects[0];
  widget->typeTwoObject = objects[1];
  if (c.with_type_three) widget->typeThreeObject = objects[2];
  widget->otherObject = objects[3];
  Step();  // started: it is listed and has drawn the current device
  for (auto& o : objects) o->SetActive(true);
  registry->SetDeviceName(Name(c.device));
  for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->active_self(), c.shown[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceGlyphSwitchTest,
    ::testing::Values(
        SwitchCase{"family_one", true, true, InputDeviceType::GamepadFamily1, {true, false, false, false}},
        SwitchCase{"family_three", true, true, InputDeviceType::GamepadFamily3, {false, false, true, false}},
        SwitchCase{"family_three_without_its_object", true, false, InputDeviceType::GamepadFamily3, {false, false, true, false}},
        SwitchCase{"keyboard", true, true, InputDeviceType::KeyboardMouse, {false, false, false, true}},
        SwitchCase{"switched_off", false, true, InputDeviceType::GamepadFamily2, {true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// In the main menu (no player) the key text shows the other-device text when it starts; a later
// change to the keyboard keeps that text.
TEST_F(DeviceGlyphTest, TheMenusKeyTextShowsItsOwnTextForTheKeyboard) {
  auto label = MakeObject("label")->AddComponent<engine::TextMeshProUGUI>().As<engine::TMP_Text>();
  auto widget = MakeWith<DeviceKeyText>("key");
  widget->label = label;
  widget->typeOneText = "A";
  widget->otherText = "Enter";
  Step();
  EXPECT_EQ(label->text(), "Enter");
  registry->SetDeviceName(Name(InputDeviceType::GamepadFamily1));
  EXPECT_EQ(label->text(), "A");
  label->set_text("kept");
  registry->SetDeviceName(Name(InputDeviceType::KeyboardMouse));
  EXPECT_EQ(label->text(), "kept");
}

// --- The stage's interact prompt -------------------------------------------------------------

class InteractPromptTest : public testing::ArenaTest {};

// A gamepad takes over: the interact prompt shows its button; back on the keyboard it shows the
// interact key's binding again, as rebound.
TEST_F(InteractPromptTest, TheInteractPromptFollowsTheDeviceInHand) {
  ASSERT_TRUE(LoadArena("stage_01"));
  ASSERT_TRUE(GameState::glyph_registry) << "the stage keeps its prompts' registry";
  GameHud& hud = *player->hud;
  Ref<DeviceKeyText> prompt = hud.interactKeyLabel->GetComponent<DeviceKeyText>();
  ASSERT_TRUE(prompt);
  Ref<engine::PlayerInput> input = player->input->player_input;
  ASSERT_TRUE(input);
  Ref<engine::InputDevice> pad = engine::testing::InputDriver::AddDevice("Gamepad", "pad");
  Step();
  std::vector<Ref<engine::InputDevice>> pads{pad};
  ASSERT_TRUE(input->SwitchCurrentControlScheme(pads));
  ASSERT_TRUE(StepUntil(120, [&] { return hud.interactKeyLabel->text() == prompt->typeOneText; }))
      << hud.interactKeyLabel->text();
  EXPECT_EQ(GameState::input_scheme_name, Name(InputDeviceType::GamepadFamily1));

  std::vector<Ref<engine::InputDevice>> keys{engine::Keyboard::current().As<engine::InputDevice>(),
                                             engine::Mouse::current().As<engine::InputDevice>()};
  ASSERT_TRUE(input->SwitchCurrentControlScheme(keys));
  engine::testing::InputDriver::Press("<Keyboard>/w");
  ASSERT_TRUE(StepUntil(120, [&] { return GameState::input_scheme_name == Name(InputDeviceType::KeyboardMouse); }));
  engine::testing::InputDriver::Release("<Keyboard>/w");
  Step();
  EXPECT_EQ(hud.interactKeyLabel->text(), "E") << "the keyboard shows the key bound to interact";

  // Rebound while a gamepad is in hand, the prompt shows the new key when the keyboard comes back.
  ASSERT_TRUE(input->SwitchCurrentControlScheme(pads));
  ASSERT_TRUE(StepUntil(120, [&] { return hud.interactKeyLabel->text() == prompt->typeOneText; }));
  input->actions()->FindAction("Player/Interact")->ApplyBindingOverride(0, "<Keyboard>/t");
  ASSERT_TRUE(input->SwitchCurrentControlScheme(keys));
  engine::testing::InputDriver::Press("<Keyboard>/w");
  ASSERT_TRUE(StepUntil(120, [&] { return GameState::input_scheme_name == Name(InputDeviceType::KeyboardMouse); }));
  engine::testing::InputDriver::Release("<Keyboard>/w");
  Step();
  EXPECT_EQ(hud.interactKeyLabel->text(), "T");
}

// --- Text scaling ----------------------------------------------------------------------------

struct FontCase {
  const char* name;
  float dpi;
  float setting;
  float factor_a;
  float expected;
};

class FontSizeTest : public testing::GameStateTest, public ::testing::WithParamInterface<FontCase> {
 protected:
  engine::RuntimeOptions MakeOptions() override {
    engine::RuntimeOptions options = GameStateTest::MakeOptions();
    options.screen_dpi = GetParam().dpi;
    return options;
  }
};

TEST_P(FontSizeTest, TheSizeFollowsTheSettingAndTheDensity) {
  auto scaler = MakeWith<DpiTextScaler>("scaler");
  scaler->sizeFactorA = GetParam().factor_a;
  EXPECT_NEAR(scaler->ComputeFontSize(GetParam().setting), GetParam().expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FontSizeTest,
    ::testing::Values(FontCase{"points_at_72_dpi", 72, 9, 0, 9}, FontCase{"boost_half_way", 72, 10.5f, 0, 10.5f * 1.5f},
                      FontCase{"boost_full_at_12", 144, 12, 0, 12 * 2 * 2}, FontCase{"factor", 72, 8, 0.5f, 12},
                      FontCase{"no_density_counts_as_96", 0, 9, 0, 9 * 96.0f / 72.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A destroyed scaler leaves the listener list: the next broadcast reaches only the live ones.
TEST_F(DeviceGlyphTest, ADestroyedScalerHearsNoBroadcast) {
  auto listeners = MakeWith<ListenerRegistry>("listeners");
  auto text = MakeObject("text")->AddComponent<engine::TextMeshProUGUI>().As<engine::TMP_Text>();
  auto scaler = text->game_object()->AddComponent<DpiTextScaler>();
  scaler->text = text;
  Step();
  ASSERT_EQ(listeners->listeners.size(), 1u);
  engine::Object::Destroy(scaler->game_object());
  Step();
  EXPECT_TRUE(listeners->listeners.empty());
  listeners->Broadcast(12);  // would reach a destroyed component
}

// Every scene keeps the two registries its prompts and texts join, whatever it holds of them now:
// a widget or a scaler placed later finds its registry there.
TEST(SceneRegistriesContentTest, EverySceneHoldsTheDeviceAndTextSizeRegistries) {
  namespace fs = std::filesystem;
  int scenes = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(PROJECT_CONTENT_DIR) / "scenes")) {
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"DeviceGlyphRegistry\""), std::string::npos) << entry.path();
    EXPECT_NE(text.find("\"ListenerRegistry\""), std::string::npos) << entry.path();
    ++scenes;
  }
  EXPECT_GT(scenes, 20);
}

}  // namespace
}  // namespace game
