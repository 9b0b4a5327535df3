// Fill bars with their edge marker, status gauges by mode, and the gauge bar's two rows.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "src/core/other_tables.h"
#include "src/hud/fill_bar_marker.h"
#include "src/hud/hud_gauge.h"
#include "src/hud/hud_gauge_bar.h"
#include "tests/src/hud/hud_fixture.h"

namespace game {
namespace {

using engine::Ref;

// Builds bars and gauges by hand. The prefab gauge is inactive, so a gauge that shows was switched
// on by the code under test.
class GaugeTest : public testing::HudTest {
 protected:
  Ref<FillBarMarker> Bar(FillDirection direction) {
    auto root = UiObject("bar");
    // Marker positions are measured from the bar's centre, so its edges lie at x = -100 and 100
    // and at y = -20 and 20.
    Rect(root)->set_size_delta({200, 40});
    auto bar = root->AddComponent<FillBarMarker>();
    bar->direction = direction;
    bar->fillImage = ImageOf("fill", root->transform());
    bar->marker = UiObject("marker", root->transform())->transform();
    return bar;
  }
  // A gauge prefab: the gauge with its icon, fill and number.
  Ref<HudGauge> GaugePrefab() {
    auto root = UiObject("gauge_prefab");
    auto gauge = root->AddComponent<HudGauge>();
    gauge->iconImage = ImageOf("icon", root->transform());
    gauge->iconCopyImage = ImageOf("icon_copy", root->transform());
    gauge->fillImage = ImageOf("fill", root->transform());
    gauge->valueText = Text("number", root->transform());
    root->SetActive(false);
    return gauge;
  }
  // Also registers the bar with the HUD. The main and mirror rows have separate parents, so their
  // child order can be checked apart.
  Ref<HudGaugeBar> GaugeBar() {
    auto bar = MakeWith<HudGaugeBar>("gauges");
    bar->gaugePrefab = GaugePrefab();
    bar->mainParent = UiObject("main_row")->transform();
    bar->mirrorParent = UiObject("mirror_row")->transform();
    hud->gaugeBar = bar;
    return bar;
  }
  // Looks at the gauge's own switch only, whatever the state of its parents.
  static bool Shown(const Ref<HudGauge>& g) { return g->game_object()->active_self(); }
};

struct FillCase {
  FillDirection direction;
  float fill;
  float x, y;  // expected marker position
  int origin;
};
class FillBarDirections : public GaugeTest, public ::testing::WithParamInterface<FillCase> {};

// The marker moves from the edge where the fill begins by fill x size. Left to right at 0.25 gives
// -100 + 50 = -50, and top to bottom at 0.75 gives 20 - 30 = -10. The fill origin is 0 for left or
// bottom and 1 for right or top.
TEST_P(FillBarDirections, TheMarkerRidesOnTheFillsMovingEdge) {
  const FillCase c = GetParam();
  auto bar = Bar(c.direction);
  // Needed before SetFill, which does nothing until the bar has started and knows its size.
  Step();  // start: the bar's size
  // Three different non-zero values, so a coordinate that should stay but is overwritten shows up.
  bar->marker->set_local_position({3, 7, 1});
  bar->SetFill(c.fill);
  EXPECT_FLOAT_EQ(bar->fillImage->fill_amount(), c.fill);
  EXPECT_EQ(bar->fillImage->fill_origin(), c.origin);
  const engine::Vector3 p = bar->marker->local_position();
  EXPECT_FLOAT_EQ(p.x, c.x);
  EXPECT_FLOAT_EQ(p.y, c.y);
  EXPECT_FLOAT_EQ(p.z, 1.0f) << "the other coordinates stay";
}
INSTANTIATE_TEST_SUITE_P(Gauges, FillBarDirections,
                         ::testing::Values(FillCase{FillDirection::LeftToRight, 0.25f, -50, 7, 0},
                                           FillCase{FillDirection::RightToLeft, 0.25f, 50, 7, 1},
                                           FillCase{FillDirection::TopToBottom, 0.75f, 3, -10, 1},
                                           FillCase{FillDirection::BottomToTop, 0.75f, 3, 10, 0}));

// There is no Step here, so the bar has not started: both the fill of 0.3 and the marker at 0 must
// survive the call.
TEST_F(GaugeTest, AFillBarIgnoresFillsBeforeItsStart) {
  auto bar = Bar(FillDirection::LeftToRight);
  bar->fillImage->set_fill_amount(0.3f);
  bar->SetFill(0.9f);
  EXPECT_FLOAT_EQ(bar->fillImage->fill_amount(), 0.3f);
  EXPECT_FLOAT_EQ(bar->marker->local_position().x, 0.0f);
}

// What goes into Setup, then the number, fill, fill method and visibility expected from it.
struct ModeCase {
  int mode;
  float value, max;
  std::string number;
  float fill;
  engine::FillMethod method;
  bool shown;
};
class GaugeModes : public GaugeTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GaugeModes, NumberFillAndVisibilityFollowTheMode) {
  const ModeCase c = GetParam();
  // Works on a copy, as the gauge bar does with its prefab.
  auto gauge = engine::Object::Instantiate(GaugePrefab());
  gauge->Setup(c.value, c.max, c.mode, 3, true);
  EXPECT_EQ(gauge->valueText->text(), c.number);
  EXPECT_FLOAT_EQ(gauge->fillImage->fill_amount(), c.fill);
  EXPECT_EQ(gauge->fillImage->fill_method(), c.method);
  EXPECT_EQ(Shown(gauge), c.shown);
}
// Modes 3 and 6 print what is left, 10 - 2.5 = 7.5, while 4 and 5 print the value. The fill is the
// share used in 3 and 5 (0.25) and the share left in 4 and 6 (0.75), so number and fill can run in
// opposite directions. Mode 9 takes the value itself as the fill, 0.5 and not 0.5 / 10. Mode 1
// stops the fill at 1 for a value of 2, and hides at 0.1 although its number and fill are still
// set. Mode 6 stays shown at 0.
INSTANTIATE_TEST_SUITE_P(
    Gauges, GaugeModes,
    ::testing::Values(ModeCase{0, 1, 1, "1", 1, engine::FillMethod::Vertical, true},
                      ModeCase{1, 2, 1, "2", 1, engine::FillMethod::Vertical, true},
                      ModeCase{2, 0.5f, 1, "0.5", 0.5f, engine::FillMethod::Vertical, true},
                      ModeCase{3, 2.5f, 10, "7.5", 0.25f, engine::FillMethod::Radial360, true},
                      ModeCase{4, 2.5f, 10, "2.5", 0.75f, engine::FillMethod::Radial360, true},
                      ModeCase{5, 2.5f, 10, "2.5", 0.25f, engine::FillMethod::Radial360, true},
                      ModeCase{6, 10, 10, "0", 0, engine::FillMethod::Radial360, true},
                      ModeCase{6, 2.5f, 10, "7.5", 0.75f, engine::FillMethod::Radial360, true},
                      ModeCase{9, 0.5f, 10, "0.5", 0.5f, engine::FillMethod::Radial360, true},
                      ModeCase{1, 0.1f, 1, "0.1", 0.1f, engine::FillMethod::Vertical, false}));

// The first increment creates the gauge at 1 and the second raises it to 2, so two decrements
// bring it to zero.
TEST_F(GaugeTest, CountersCountUpAndHideWhenCountedDownToZero) {
  auto bar = GaugeBar();
  bar->IncrementGauge(IconId{5}, 5);
  bar->IncrementGauge(IconId{5}, 9);  // the icon of a later call is ignored
  auto gauge = bar->mainGauges.at(IconId{5});
  EXPECT_EQ(gauge->valueText->text(), "2");
  EXPECT_FLOAT_EQ(gauge->fillImage->fill_amount(), 1.0f);
  EXPECT_EQ(gauge->iconId, 5);
  EXPECT_TRUE(Shown(gauge));
  bar->DecrementGauge(IconId{5});
  bar->DecrementGauge(IconId{5});
  EXPECT_FALSE(Shown(gauge));
  EXPECT_EQ(bar->mirrorGauges.size(), 1u) << "every key has its pause-page twin";
}

TEST_F(GaugeTest, TheBarsOperationsKeepTheHiddenLevelAndLeaveStrangersAlone) {
  auto bar = GaugeBar();
  // Decrementing or hiding never creates a gauge; only the calls that set or show one do.
  bar->DecrementGauge(IconId{1});
  bar->HideGauge(IconId{1});
  bar->SetGauge(GaugeKey{}, 1, 0, 1, 1);
  EXPECT_TRUE(bar->mainGauges.empty()) << "unknown keys are left alone and a null key creates nothing";

  // Setting 0 depends on whether the gauge exists: a new one stores 0, while one already showing
  // 0.6 is moved to kHiddenValue. Both end up hidden.
  bar->SetGaugeFill(IconId{2}, 0.0f, 2);
  auto fresh = bar->mainGauges.at(IconId{2});
  EXPECT_FLOAT_EQ(fresh->value, 0.0f) << "a new gauge takes the value as given";
  EXPECT_FALSE(Shown(fresh));

  bar->SetGaugeFill(IconId{3}, 0.6f, 3);
  bar->SetGaugeFill(IconId{3}, 0.0f, 3);
  EXPECT_FLOAT_EQ(bar->mainGauges.at(IconId{3})->value, HudGauge::kHiddenValue);
  EXPECT_FALSE(Shown(bar->mainGauges.at(IconId{3})));

  bar->ShowIconGauge(IconId{4}, 7);
  // Changed behind the bar's back, so the 1.0 read below must come from the second ShowIconGauge
  // call.
  bar->mainGauges.at(IconId{4})->value = 0.5f;
  bar->ShowIconGauge(IconId{4}, 0);
  EXPECT_EQ(bar->mainGauges.at(IconId{4})->iconId, 7) << "icon 0 keeps the gauge's icon";
  EXPECT_FLOAT_EQ(bar->mainGauges.at(IconId{4})->value, 1.0f);

  auto held = bar->mainGauges.at(IconId{4});
  // A value already below zero is left as it is by HideGauge.
  held->value = -1.0f;
  bar->HideGauge(IconId{4});
  EXPECT_FLOAT_EQ(held->value, -1.0f);
}

TEST_F(GaugeTest, ATimedNumberFollowsTheLanguageEvenAtTheSameValue) {
  auto bar = GaugeBar();
  // The mode whose number is the value itself, so the text can be compared with the argument
  // directly.
  constexpr int kShowsValue = 5;
  bar->SetGaugeTimed(IconId{5}, 2.5f, 5, kShowsValue);
  auto gauge = bar->mainGauges.at(IconId{5});
  // Repeating the value in the same language must leave the text as it was.
  bar->SetGaugeTimed(IconId{5}, 2.5f, 5, kShowsValue);
  EXPECT_EQ(gauge->valueText->text(), "2.5");
  Localization::ChangeLanguage(GameLanguage::de_DE);
  // Comparing only the value would skip this update and leave "2.5" on screen after the language
  // change.
  bar->SetGaugeTimed(IconId{5}, 2.5f, 5, kShowsValue);
  EXPECT_EQ(gauge->valueText->text(), "2,5") << "the culture's separator, though the value is the one shown";
  bar->SetGaugeTimed(IconId{5}, 1.25f, 5, kShowsValue);
  EXPECT_EQ(gauge->valueText->text(), "1,25");
  // The language is global, so it is set back for the tests that follow.
  Localization::ChangeLanguage(GameLanguage::en_US);
}

TEST_F(GaugeTest, AStatusThatReturnsComesToTheFrontOfItsRow) {
  auto bar = GaugeBar();
  bar->ShowIconGauge(IconId{1}, 1);
  bar->ShowIconGauge(IconId{2}, 2);
  auto first = bar->mainGauges.at(IconId{1});
  // A new gauge goes in front, so the one shown last is child 0.
  EXPECT_EQ(bar->mainParent->GetChild(0), bar->mainGauges.at(IconId{2})->transform());
  bar->HideGauge(IconId{1});
  // The gauge is reused, not created again: the same object must move from behind to child 0 and
  // show once more.
  bar->SetGaugeTimed(IconId{1}, 3.0f, 1, 6);
  EXPECT_EQ(bar->mainParent->GetChild(0), first->transform());
  EXPECT_TRUE(Shown(first));
}

// Mode 6 prints what is left, so after the sync a value of 6 out of 10 reads "4". Until then the
// mirror holds the 4.0 it was created with. Hiding also reaches the mirror only through a sync.
TEST_F(GaugeTest, TheMirrorRowTakesTheMainRowsValuesOnlyWhenSynced) {
  auto bar = GaugeBar();
  bar->SetGauge(IconId{8}, 8, 6, 4.0f, 10.0f);
  auto mirror = bar->mirrorGauges.at(IconId{8});
  bar->SetGaugeTimed(IconId{8}, 6.0f, 8, 6);
  EXPECT_FLOAT_EQ(mirror->value, 4.0f);
  bar->SyncMirror();
  EXPECT_FLOAT_EQ(mirror->value, 6.0f);
  EXPECT_EQ(mirror->valueText->text(), "4");
  bar->HideGauge(IconId{8});
  bar->SyncMirror();
  EXPECT_FALSE(Shown(mirror));
}

TEST_F(GaugeTest, TimedModifiersShowTheIconsOfTheirStatKeys) {
  // Each case is a stat key with its value, then the icon. For key 3 the sign decides between 31
  // and 50; keys 18 and 89 share an icon, and key 2 gives 0.
  const std::pair<std::pair<int, float>, int> cases[] = {{{3, 5.0f}, 31}, {{3, -5.0f}, 50}, {{18, 1}, 47},
                                                         {{89, 1}, 47},   {{168, 1}, 51},   {{2, 1}, 0}};
  for (const auto& [in, icon] : cases) EXPECT_EQ(HudGaugeBar::GetGaugeIconIndex(in.first, in.second), icon) << in.first;
}

// A gauge whose icon has no row in the table comes up blank and logs an error at every setup.
TEST_F(GaugeTest, TheDefaultIconTableHoldsEveryIconTheGaugesShow) {
  auto table = engine::Resources::Load<IconTable>("tables/icons");
  // An ASSERT, because the lines below dereference the table.
  ASSERT_TRUE(table);
  EXPECT_TRUE(table->Validate().empty());
  for (int key = 0; key < 256; ++key) {
    // Both signs are tried, since the sign can change the icon. Keys that give icon 0 are checked
    // too, so the table needs a row for 0.
    for (float value : {-1.0f, 1.0f}) {
      const int icon = HudGaugeBar::GetGaugeIconIndex(key, value);
      EXPECT_NE(table->map.live_map().Get(IconId{icon}), nullptr) << "stat key " << key << ", icon " << icon;
    }
  }
}

}  // namespace
}  // namespace game
