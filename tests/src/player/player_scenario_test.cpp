// Whole frames through the real input actions: a keyboard and mouse walk, turn, jump, pause and
// resume the content's player on an arena floor; then a gamepad takes over mid-run and the scheme,
// the glyph name and the fire mapping follow it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/testing/input_driver.h"
#include "src/core/device_glyph_registry.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "tests/src/player/player_fixture.h"

namespace game {
namespace {

using engine::testing::InputDriver;

class PlayerScenarioTest : public testing::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    GameState::stats.game_variant = 0;
    GameState::options.look_sensitivity = 0.5f;
    MakeFloor();
    // The scene's registry, which the HUD's device prompts join as the player's HUD starts.
    MakeWith<DeviceGlyphRegistry>("scene_glyphs");
    player = SpawnContentPlayer({0, kStandHeight + 0.01f, 0});
    for (const auto& m : LoggedOfType(engine::LogType::Error)) ADD_FAILURE() << "content: " << m.condition;
    player->hud = MakeWith<GameHud>("hud");
    Step(10);
  }
  engine::Vector3 Position() const { return player->transform()->position(); }
  engine::Ref<PlayerController> player;
};

TEST_F(PlayerScenarioTest, AKeyboardAndMouseWalkTurnJumpPauseAndResume) {
  ASSERT_TRUE(player->controller->is_grounded());
  // W walks along the camera's forward.
  InputDriver::Press("<Keyboard>/w");
  Step(60);
  EXPECT_GT(Position().z, 4.0f);
  EXPECT_NEAR(Position().x, 0.0f, 0.05f);  // the view bob tilts the camera a little
  EXPECT_EQ(player->move_state, 1);
  // The mouse turns the view a quarter to the right: 900 pixels, a twentieth each, 2 degrees a unit.
  InputDriver::MoveMouse({900, 0});
  Step();
  EXPECT_NEAR(player->look_angles.y, 90.0f, 0.01f);
  const engine::Vector3 turned = Position();
  Step(60);
  EXPECT_GT(Position().x - turned.x, 4.0f);
  // Space jumps: up and back down onto the floor.
  InputDriver::Press("<Keyboard>/space");
  Step();
  InputDriver::Release("<Keyboard>/space");
  float top = 0.0f;
  for (int i = 0; i < 30; ++i) {
    Step();
    top = std::fmax(top, Position().y);
  }
  EXPECT_GT(top, kStandHeight + 2.0f);
  ASSERT_TRUE(StepUntil(90, [&] { return player->controller->is_grounded(); }));
  EXPECT_NEAR(Position().y, kStandHeight, 0.1f);
  // Escape pauses at the end of its frame; while paused nothing moves although W is held.
  InputDriver::Press("<Keyboard>/escape");
  Step();
  InputDriver::Release("<Keyboard>/escape");
  EXPECT_TRUE(player->paused);
  EXPECT_EQ(engine::Time::time_scale(), 0.0f);
  const engine::Vector3 paused_at = Position();
  const double clock = player->run_time;
  Step(30);
  EXPECT_EQ(Position(), paused_at);
  EXPECT_EQ(player->run_time, clock);
  // Escape again resumes.
  InputDriver::Press("<Keyboard>/escape");
  Step();
  InputDriver::Release("<Keyboard>/escape");
  EXPECT_FALSE(player->paused);
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
  Step(30);
  EXPECT_GT(Position().x - paused_at.x, 1.0f);
  EXPECT_GT(player->run_time, clock);
}

TEST_F(PlayerScenarioTest, AGamepadTakesOverMidRunAndTheSchemeGlyphsAndFireMappingFollow) {
  std::vector<std::string> actions;
  // The group each fire answers, as the player's last action group; both main groups hold a weapon.
  for (int g = 0; g < 2; ++g) {
    auto w = MakeWith<WeaponBase>("weapon " + std::to_string(g));
    player->weapons[static_cast<std::size_t>(g)] = {w};
    player->group_count[static_cast<std::size_t>(g)] = 1;
  }
  auto note_group = [&] {
    if (player->last_action_group != PlayerController::kNoGroup) actions.push_back("group " + std::to_string(player->last_action_group));
    player->last_action_group = PlayerController::kNoGroup;
  };
  player->last_action_group = PlayerController::kNoGroup;
  auto registry = MakeWith<DeviceGlyphRegistry>("glyphs");
  GameState::glyph_registry = registry;
  player->alt_fire_layout = true;
  PlayerInputState& input = *player->input;
  // On keyboard and mouse the left button fires group 0.
  InputDriver::Press("<Mouse>/leftButton");
  Step();
  note_group();
  InputDriver::Release("<Mouse>/leftButton");
  Step(40);
  EXPECT_EQ(input.device_name, "KeyboardMouse");
  EXPECT_EQ(actions, std::vector<std::string>{"group 0"});
  // A gamepad is connected and its stick moves the player.
  InputDriver::AddDevice("DualShockGamepad", "DualSense Wireless Controller");
  Step();
  InputDriver::SetStick("<Gamepad>/leftStick", {0, 1});
  Step();
  EXPECT_TRUE(input.IsGamepadScheme());
  Step(40);
  EXPECT_EQ(input.device_name, "GamepadFamily2");
  EXPECT_EQ(GameState::input_scheme_name, "GamepadFamily2");
  EXPECT_EQ(player->move_state, 1);
  // Now the primary fire, on the right trigger, answers group 1.
  InputDriver::SetStick("<Gamepad>/leftStick", {0, 0});
  InputDriver::Press("<Gamepad>/rightTrigger");
  Step();
  note_group();
  InputDriver::Release("<Gamepad>/rightTrigger");
  Step();
  EXPECT_EQ(actions, (std::vector<std::string>{"group 0", "group 1"}));
}

}  // namespace
}  // namespace game
