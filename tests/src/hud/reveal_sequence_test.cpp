// The reveal sequence plays UI animations: forward from captured or fixed start values, backward
// to the same start values, toggled by its progress, all entries together on one shared progress,
// and the scroll mode that moves an image's own material's texture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/hud/reveal_sequence.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

using engine::Ref;
using Entry = RevealSequence::AnimObject;

const std::vector<engine::Keyframe> kLinear{{0, 0, 1, 1}, {1, 1, 1, 1}};

class RevealSequenceTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    reveal = MakeWith<RevealSequence>("reveal");
  }
  Ref<engine::TMP_Text> Text(const std::string& name) {
    auto go = MakeObject(name);
    go->AddComponent<engine::RectTransform>();
    return go->AddComponent<engine::TextMeshProUGUI>().As<engine::TMP_Text>();
  }
  // A text fading from a fixed alpha of 0 to 1 in one second, with its events counted.
  Entry Fade(const Ref<engine::TMP_Text>& text) {
    Entry e;
    e.name = "fade";
    e.target_kind = RevealSequence::kText;
    e.text_target = text.As<engine::Graphic>();
    e.flags = RevealSequence::kAlpha;
    e.use_fixed_alpha = true;
    e.fixed_alpha = 0.0f;
    e.target_alpha = 1.0f;
    e.alpha_curve.set_keys(kLinear);
    e.forward_events = e.backward_events = true;
    return e;
  }
  void Count(Entry& e) {
    e.on_forward_end.AddListener([this] { ++forward_ends; });
    e.on_forward_half.AddListener([this] { ++forward_halves; });
    e.on_backward_end.AddListener([this] { ++backward_ends; });
  }
  Ref<RevealSequence> reveal;
  int forward_ends = 0, forward_halves = 0, backward_ends = 0;
};

// Forward from the fixed alpha, half-way and end events once, then backward to the same start.
TEST_F(RevealSequenceTest, AFadePlaysForwardThenBackToItsCapturedStart) {
  auto text = Text("label");
  reveal->entries = {Fade(text)};
  Count(reveal->entries[0]);
  reveal->ShowEntry(0);
  Step(30);
  EXPECT_NEAR(text->color().a, 0.5f, 0.03f);
  EXPECT_EQ(forward_halves, 1);
  Step(40);
  EXPECT_EQ(forward_ends, 1);
  EXPECT_FALSE(reveal->playing) << "the end event ends the play";
  EXPECT_NEAR(text->color().a, 1.0f, 0.02f);
  reveal->ReverseEntry(0);
  Step(70);
  EXPECT_EQ(backward_ends, 1);
  EXPECT_NEAR(text->color().a, 0.0f, 0.02f) << "back to the fixed start";
  EXPECT_EQ(forward_ends, 1);
}

// Toggling at progress 0 plays forward; at the end (progress 1) it plays backward.
TEST_F(RevealSequenceTest, ToggleFollowsTheProgress) {
  auto text = Text("label");
  reveal->entries = {Fade(text)};
  reveal->ToggleEntry(0);
  EXPECT_FALSE(reveal->reverse);
  Step(70);
  reveal->ToggleEntry(0);
  EXPECT_TRUE(reveal->reverse);
  Step(70);
  EXPECT_LE(reveal->progress, 0.0f);
  EXPECT_NEAR(text->color().a, 0.0f, 0.02f);
}

// A name no entry has replays the entry in hand.
TEST_F(RevealSequenceTest, AnUnknownNameReplaysTheCurrentEntry) {
  auto a = Text("a");
  auto b = Text("b");
  reveal->entries = {Fade(a), Fade(b)};
  reveal->entries[1].name = "second";
  reveal->ShowEntryByName("second");
  EXPECT_EQ(reveal->currentIndex, 1);
  reveal->ShowEntryByName("none");
  EXPECT_EQ(reveal->currentIndex, 1);
  EXPECT_TRUE(reveal->playing);
}

// Three entries in play-all mode share one progress, advanced once per entry each frame: at speed 1
// it reaches 1 after a third of a second, and every entry is drawn.
TEST_F(RevealSequenceTest, PlayAllSharesOneProgress) {
  std::vector<Ref<engine::TMP_Text>> texts{Text("a"), Text("b"), Text("c")};
  for (auto& t : texts) reveal->entries.push_back(Fade(t));
  reveal->PlayAll();
  Step(19);
  EXPECT_LT(reveal->progress, 1.0f);
  Step(2);
  EXPECT_GE(reveal->progress, 1.0f);
  for (auto& t : texts) EXPECT_GT(t->color().a, 0.9f);
}

// A canvas group's alpha moves with flag 16 alone; its object's graphic keeps its colour.
TEST_F(RevealSequenceTest, ACanvasGroupFadesWithoutTouchingItsGraphic) {
  auto text = Text("group");
  auto group = text->game_object()->AddComponent<engine::CanvasGroup>();
  text->set_color(engine::Color{0.2f, 0.3f, 0.4f, 1.0f});
  Entry e = Fade(text);
  e.target_kind = RevealSequence::kCanvasGroup;
  e.canvas_group = group;
  reveal->entries = {e};
  reveal->ShowEntry(0);
  Step(70);
  EXPECT_NEAR(group->alpha(), 1.0f, 0.02f);
  reveal->ReverseEntry(0);
  Step(30);
  EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(text->color().r, 0.2f);
  EXPECT_FLOAT_EQ(text->color().a, 1.0f);
}

// The scroll mode gives the image a material of its own and moves its texture by the two speeds.
TEST_F(RevealSequenceTest, TheScrollModeMovesTheImagesOwnTexture) {
  auto go = MakeObject("image");
  go->AddComponent<engine::RectTransform>();
  auto image = go->AddComponent<engine::Image>();
  auto shared = engine::detail::NewObject<engine::Material>();
  Entry e;
  e.target_kind = RevealSequence::kImage;
  e.image = image;
  e.scroll_material = shared;
  e.flags = RevealSequence::kScroll;
  e.forward_speed = 0.5f;
  e.backward_speed = 0.25f;
  reveal->entries = {e};
  reveal->ShowEntry(0);
  ASSERT_TRUE(image->material());
  EXPECT_FALSE(image->material() == shared) << "an instance of its own";
  Step(120);
  const engine::Vector2 offset = image->material()->main_texture_offset();
  EXPECT_NEAR(offset.x, 1.0f, 0.02f);
  EXPECT_NEAR(offset.y, 0.5f, 0.02f);
  EXPECT_EQ(shared->main_texture_offset().x, 0.0f);
}

}  // namespace
}  // namespace game
