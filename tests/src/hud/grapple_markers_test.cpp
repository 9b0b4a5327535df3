// The grapple markers: a point shows while aimed at within the band around the screen centre with
// a clear line (or from its near zone), keeps its marker while behind the camera, cools down after
// a grapple, and answers for itself whether it is ready.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/screen.h"
#include "engine/core/time.h"
#include "engine/math/layer_mask.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/grapple_point_markers.h"
#include "tests/src/hud/hud_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class GrappleMarkersTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    hud->game_object()->AddComponent<engine::Canvas>();
    hud->messageBox = UiObject("message");
    player->input = MakeWith<PlayerInputState>("input");
    auto camera = MakeObject("camera");
    camera->set_tag("MainCamera");
    camera->AddComponent<engine::Camera>();
    markers = MakeWith<GrapplePointMarkers>("grapple");
    prefab = UiObject("marker prefab");
    prefab->AddComponent<engine::Image>();
    ImageOf("cooling", prefab->transform());
    ImageOf("fill", prefab->transform());
    prefab->SetActive(false);
    markers->markerPrefab = prefab;
    markers->markerParent = canvas->transform();
    markers->attachCarrier = MakeObject("hook")->transform();
  }
  // A point at the position (its marker is placed one unit above it), with an optional near zone.
  void AddPoint(Vector3 at, Ref<engine::Transform> zone = {}) {
    auto t = MakeObject("point")->transform();
    t->set_position(at - Vector3{0, 1, 0});
    GrapplingHookData point;
    point.grappling_hook_transform = t;
    point.near_zone_transform = zone;
    markers->grapplePoints.push_back(point);
  }
  bool Shown(int i) const {
    return markers->grapplePoints[static_cast<std::size_t>(i)].marker_rect->game_object()->active_self();
  }
  // Keeps the player standing at the origin for the frame's checks.
  void Hold() {
    player->movement_mode = 0;
    player->transform()->set_position({0, 0, 0});
  }
  Ref<GrapplePointMarkers> markers;
  Ref<engine::GameObject> prefab;
};

TEST_F(GrappleMarkersTest, APointShowsWithinTheAimBandWithAClearLineOrFromItsNearZone) {
  auto zone = MakeObject("zone")->transform();
  zone->set_position({0, 0, 30});  // 30 units away: inside the 45-unit zone
  AddPoint({0, 1, 20});     // straight ahead
  AddPoint({20, 1, 20});    // 45 degrees to the side: outside the band
  AddPoint({20, 1, 20}, zone);  // the same, from its near zone
  AddPoint({0, 1, -20});    // behind the camera
  Hold();
  Step();
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
  EXPECT_TRUE(Shown(2)) << "the near zone shows it wherever it is";
  const float w = static_cast<float>(engine::Screen::width());
  EXPECT_LE(markers->grapplePoints[2].marker_rect->anchored_position().x, 0.9f * w + 1e-3f) << "held in the middle";
  EXPECT_FALSE(Shown(3)) << "behind the camera it keeps its hidden start";
  EXPECT_NEAR(hud->messageTime, GrapplePointMarkers::kPromptSeconds, 1e-6f) << "the prompt";

  // A wall between the player and the point hides it outside the near zone.
  auto wall = MakeObject("wall");
  wall->set_layer(engine::LayerMask::NameToLayer(EnemyManager::kObstacleLayer));
  auto box = wall->AddComponent<engine::BoxCollider>();
  box->set_size({10, 10, 1});
  wall->transform()->set_position({0, 0, 10});
  Step(2);
  Hold();
  Step();
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(Shown(2));
}

TEST_F(GrappleMarkersTest, InteractGrapplesAReadyPointAndEachPointAnswersForItsOwnCooldown) {
  AddPoint({0, 1, 20});
  AddPoint({0.5f, 1, 20});
  Hold();
  Step();
  ASSERT_TRUE(Shown(0) && Shown(1));
  // The first point switched off for a frame: interact grapples the second.
  markers->grapplePoints[0].grappling_hook_transform->game_object()->SetActive(false);
  player->input->interact_held = true;
  Hold();
  Step();
  player->input->interact_held = false;
  markers->grapplePoints[0].grappling_hook_transform->game_object()->SetActive(true);
  const GrapplingHookData& ready = markers->grapplePoints[0];
  const GrapplingHookData& cooling = markers->grapplePoints[1];
  EXPECT_EQ(player->movement_mode, 3) << "the attach move";
  EXPECT_NEAR(cooling.cooldown_left, markers->cooldown, 1e-4f);
  EXPECT_FALSE(Shown(1));
  EXPECT_FLOAT_EQ(ready.cooldown_left, 0.0f);
  for (int f = 0; f < 30; ++f) {
    Hold();
    Step();
  }
  EXPECT_TRUE(Shown(0) && Shown(1));
  // The ready point comes first in the pass; the one cooling down behind it stays dim.
  EXPECT_FLOAT_EQ(ready.ready_graphic->color().a, 1.0f);
  EXPECT_FLOAT_EQ(cooling.ready_graphic->color().a, 0.0f);
  EXPECT_FLOAT_EQ(cooling.cooldown_graphic->color().a, 1.0f);
  EXPECT_NEAR(cooling.cooldown_fill->fill_amount(), (markers->cooldown - 0.5f) / markers->cooldown, 0.01f);
  EXPECT_NEAR(hud->messageTime, GrapplePointMarkers::kPromptSeconds, 1e-6f) << "one prompt, for the ready point";
}

}  // namespace
}  // namespace game
