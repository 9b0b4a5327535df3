// The HUD's world overlays and small widgets: the minimap's pooled icons and their placement, the
// hit and nearby-enemy arrows, the edge arrow's dead zone ahead, and the blink, pop, slide, lamp,
// cross-fade, colour capture and trigger reset widgets; the number panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/screen.h"
#include "engine/core/time.h"
#include "engine/math/animation_curve.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "src/core/game_hooks.h"
#include "src/enemies/enemy.h"
#include "src/hud/color_blink.h"
#include "src/hud/color_capture.h"
#include "src/scene/damage_direction_arrows.h"
#include "src/hud/edge_target_arrow.h"
#include "src/hud/material_cross_fade.h"
#include "src/hud/minimap_camera_follow.h"
#include "src/hud/minimap_controller.h"
#include "src/hud/minimap_height_fade.h"
#include "src/hud/number_panel.h"
#include "src/scene/nearby_enemy_arrows.h"
#include "src/hud/pop_toggle_group.h"
#include "src/hud/slide_in_panel.h"
#include "src/hud/state_lamp.h"
#include "src/hud/trigger_flag_reset.h"
#include "tests/src/hud/hud_fixture.h"

namespace game {
namespace {

using engine::Color;
using engine::Ref;
using engine::Vector3;

// Runs the overlay components against a player at the origin who looks along +Z, so expected
// offsets can be read straight from target coordinates. The fixtures fill in a component's prefab,
// camera or parent first and then step a frame, because its start builds pools and reads ranges
// from those fields. After that a test feeds targets or hits, steps a known number of frames at 60
// per second and checks transforms, colours and counts. The arrow pools and the number panel's
// data are static, so they outlive a single component and the tests have to allow for what an
// earlier one left.
class OverlayTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    player->transform()->set_position({0, 0, 0});
    // As a child of the player the camera turns and moves with him, and with no rotation of its
    // own it looks the way he does.
    player->camera_transform = MakeObject("camera", player->transform())->transform();
  }
};

// --- Minimap --------------------------------------------------------------------------------

class MinimapTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    auto camera = MakeWith<engine::Camera>("minimap camera");
    // The orthographic size is half the view's height, so 40 is the reach of the map from its
    // centre; the controller keeps it squared, 40 x 40 = 1600.
    camera->set_orthographic_size(40);
    minimap = MakeWith<MinimapController>("minimap");
    minimap->minimapCamera = camera;
    auto icon = MakeObject("icon prefab");
    icon->AddComponent<engine::SpriteRenderer>();
    // The prefab is inactive, so an icon made from it has to be switched on when it is handed out.
    icon->SetActive(false);
    minimap->iconPrefab = icon->transform();
    // Each sprite is a separate object, which lets the tests tell kinds and height variants apart
    // by identity alone.
    for (auto& row : minimap->iconKinds) {
      row.icon = engine::detail::NewObject<engine::Sprite>();
      row.icon_above = engine::detail::NewObject<engine::Sprite>();
      row.icon_below = engine::detail::NewObject<engine::Sprite>();
    }
    Step();  // the start takes the camera's range
  }
  Ref<engine::Transform> Target(Vector3 at) {
    auto t = MakeObject("target")->transform();
    t->set_position(at);
    return t;
  }
  Ref<MinimapController> minimap;
};

