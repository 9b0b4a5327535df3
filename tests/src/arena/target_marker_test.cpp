// The level points' aim-or-reach test of interactive targets, on a default arena: each check mode's
// rule, a target behind the camera, the screen box's clamp, the prompt and the marker.
#include <gtest/gtest.h>

#include <bit>

#include "engine/app/screen.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "src/arena/level_points.h"
#include "src/arena/pickup_beacon_spawner.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/hud_notices.h"
#include "src/scene/player_input_state.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class TargetMarkerTest : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    ASSERT_TRUE(LoadArena("stage_01"));
    if (!GameState::pickup_beacons) {
      auto holder = MakeObject("BeaconCanvas");
      auto canvas = holder->AddComponent<engine::Canvas>();
      holder->AddComponent<PickupBeaconSpawner>()->canvas_holder = canvas;
      Step();
    }
    ASSERT_TRUE(GameState::pickup_beacons && GameState::pickup_beacons->canvas);
    eye = player->camera_transform;
    ASSERT_TRUE(eye && player->camera);
    // The intro's end shows the player's camera, the main one.
    player->camera->game_object()->SetActive(true);
    ASSERT_TRUE(engine::Camera::main());
    const int mask = EnemyManager::level_mask();
    ASSERT_NE(mask, 0);
    level_layer = std::countr_zero(static_cast<unsigned>(mask));
    while (outside_layer == 2 || (mask & (1 << outside_layer))) ++outside_layer;
    prompts = HudNotices::typed_message.AddListener([this](int kind, float) { last_prompt = kind; });
  }
  void TearDown() override {
    HudNotices::typed_message.RemoveListener(prompts);
    ArenaTest::TearDown();
  }

  // A target with a box collider straight ahead of the camera (or behind it) at the distance.
  Ref<engine::Transform> TargetAhead(float distance, int layer) {
    auto go = MakeObject("Target");
    go->set_layer(layer);
    go->AddComponent<engine::BoxCollider>()->set_size({1, 1, 1});
    go->transform()->set_position(eye->position() + eye->forward() * distance);
    return go->transform();
  }
  Ref<engine::RectTransform> Marker() {
    auto go = MakeObject("Marker");
    return go->AddComponent<engine::RectTransform>();
  }
  bool Check(const Ref<engine::Transform>& target, TargetCheckMode mode, const Ref<engine::RectTransform>& marker = {},
             bool prompt = false, float max_distance = 20, engine::Vector2 margin = {100, 100}) {
    TargetMarkerSettings settings{mode, margin, max_distance};
    return GameState::level_points->UpdateTargetMarker(target, marker, kPromptKind, target, settings, prompt);
  }

  static constexpr int kPromptKind = 3;
  // A layer of the level mask, and one outside it (not the ignore-raycast layer), once it is set up.
  int level_layer = 0;
  int outside_layer = 0;
  Ref<engine::Transform> eye;
  engine::ListenerId prompts{};
  int last_prompt = -1;
};

TEST_F(TargetMarkerTest, EachModeDecidesByItsOwnRule) {
  struct Case {
    TargetCheckMode mode;
    float distance;  // ahead of the camera; negative: behind it
    bool level_layer;
    float max_distance;
    bool expected;
  };
  const Case cases[] = {
      {TargetCheckMode::Near, 5, true, 20, true},
      {TargetCheckMode::Near, 9, true, 20, false},
      {TargetCheckMode::Near, -3, true, 20, false},  // behind the camera, though in reach
      {TargetCheckMode::ClearLineNear, 4, true, 20, true},
      {TargetCheckMode::ClearLineNear, 10, true, 20, false},  // the line hits it, but too far
      {TargetCheckMode::ClearLineNear, 2, false, 20, false},  // outside the level mask the line hits nothing
      {TargetCheckMode::LookAtMasked, 12, true, 20, true},
      {TargetCheckMode::LookAtMasked, 12, true, 10, false},  // the ray stops short
      {TargetCheckMode::LookAtMasked, 6, false, 20, false},  // the masked ray does not see it
      {TargetCheckMode::LookAt, 6, false, 20, true},         // the default layers do
      {TargetCheckMode::ScreenBox, 12, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(static_cast<int>(c.mode)) + " at " + ::testing::PrintToString(c.distance));
    Ref<engine::Transform> target = TargetAhead(c.distance, c.level_layer ? level_layer : outside_layer);
    EXPECT_EQ(Check(target, c.mode, {}, false, c.max_distance), c.expected);
    target->set_position({0, -500, 0});  // out of every later case's way
  }
  TargetMarkerSettings settings{TargetCheckMode::Near, {0, 0}, 0};
  EXPECT_FALSE(GameState::level_points->UpdateTargetMarker({}, {}, kPromptKind, {}, settings, true)) << "no target";
}

TEST_F(TargetMarkerTest, TheMarkerFollowsTheTargetAndThePromptShowsWhileInReach) {
  Ref<engine::Transform> target = TargetAhead(5, level_layer);
  Ref<engine::RectTransform> marker = Marker();
  marker->game_object()->SetActive(false);
  EXPECT_TRUE(Check(target, TargetCheckMode::Near, marker, true));
  EXPECT_TRUE(marker->game_object()->active_self());
  EXPECT_EQ(last_prompt, kPromptKind);
  // On the projection of a point one unit above the target, in canvas units.
  const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(target->position() + Vector3{0, 1, 0});
  const float s = GameState::pickup_beacons->canvas->scale_factor();
  EXPECT_NEAR(marker->anchored_position().x, screen.x / s, 1e-3f);
  EXPECT_NEAR(marker->anchored_position().y, screen.y / s, 1e-3f);
  // Holding interact takes the marker away while the target stays in reach.
  player->input->interact_held = true;
  EXPECT_TRUE(Check(target, TargetCheckMode::Near, marker, true));
  EXPECT_FALSE(marker->game_object()->active_self());
  player->input->interact_held = false;
  // Without the prompt allowed, none shows.
  last_prompt = -1;
  EXPECT_TRUE(Check(target, TargetCheckMode::Near, marker, false));
  EXPECT_EQ(last_prompt, -1);
  // Behind the camera: false, and the marker is left as it was.
  target->set_position(eye->position() - eye->forward() * 3);
  EXPECT_FALSE(Check(target, TargetCheckMode::Near, marker, true));
  EXPECT_TRUE(marker->game_object()->active_self());
  EXPECT_EQ(last_prompt, -1);
}

TEST_F(TargetMarkerTest, OutsideTheScreenBoxTheMarkerHidesAtTheBoxEdge) {
  Ref<engine::Transform> target = TargetAhead(10, level_layer);
  target->set_position(target->position() + eye->right() * 8);  // well right of the centre
  Ref<engine::RectTransform> marker = Marker();
  const engine::Vector2 margin{50, 40};
  EXPECT_FALSE(Check(target, TargetCheckMode::ScreenBox, marker, true, 0, margin));
  EXPECT_FALSE(marker->game_object()->active_self());
  const float s = GameState::pickup_beacons->canvas->scale_factor();
  EXPECT_NEAR(marker->anchored_position().x, engine::Screen::width() / s * 0.5f + margin.x, 1e-3f);
  // Without the beacon canvas nothing is measured.
  engine::Object::Destroy(GameState::pickup_beacons->game_object());
  Step();
  target->set_position(eye->position() + eye->forward() * 4);
  EXPECT_FALSE(Check(target, TargetCheckMode::Near, marker));
}

}  // namespace
}  // namespace game
