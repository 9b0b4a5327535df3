// The gamepad selection look of a button: switched only while a gamepad is in use, by the first
// rule that fits the element's images and graphics.
#include <gtest/gtest.h>

#include "engine/testing/input_driver.h"
#include "engine/ui/event_data.h"
#include "src/core/game_state.h"
#include "src/hud/device_glyph_pair.h"
#include "src/player/player_controller.h"
#include "src/scene/player_input_state.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

class DeviceGlyphPairTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    selected_a = engine::detail::NewObject<engine::Sprite>();
    selected_b = engine::detail::NewObject<engine::Sprite>();
    normal_a = engine::detail::NewObject<engine::Sprite>();
    normal_b = engine::detail::NewObject<engine::Sprite>();
  }
  // A player whose input state has no player input: its scheme is never a gamepad scheme.
  void MakePlayer() {
    auto player = MakeWith<PlayerController>("player");
    player->set_enabled(false);  // only its input state is asked
    player->input = MakeWith<PlayerInputState>("input");
    GameState::player = player;
  }
  void ConnectGamepad() {
    engine::testing::InputDriver::AddDevice("Gamepad", "pad");
    Step();
  }
  engine::Ref<DeviceGlyphPair> MakePair(bool image_a, bool image_b, bool graphic_a, bool graphic_b) {
    auto pair = MakeWith<DeviceGlyphPair>("button");
    if (image_a) pair->imageA = MakeWith<engine::Image>("a");
    if (image_b) pair->imageB = MakeWith<engine::Image>("b");
    if (graphic_a) pair->graphicA = MakeWith<engine::Image>("ga");
    if (graphic_b) pair->graphicB = MakeWith<engine::Image>("gb");
    pair->selectedSpriteA = selected_a;
    pair->selectedSpriteB = selected_b;
    pair->normalSpriteA = normal_a;
    pair->normalSpriteB = normal_b;
    return pair;
  }
  engine::BaseEventData event;
  engine::Ref<engine::Sprite> selected_a, selected_b, normal_a, normal_b;
};

TEST_F(DeviceGlyphPairTest, TheSelectedLookNeedsAGamepadInUse) {
  MakePlayer();
  auto pair = MakePair(true, true, false, false);
  pair->OnSelect(event);
  EXPECT_FALSE(pair->imageA->sprite()) << "mouse and keyboard: the look stays";
  ConnectGamepad();
  pair->OnSelect(event);
  EXPECT_TRUE(pair->imageA->sprite() == selected_a) << "a connected gamepad counts even under the keyboard scheme";
  EXPECT_TRUE(pair->imageB->sprite() == selected_b);
  pair->OnDeselect(event);
  EXPECT_TRUE(pair->imageA->sprite() == normal_a);
  EXPECT_TRUE(pair->imageB->sprite() == normal_b);
}

TEST_F(DeviceGlyphPairTest, WithoutAPlayerOrMenuNothingIsSelected) {
  ConnectGamepad();
  auto pair = MakePair(true, true, false, false);
  pair->Refresh();
  EXPECT_FALSE(pair->imageA->sprite());
}

TEST_F(DeviceGlyphPairTest, TheFirstFittingRuleApplies) {
  MakePlayer();
  ConnectGamepad();
  // One image and its sprite: only image A switches.
  auto one = MakePair(true, false, true, false);
  one->selectedSpriteB = {};
  one->OnSelect(event);
  EXPECT_TRUE(one->imageA->sprite() == selected_a);
  EXPECT_EQ(one->graphicA->color(), engine::Color::white()) << "a sprite rule already applied";
  // No images: graphic A takes the colour.
  auto tinted = MakePair(false, false, true, true);
  tinted->OnSelect(event);
  EXPECT_EQ(tinted->graphicA->color(), tinted->selectedColorA);
  EXPECT_EQ(tinted->graphicB->color(), engine::Color::white()) << "graphic B only stands in for a missing graphic A";
  // Only graphic B: tinted on select and deselect, not by enabling or disabling.
  auto fallback = MakePair(false, false, false, true);
  fallback->OnSelect(event);
  EXPECT_EQ(fallback->graphicB->color(), fallback->selectedColorB);
  fallback->set_enabled(false);
  fallback->set_enabled(true);
  EXPECT_EQ(fallback->graphicB->color(), fallback->selectedColorB);
  fallback->OnDeselect(event);
  EXPECT_EQ(fallback->graphicB->color(), fallback->normalColorB);
}

}  // namespace
}  // namespace game