// Follows one icon through its life: a takes it, gives it back, and b gets it again. Records are
// values held by the caller, so a still names the icon after its removal, and the controller must
// compare a record with its active ones before it releases anything.
TEST_F(MinimapTest, IconsArePooledAndOnlyARegisteredRecordIsReleased) {
  EXPECT_FLOAT_EQ(minimap->rangeSquared, 1600.0f);
  const MinimapTarget a = minimap->AddTarget(0, Target({1, 0, 0}));
  ASSERT_TRUE(a);
  EXPECT_EQ(a.icon_transform->parent(), minimap->transform()) << "a new icon under the controller";
  EXPECT_TRUE(a.icon_transform->game_object()->active_self());
  minimap->RemoveTarget(a);
  EXPECT_FALSE(a.icon_transform->game_object()->active_self());
  const MinimapTarget b = minimap->AddTarget(2, Target({2, 0, 0}));
  EXPECT_EQ(b.icon_transform, a.icon_transform) << "the removed icon is reused";
  // A reused icon still carries the look of its former kind, so the sprite has to be set again on
  // each hand-out.
  EXPECT_EQ(b.icon_renderer->sprite(), minimap->iconKinds[2].icon);
  // The stale record of a names b's icon: removing it again must neither hide b nor pool the icon
  // a second time, or the next two targets would share it.
  minimap->RemoveTarget(a);
  minimap->RemoveTarget(MinimapTarget{});
  EXPECT_TRUE(b.icon_transform->game_object()->active_self());
  EXPECT_EQ(minimap->active.size(), 1u);
  EXPECT_TRUE(minimap->pool.empty());
  // The pool is empty while b holds the only icon, so c must get a newly made one.
  const MinimapTarget c = minimap->AddTarget(0, Target({3, 0, 0}));
  EXPECT_NE(c.icon_transform, b.icon_transform);
  minimap->RemoveTarget(b);
  minimap->RemoveTarget(b);  // the double remove
  EXPECT_EQ(minimap->pool.size(), 1u);
  EXPECT_EQ(minimap->active.size(), 1u);
  EXPECT_TRUE(c.icon_transform->game_object()->active_self());
}

TEST_F(MinimapTest, IconsArePinnedInsideTheViewAndLookUpOrDownByHeight) {
  struct Case {
    Vector3 at;
    Vector3 icon;
    int sprite;  // 0 level, 1 above, 2 below
    float alpha;
  };
  // The alpha is (8 - height difference) / 3, held between 0.75 and 1. The last row gives (8 -
  // 5.5) / 3 = 0.833 and keeps the level sprite, so 5.5 is not yet enough for an arrow variant;
  // the row at -6.5 gives 0.5, raised to 0.75. Icons stay at the player's height whatever the
  // target's is.
  const std::vector<Case> cases{
      {{100, 0, 0}, {38.5f, 0, 0}, 0, 1.0f},   // beyond the view: on its edge, 1.5 inside
      {{0, 7, 10}, {0, 0, 10}, 1, 0.75f},      // 7 above: the above sprite, (8 - 7) / 3 held at 0.75
      {{3, -6.5f, 4}, {3, 0, 4}, 2, 0.75f},    // below
      {{-2, 5.5f, 0}, {-2, 0, 0}, 0, 0.8333333f},
  };
  for (const Case& c : cases) {
    const MinimapTarget r = minimap->AddTarget(1, Target(c.at));
    Step();
    const Vector3 icon = r.icon_transform->position();
    EXPECT_NEAR((icon - c.icon).magnitude(), 0.0f, 1e-3f) << c.at.x << "," << c.at.y << "," << c.at.z;
    const MiniMapIcon& row = minimap->iconKinds[1];
    // The order has to match the sprite index in Case: level, above, below.
    const Ref<engine::Sprite> expected[] = {row.icon, row.icon_above, row.icon_below};
    EXPECT_EQ(r.icon_renderer->sprite(), expected[c.sprite]);
    EXPECT_NEAR(r.icon_renderer->color().a, c.alpha, 1e-5f);
    // Returning the icon makes the next case reuse it, so a sprite or alpha left over from this
    // case would show up there.
    minimap->RemoveTarget(r);
  }
}

TEST_F(MinimapTest, RetargetMovesARegisteredIconToTheNewTargetOnly) {
  const MinimapTarget r = minimap->AddTarget(0, Target({5, 0, 0}));
  minimap->RetargetTarget(r, Target({0, 0, 6}));
  MinimapTarget stranger = r;
  // Same icon but another kind, so the record matches no registered one. If the kind were not
  // compared, the icon would end at (9, 0, 9) instead of (0, 0, 6).
  stranger.kind = 3;
  minimap->RetargetTarget(stranger, Target({9, 0, 9}));
  Step();
  EXPECT_NEAR((r.icon_transform->position() - Vector3{0, 0, 6}).magnitude(), 0.0f, 1e-4f);
}

