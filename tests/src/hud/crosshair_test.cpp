// The crosshair's state blender: the overlays it combines in their fixed order, how their timers
// keep them on, the style a weapon switches to, the blend towards the target look and the easing
// kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "src/arena/game_manager.h"
#include "src/hud/ui_tween_player.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

using engine::Color;
using engine::Ref;

CrosshairState Look(float speed, float scale, float alpha, Color color, float size, int easing = 0, int alt = 0) {
  return CrosshairState{speed, scale, alpha, color, size, easing, alt};
}

const Color kWhite{1, 1, 1, 1};
const Color kMoveColor{0.2f, 0.4f, 1, 1};
const Color kActionColor{0.5f, 1, 0.5f, 1};
const Color kFireColor{1, 0.8f, 0.3f, 1};
const Color kHurtColor{1, 0.2f, 0.2f, 1};

class CrosshairTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    auto manager = MakeWith<GameManager>("game manager");
    auto catalogue = engine::detail::NewObject<WeaponaryTable>();
    // Two weapons of two styles; the run's start asks for weapon 14.
    for (auto [weapon, style] : {std::pair{14, 1}, std::pair{3, 0}}) {
      Weaponary entry;
      entry.weapon_id = weapon;
      entry.slot_visual = style;
      catalogue->map.Add(WeaponaryKey{weapon + 1}, entry);
    }
    manager->weaponary_table = catalogue;
    tween = MakeWith<UiTweenPlayer>("crosshair");
    for (int s = 0; s < 2; ++s) {
      CrosshairData style;
      // Sizes: the action look is smaller than idle, on purpose.
      style.idle_state = Look(1, 1, 0.8f, kWhite, 40.0f + 10.0f * static_cast<float>(s), 1, 2);
      style.move_state = Look(2, 1.1f, 0.6f, kMoveColor, 52, 3, 4);
      style.action_state = Look(1.5f, 1.2f, 0.9f, kActionColor, 30);
      style.fire_state = Look(4, 1.3f, 1, kFireColor, 64);
      style.hurt_state = Look(3, 1, 1, kHurtColor, 48);
      style.custom_state = Look(1, 1, 0.5f, kWhite, 44);
      auto rt = MakeWith<engine::RectTransform>("style");
      style.crosshair_refferences.rt = rt;
      style.crosshair_refferences.images = {MakeWith<engine::Image>("tick", rt), MakeWith<engine::Image>("tick", rt)};
      style.crosshair_refferences.main_image = MakeWith<engine::Image>("dot", rt);
      tween->styles.push_back(style);
    }
  }
  const CrosshairRefferences& Refs(int style) const {
    return tween->styles[static_cast<std::size_t>(style)].crosshair_refferences;
  }
  Ref<UiTweenPlayer> tween;
};

struct OverlayCase {
  const char* name;
  std::vector<void (UiTweenPlayer::*)()> starts;
  float speed;
  float size;
  float scale;
  Color color;
};

class OverlayCombination : public CrosshairTest, public ::testing::WithParamInterface<OverlayCase> {};

// The target look is idle, then moving, action, firing, hurt, whatever order the overlays started in:
// the last one's scale, alpha and colour win, speeds add as differences from idle, and every overlay
// grows the size by its difference from the size so far.
TEST_P(OverlayCombination, TheTargetLookCombinesTheOverlaysInTheirFixedOrder) {
  const OverlayCase& c = GetParam();
  tween->ShowSlotItem(3);
  for (auto start : c.starts) (tween.get()->*start)();
  EXPECT_FLOAT_EQ(tween->currentState.blend_speed, c.speed);
  EXPECT_FLOAT_EQ(tween->currentState.size, c.size);
  EXPECT_FLOAT_EQ(tween->currentState.scale, c.scale);
  EXPECT_EQ(tween->currentState.color, c.color);
}