TEST_F(MinimapTest, TheCameraFollowsThePlayerAndTheShadeFadesWithHisHeight) {
  auto follow = minimap->minimapCamera->game_object()->AddComponent<MinimapCameraFollow>();
  follow->offset = {0, 60, 0};
  follow->angles = {90, 0, 0};
  auto shade = MakeObject("shade")->AddComponent<engine::SpriteRenderer>();
  auto fade = shade->game_object()->AddComponent<MinimapHeightFade>();
  fade->fadedSprite = shade;
  fade->lowHeight = 2.5f;
  fade->highHeight = 4.5f;
  // The height of 3 lies a quarter of the way through the fade, (3 - 2.5) / (4.5 - 2.5) = 0.25,
  // and the camera ends at 3 + 60 = 63. The later height of 9 is past the upper limit, where the
  // alpha stays at 1.
  player->transform()->set_position({3, 3.0f, -4});
  player->transform()->set_local_euler_angles({0, 30, 0});
  Step();
  EXPECT_NEAR((follow->transform()->position() - Vector3{3, 63, -4}).magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR(follow->transform()->euler_angles().y, 30.0f, 1e-3f) << "turns with the player";
  EXPECT_NEAR(shade->color().a, 0.25f, 1e-5f);
  player->transform()->set_position({3, 9, -4});
  Step();
  EXPECT_FLOAT_EQ(shade->color().a, 1.0f);
}

// --- Arrows ---------------------------------------------------------------------------------

class ArrowTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    prefab = UiObject("arrow prefab");
    prefab->AddComponent<engine::Image>();
    prefab->SetActive(false);
  }
  // Prefab and parent are set before the step because the start makes the arrows from them. The
  // pool and its live count are static, so a new component takes over from the one before it.
  Ref<DamageDirectionArrows> HitArrows() {
    auto arrows = MakeWith<DamageDirectionArrows>("hit arrows", canvas->transform());
    arrows->arrowPrefab = prefab;
    arrows->arrowParent = arrows->transform();
    Step();
    return arrows;
  }
  static int Live() { return DamageDirectionArrows::liveCount; }
  Ref<engine::GameObject> prefab;
};

TEST_F(ArrowTest, HitArrowsTakeNineteenEntriesAndSwapTheLastIntoARetiredOne) {
  Ref<DamageDirectionArrows> full = HitArrows();
  for (int i = 0; i < 20; ++i) DamageDirectionArrows::AddIntensity({0, 0, 5}, 1.0f);
  EXPECT_EQ(Live(), 19) << "the twentieth hit is ignored";
  // Fresh arrows: an older one runs out first and the newer one moves into its place.
  engine::Object::Destroy(full->game_object());
  HitArrows();
  DamageDirectionArrows::AddIntensity({0, 0, 5}, 1.0f);
  Step(30);
  DamageDirectionArrows::AddIntensity({5, 0, 0}, 1.0f);
  // An intensity of 1 runs down in about a second. The first hit has had 30 + 32 = 62 frames and
  // is gone; the second has had 32, which leaves about 1 - 32 / 60 = 0.47, above the 0.4 checked
  // below.
  Step(32);
  EXPECT_EQ(Live(), 1);
  const ArrowDamageOnHUD& kept = DamageDirectionArrows::arrows[0];
  EXPECT_EQ(kept.source_position, (Vector3{5, 0, 0}));
  EXPECT_GT(kept.intensity, 0.4f);
  // A hit after the swap must go to the slot behind the survivor. Slot 0 would be chosen wrongly
  // if the live count and the compacted array disagreed.
  DamageDirectionArrows::AddIntensity({-5, 0, 0}, 1.0f);
  EXPECT_EQ(DamageDirectionArrows::arrows[0].source_position, (Vector3{5, 0, 0})) << "no live arrow overwritten";
  EXPECT_EQ(Live(), 2);
}

TEST_F(ArrowTest, AnArrowPointsAtTheSourceFromTheScreensEdge) {
  HitArrows();
  // The arrows sit on an ellipse at 0.9 of the half width and half height, with angle 0 at the
  // right and straight ahead at the top.
  const float hw = static_cast<float>(engine::Screen::width()) / 2;
  const float hh = static_cast<float>(engine::Screen::height()) / 2;
  struct Case {
    Vector3 source;
    float x, y;
  };
  const std::vector<Case> cases{
      {{0, 0, 0}, 0.9f * hw, 0},          // at the player: zero direction, angle 0, the right edge
      {{0, 0, -5}, 0, -0.9f * hh},        // behind: bottom centre
      {{0, 0, 5}, 0, 0.9f * hh},          // ahead: top
      {{-5, 0, 0}, -0.9f * hw, 0},        // left
  };
  for (const Case& c : cases) {
    DamageDirectionArrows::AddIntensity(c.source, 1.0f);
    Step();
    const ArrowDamageOnHUD& a = DamageDirectionArrows::arrows[0];
    EXPECT_NEAR(a.arrow_transform->anchored_position().x, c.x, 0.05f) << c.source.x << "," << c.source.z;
    EXPECT_NEAR(a.arrow_transform->anchored_position().y, c.y, 0.05f) << c.source.x << "," << c.source.z;
    EXPECT_TRUE(a.arrow_transform->GetComponent<engine::Image>()->enabled());
    // Lets the arrow expire before the next case, so that the next hit lands in slot 0 again,
    // where the checks look.
    Step(61);  // runs out
    EXPECT_EQ(Live(), 0);
  }
}

TEST_F(ArrowTest, ANewPoolStartsWithNoLiveArrows) {
  Ref<DamageDirectionArrows> old = HitArrows();
  // Three hits are left running on purpose: the count is static, and a pool that did not reset it
  // would start with three slots taken and have room for only 16 more.
  for (int i = 0; i < 3; ++i) DamageDirectionArrows::AddIntensity({0, 0, 5}, 1.0f);
  ASSERT_EQ(Live(), 3);
  engine::Object::Destroy(old->game_object());
  HitArrows();  // the next scene's HUD
  EXPECT_EQ(Live(), 0) << "phantom arrows of the old pool would block the new one";
  for (int i = 0; i < 19; ++i) DamageDirectionArrows::AddIntensity({0, 0, 5}, 1.0f);
  EXPECT_EQ(Live(), 19);
}

TEST_F(ArrowTest, TheFirstFiveEnemiesInListOrderGetTheNearbyArrows) {
  auto nearby = MakeWith<NearbyEnemyArrows>("nearby", canvas->transform());
  nearby->arrowPrefab = prefab;
  nearby->arrowParent = nearby->transform();
  Step();
  ASSERT_EQ(NearbyEnemyArrows::arrows.size(), 5u);
  std::vector<Ref<Enemy>> six;
  for (int i = 0; i < 6; ++i) {
    six.push_back(MakeWith<Enemy>("enemy"));
    six.back()->transform()->set_position({0, 0, -1.0f - static_cast<float>(i)});
  }
  // The sixth is the nearest; list order decides, not distance.
  six[5]->transform()->set_position({0, 0, -0.5f});
  // Six claims meet five arrows: the first five calls fill the slots and the sixth is dropped,
  // although its position is the closest. The 0.5 comes back as the arrow's alpha.
  for (int i = 0; i < 6; ++i) nearby->AddTarget(six[static_cast<std::size_t>(i)]->transform()->position(), 0.5f, 1.0f);
  EXPECT_EQ(nearby->usedCount, 5);
  EXPECT_EQ(NearbyEnemyArrows::arrows[4].target_position, six[4]->transform()->position());
  nearby->UpdateMarkers();
  // The height is halved as an integer before scaling, so an odd height loses its half pixel: 1081
  // gives 540, not 540.5. All the enemies stand straight behind the player, so the arrows share
  // the bottom centre.
  const float bottom = -0.9f * static_cast<float>(engine::Screen::height() / 2);
  for (const ArrowEnemyClose& a : NearbyEnemyArrows::arrows) {
    EXPECT_TRUE(a.arrow_graphic->enabled());
    EXPECT_FLOAT_EQ(a.arrow_graphic->color().a, 0.5f);
    EXPECT_NEAR(a.arrow_transform->local_position().y, bottom, 1e-3f);
    EXPECT_NEAR(a.arrow_transform->local_position().x, 0.0f, 1e-3f);
  }
  // Drawing also clears the claims, so callers have to add their targets again before each update;
  // an arrow without a new claim is hidden by the next one.
  EXPECT_EQ(nearby->usedCount, 0);
  nearby->AddTarget(six[0]->transform()->position(), 1.0f, 1.0f);
  nearby->UpdateMarkers();
  EXPECT_TRUE(NearbyEnemyArrows::arrows[0].arrow_graphic->enabled());
  EXPECT_FALSE(NearbyEnemyArrows::arrows[1].arrow_graphic->enabled()) << "unclaimed: hidden";
}