INSTANTIATE_TEST_SUITE_P(
    Overlays, OverlayCombination,
    ::testing::Values(
        OverlayCase{"moving", {&UiTweenPlayer::StartLayerA}, 2, 52, 1.1f, kMoveColor},
        // Smaller than idle, and still larger: 40 + |30 - 40|.
        OverlayCase{"action", {&UiTweenPlayer::StartLayerC}, 1.5f, 50, 1.2f, kActionColor},
        OverlayCase{"hurt then moving", {&UiTweenPlayer::StartLayerD, &UiTweenPlayer::StartLayerA}, 1 + 1 + 2, 56, 1,
                    kHurtColor},
        OverlayCase{"firing then action", {&UiTweenPlayer::StartLayerB, &UiTweenPlayer::StartLayerC}, 1 + 0.5f + 3, 64,
                    1.3f, kFireColor}),
    [](const ::testing::TestParamInfo<OverlayCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name) if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(CrosshairTest, AnOverlayStaysOnWhileRestartedAndGoesWhenItsTimeRunsOut) {
  tween->ShowSlotItem(3);
  tween->StartLayerB();
  const float fire_size = tween->currentState.size;
  // A changed look does not show while the bit stays set: restarting does not rebuild.
  tween->styles[0].fire_state.size = 90;
  for (int frame = 0; frame < 30; ++frame) {
    tween->StartLayerB();  // a shot every frame
    Step();
    EXPECT_FLOAT_EQ(tween->currentState.size, fire_size) << frame;
    EXPECT_NE(tween->layerFlags & UiTweenPlayer::kFireBit, 0);
  }
  // The timer was only raised back to 0.1 s: six frames without a shot end the overlay.
  Step(7);
  EXPECT_EQ(tween->layerFlags, 0);
  EXPECT_FLOAT_EQ(tween->currentState.size, 40) << "back to idle";
  tween->StartLayerD();
  Step(29);
  EXPECT_NE(tween->layerFlags & UiTweenPlayer::kHurtBit, 0) << "hurt lasts half a second";
  Step(2);
  EXPECT_EQ(tween->layerFlags & UiTweenPlayer::kHurtBit, 0);
}

TEST_F(CrosshairTest, AWeaponSwitchesToItsStyleAndNoWeaponKeepsTheStyleWithTheIdleLook) {
  Refs(0).rt->game_object()->SetActive(true);
  Refs(1).rt->game_object()->SetActive(false);
  tween->ShowSlotItem(UiTweenPlayer::kRunStartWeapon);
  EXPECT_EQ(tween->styleIndex, 1);
  EXPECT_FALSE(Refs(0).rt->game_object()->active_self());
  EXPECT_TRUE(Refs(1).rt->game_object()->active_self());
  EXPECT_EQ(Refs(1).rt->size_delta(), (engine::Vector2{50, 50}));
  for (const auto& image : Refs(1).images) {
    EXPECT_EQ(image->color(), (Color{1, 1, 1, 1})) << "the idle colour, alpha included";
    EXPECT_FLOAT_EQ(image->transform()->local_scale().x, 1);
  }
  tween->StartLayerB();
  Step(20);
  ASSERT_GT(tween->blendProgress, 0);
  Refs(1).images[0]->set_color(kHurtColor);
  tween->ShowSlotItem(static_cast<int>(WeaponId::None));
  EXPECT_EQ(tween->styleIndex, 1) << "no weapon keeps the style";
  EXPECT_FLOAT_EQ(tween->blendProgress, 0);
  EXPECT_EQ(Refs(1).images[0]->color(), kWhite) << "and puts the idle look back";
}

TEST_F(CrosshairTest, TheBlendStepsTheSizeOneUnitAFrameAndJumpsTheRestOnceFullyBlended) {
  tween->ShowSlotItem(3);
  tween->StartLayerA();
  tween->blendProgress = 1.0f;  // long after the first overlay
  const float before = Refs(0).rt->size_delta().x;
  tween->Tick(1.0f / 60.0f);
  // A straight move of one unit towards the square target: each side grows by 1 / sqrt(2).
  EXPECT_NEAR(Refs(0).rt->size_delta().x, before + std::sqrt(0.5f), 1e-5f) << "at most one unit a frame";
  for (const auto& image : Refs(0).images) {
    EXPECT_FLOAT_EQ(image->color().a, 0.6f);
    EXPECT_FLOAT_EQ(image->color().r, kMoveColor.r);
    EXPECT_FLOAT_EQ(image->transform()->local_scale().x, 1.1f);
  }
  EXPECT_FLOAT_EQ(Refs(0).main_image->color().a, 1) << "the main image stays opaque";
  // From the idle look, a blend speed of 2 reaches 2 * 5 / 60 in the first frame.
  tween->ShowSlotItem(3);
  tween->Tick(1.0f / 60.0f);
  EXPECT_NEAR(tween->blendProgress, 2 * 5 / 60.0f, 1e-6f);
}

struct EaseCase {
  int kind;
  float x;
  float expected;
};

class EaseTable : public CrosshairTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTable, EachKindMapsLikeItsEasing) {
  const EaseCase& c = GetParam();
  tween->currentState.easing = c.kind;
  tween->currentState.alt_easing = 0;
  EXPECT_NEAR(tween->Ease(c.x, false), c.expected, 1e-5f);
  EXPECT_FLOAT_EQ(tween->Ease(c.x, true), c.x) << "the second kind here is the straight line";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EaseTable,
                         ::testing::Values(EaseCase{0, 0.3f, 0.3f}, EaseCase{1, 0.5f, 0.25f}, EaseCase{2, 0.5f, 0.125f},
                                           EaseCase{3, 0.5f, 0.75f}, EaseCase{4, 0.5f, std::sqrt(0.75f)},
                                           EaseCase{5, 0.25f, 16 * std::pow(0.25f, 5.0f)},
                                           EaseCase{5, 0.75f, 1 - std::pow(0.5f, 5.0f) / 2},
                                           EaseCase{6, 0.25f, -0.0996818f}, EaseCase{6, 0.5f, 0.5f},
                                           EaseCase{7, 0.5f, 0.0f}, EaseCase{-1, 0.5f, 0.0f}));

}  // namespace
}  // namespace game