TEST_F(ArrowTest, TheEdgeArrowHidesWithinThirtyDegreesOfAhead) {
  auto target = MakeObject("shop station");
  auto edge = MakeWith<EdgeTargetArrow>("edge arrow");
  edge->target = target->transform();
  auto arrow = UiObject("arrow");
  auto image = arrow->AddComponent<engine::Image>();
  edge->arrowRect = Rect(arrow);
  struct Case {
    float degrees_off_ahead;
    bool shown;
  };
  for (const Case c : {Case{29.5f, false}, Case{-29.5f, false}, Case{31, true}, Case{-31, true}, Case{0, false}, Case{180, true}}) {
    // Turns degrees into radians and places the target on a circle of radius 10, where 0 is
    // straight ahead on +Z and positive angles are to the right. The cases at 29.5 and 31 sit on
    // either side of the limit, in both directions.
    const float r = c.degrees_off_ahead / 57.29578f;
    target->transform()->set_position({10 * std::sin(r), 0, 10 * std::cos(r)});
    Step();
    EXPECT_EQ(image->enabled(), c.shown) << c.degrees_off_ahead << " (angle " << edge->lastAngle << ")";
  }
  // The last case, 180 degrees, left the arrow visible, so it is the inactive target that hides it
  // here.
  target->SetActive(false);
  Step();
  EXPECT_FALSE(image->enabled());
}

// --- Small widgets --------------------------------------------------------------------------

TEST_F(OverlayTest, ABlinkEndsAtTheColourOfItsFirstStart) {
  auto graphic = ImageOf("counter");
  graphic->set_color({0.2f, 0.3f, 0.4f, 1});
  auto blink = MakeWith<ColorBlink>("blink");
  const Color red{1, 0, 0, 1};
  blink->Begin(graphic, graphic->color(), Color::white(), red, 0.1f, 1.0f);
  Step(3);
  EXPECT_NE(graphic->color(), (Color{0.2f, 0.3f, 0.4f, 1}));
  // The colour passed in now is one from the middle of the blink. Taking it as the base would
  // leave the counter tinted for good, so a restart has to keep the colour saved by the first
  // start.
  blink->Begin(graphic, graphic->color(), Color::white(), red, 0.1f, 1.0f);  // again, mid-blink
  ASSERT_TRUE(StepUntil(120, [&] { return !blink->blinking; }));
  EXPECT_EQ(graphic->color(), (Color{0.2f, 0.3f, 0.4f, 1}));
  // The ping-pong: colour B at odd multiples of the period.
  blink->Begin(graphic, graphic->color(), Color::white(), red, 0.1f, 1.0f);
  // Stepping the widget by hand gives exact times. Green tells the two colours apart: 0 for red at
  // 0.1 s, 1 for white again at 0.2 s.
  blink->Step(0.1f);
  EXPECT_NEAR(graphic->color().g, 0.0f, 1e-4f);
  blink->Step(0.1f);
  EXPECT_NEAR(graphic->color().g, 1.0f, 1e-4f);
}

TEST_F(OverlayTest, APopGroupStopsTheFrameAfterItsLongestEntry) {
  auto group = MakeWith<PopToggleGroup>("pop");
  // X and Y rise in a straight line from 0 to 1 and Z stays at 1, so the X scale equals the
  // entry's progress and a reset gives (0, 0, 1).
  group->scaleCurveX = engine::AnimationCurve{{0, 0, 1, 1}, {1, 1, 1, 1}};
  group->scaleCurveY = engine::AnimationCurve{{0, 0, 1, 1}, {1, 1, 1, 1}};
  group->scaleCurveZ = engine::AnimationCurve{{0, 1, 0, 0}, {1, 1, 0, 0}};
  PopEntry shorter;
  shorter.graphicA = ImageOf("a", group->transform());
  shorter.scaleTarget = shorter.graphicA->transform();
  shorter.duration = 0.5f;
  PopEntry longer = shorter;
  longer.graphicA = ImageOf("b", group->transform());
  longer.scaleTarget = longer.graphicA->transform();
  longer.duration = 1.0f;
  // The group holds copies of the entries, but the copies refer to the same graphics and
  // transforms, so shorter and longer can still be used to read the results.
  group->entries = {shorter, longer};
  group->ResetAll();
  EXPECT_FLOAT_EQ(shorter.graphicA->color().a, 0.0f);
  EXPECT_EQ(longer.scaleTarget->local_scale(), (Vector3{0, 0, 1}));
  group->playing = true;
  Step(30);  // 0.5 s of unscaled time
  // The expected 0.483 is 29 / 60 of the one-second entry; the tolerance also admits the full 30 /
  // 60.
  EXPECT_NEAR(longer.graphicA->color().a, 0.483f, 0.02f) << "alpha follows the timer";
  EXPECT_NEAR(longer.scaleTarget->local_scale().x, 0.483f, 0.02f);
  ASSERT_TRUE(StepUntil(60, [&] { return group->finishedCount == 2; }));
  // Both entries are finished, yet the group still counts as playing for this frame. The next one
  // stops it and clears the done flags, which readies the entries for another run.
  EXPECT_TRUE(group->playing);
  Step();
  EXPECT_FALSE(group->playing);
  EXPECT_FALSE(group->entries[0].done);
}

TEST_F(OverlayTest, ASlideInPanelWithoutPlayOnStartStaysPut) {
  for (bool play : {false, true}) {
    auto panel = UiObject("panel");
    Rect(panel)->set_anchored_position({100, 0});
    auto slide = panel->AddComponent<SlideInPanel>();
    slide->playOnStart = play;
    slide->startDelay = 0.1f;
    slide->slideDuration = 0.5f;
    slide->holdTime = 0.5f;
    slide->panel = Rect(panel);
    // Sixty frames are 1.0 s. The slide ends at 0.1 + 0.5 = 0.6 s and the hold at 1.1 s, so the
    // panel is caught resting 350 to the left; the next second leaves 0.9 s for the way back.
    Step(60);  // delay and slide done, holding
    EXPECT_NEAR(Rect(panel)->anchored_position().x, play ? 100 - 350 : 100, 1e-3f);
    Step(60);
    EXPECT_NEAR(Rect(panel)->anchored_position().x, 100, 1e-3f) << "back";
  }
}

TEST_F(OverlayTest, TheBackdropFadesOnlyWhileTheMenuShowsItsFadingPanel) {
  auto fade = MakeWith<MaterialCrossFade>("backdrop");
  fade->material = engine::detail::NewObject<engine::Material>();
  const Ref<engine::Texture2D> first = engine::detail::NewObject<engine::Texture2D>();
  const Ref<engine::Texture2D> next = engine::detail::NewObject<engine::Texture2D>();
  fade->material->set_main_texture(first);
  const auto saved_hook = GameHooks::menu_panel_kind;
  int panel_kind = 0;
  // The hook's lambda captures nothing, so it reaches the local panel_kind through a static
  // pointer, which is set again on each run of the test.
  static int* shown_kind = nullptr;
  shown_kind = &panel_kind;
  GameHooks::menu_panel_kind = [] { return *shown_kind; };
  fade->SetTexture(next);
  EXPECT_EQ(fade->material->main_texture(), next) << "another panel: at once";
  panel_kind = MaterialCrossFade::kFadingPanelKind;
  fade->material->set_main_texture(first);
  fade->speed = 2.0f;
  fade->SetTexture(next);
  EXPECT_EQ(fade->material->main_texture(), first);
  EXPECT_EQ(fade->material->GetTexture(MaterialCrossFade::kSecondTextureProperty), next);
  // At a speed of 2 per second, 15 frames bring the blend to 0.25 x 2 = 0.5. The 16 after that
  // carry it past 1, where the second texture becomes the main one and the blend returns to 0
  // without a visible change.
  Step(15);
  EXPECT_NEAR(fade->material->GetFloat(MaterialCrossFade::kBlendProperty), 0.5f, 0.02f);
  Step(16);
  EXPECT_EQ(fade->material->main_texture(), next);
  EXPECT_FLOAT_EQ(fade->material->GetFloat(MaterialCrossFade::kBlendProperty), 0.0f);
  // The hook is global and reads a local of this test, so it must not stay installed after the
  // test returns.
  GameHooks::menu_panel_kind = saved_hook;
}

TEST_F(OverlayTest, TheLampAndTheCapturedColourAndTheFlagReset) {
  auto lamp = MakeWith<StateLamp>("lamp");
  lamp->offColor = {0.3f, 0.3f, 0.3f, 1};
  lamp->onColor = {0, 1, 0, 1};
  lamp->lamp = ImageOf("lamp image");
  auto glow = ImageOf("glow");
  lamp->onPartA = glow;
  lamp->onPartB = ImageOf("glow b");
  lamp->restartPart = ImageOf("flash");
  Step();
  EXPECT_EQ(lamp->lamp->color(), lamp->offColor);
  EXPECT_FALSE(glow->enabled());
  lamp->SetOn(true);
  EXPECT_EQ(lamp->lamp->color(), lamp->onColor);
  EXPECT_TRUE(glow->enabled());
  EXPECT_TRUE(lamp->restartPart->enabled());

  auto box = ImageOf("box");
  box->set_color({0.5f, 0.6f, 0.7f, 0.9f});
  auto capture = box->game_object()->AddComponent<ColorCapture>();
  // The colour was captured when the component was added, so wiping the image now shows that
  // SetAlpha and Restore work from the stored colour and not from the current one.
  box->set_color({0, 0, 0, 0});
  capture->SetAlpha(0.25f);
  EXPECT_EQ(box->color(), (Color{0.5f, 0.6f, 0.7f, 0.25f}));
  capture->Restore();
  EXPECT_EQ(box->color(), (Color{0.5f, 0.6f, 0.7f, 0.9f}));

  auto reset = MakeWith<TriggerFlagReset>("reset");
  // The collider sits on an object that is not the player, so the tag alone decides whether the
  // player's flag is cleared.
  auto other = MakeObject("other")->AddComponent<engine::BoxCollider>();
  ASSERT_TRUE(player->on_mover);
  reset->OnTriggerEnter(other.As<engine::Collider>());
  EXPECT_TRUE(player->on_mover) << "an untagged collider";
  other->game_object()->set_tag("Player");
  reset->OnTriggerEnter(other.As<engine::Collider>());
  EXPECT_FALSE(player->on_mover);
}

// --- Number panel ---------------------------------------------------------------------------

// The random mode pairs each number with a value of 1 to 999 and logs every line; the given mode
// shows the number with the last value.
TEST_F(OverlayTest, TheNumberPanelLogsEachNumberWithItsCompanionValue) {
  Ref<NumberPanel> panel = MakeWith<NumberPanel>("numbers");
  panel->lineText = MakeWith<engine::TextMeshProUGUI>("line");
  panel->logText = MakeWith<engine::TextMeshProUGUI>("log");
  // Many draws give the range check a fair chance to meet a value outside 1 to kRandomMax - 1, and
  // they show that the log keeps all 400 lines.
  for (int i = 0; i < 400; ++i) {
    panel->Show(7);
    ASSERT_GE(NumberPanel::data.value, 1);
    ASSERT_LE(NumberPanel::data.value, NumberPanel::kRandomMax - 1);
  }
  EXPECT_EQ(panel->lineText->text(), "R 7 / " + std::to_string(NumberPanel::data.value));
  const std::string& log = panel->logText->text();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 400) << "one line per number";
  panel->randomMode = false;
  // The value is static and the given mode draws no new one, so the last random value has to
  // reappear beside 12.
  const int value = NumberPanel::data.value;
  panel->Show(12);
  EXPECT_EQ(NumberPanel::lastNumber, 12);
  EXPECT_EQ(panel->lineText->text(), "N 12 / " + std::to_string(value));
}

}  // namespace
}  // namespace game
