#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

struct MetricCase {
  const char* name;
  const char* text;
  bool rich_text;
  float font_size;
  float rect_width;
  float preferred_width;
  float preferred_height;
};

class TextMetrics : public UiTest, public ::testing::WithParamInterface<MetricCase> {};

TEST_P(TextMetrics, PreferredSizeFollowsTheFixedMetric) {
  const MetricCase& c = GetParam();
  Ref<RectTransform> rt = MakeRect("Text", {0, 0}, {c.rect_width, 100});
  Ref<TextMeshProUGUI> text = rt->game_object()->AddComponent<TextMeshProUGUI>();
  text->set_rich_text(c.rich_text);
  text->set_font_size(c.font_size);
  text->set_text(c.text);
  EXPECT_EQ(text->text(), c.text);
  EXPECT_FLOAT_EQ(text->preferred_width(), c.preferred_width);
  EXPECT_FLOAT_EQ(text->preferred_height(), c.preferred_height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextMetrics,
    ::testing::Values(MetricCase{"plain", "Hello", true, 20, 1000, 50, 24},
                      MetricCase{"empty", "", true, 20, 1000, 0, 0},
                      MetricCase{"tags_take_no_width", "<b>Hi</b> <color=#fff>x</color>", true, 20, 1000, 40, 24},
                      MetricCase{"tags_shown_without_rich_text", "<b>Hi</b>", false, 20, 1000, 90, 24},
                      MetricCase{"unclosed_bracket_is_text", "a < b", true, 20, 1000, 50, 24},
                      MetricCase{"code_points_not_bytes", "\xC3\xA9t\xC3\xA9", true, 20, 1000, 30, 24},
                      MetricCase{"explicit_lines", "abc\nabcdef", true, 10, 1000, 30, 24},
                      MetricCase{"wrapped_at_rect_width", "abcdefghij", true, 10, 20, 50, 36}),
    [](const ::testing::TestParamInfo<MetricCase>& info) { return info.param.name; });

// A text takes the storage of freed names and texts as it grows: whatever storage it takes, it
// holds the whole text it was given, and a text freed gives its storage to the next.
TEST_F(UiTest, TextsOfEveryLengthAreWholeWhateverStorageTheyTake) {
  for (const std::size_t n : {20u, 40u, 200u}) Object::Destroy(MakeObject(std::string(n, 'x')));
  Ref<TextMeshProUGUI> freed = MakeRect("Freed", {0, 0}, {100, 24})->game_object()->AddComponent<TextMeshProUGUI>();
  freed->set_text(std::string(500, 'f'));
  Object::Destroy(freed->game_object());
  Step(1);
  Ref<TextMeshProUGUI> text = MakeRect("Text", {0, 0}, {100, 24})->game_object()->AddComponent<TextMeshProUGUI>();
  for (const std::size_t n : {5u, 17u, 40u, 41u, 129u, 12u, 300u, 700u}) {
    const std::string want(n, static_cast<char>('a' + n % 26));
    text->set_text(want);
    EXPECT_EQ(text->text(), want);
  }
  const std::string tail = text->text().substr(600);
  text->set_text(std::string_view(text->text()).substr(600));  // a view of its own text
  EXPECT_EQ(text->text(), tail);
}

TEST_F(UiTest, AutoSizeTakesTheLargestFittingSize) {
  Ref<RectTransform> rt = MakeRect("Text", {0, 0}, {100, 24});
  Ref<TextMeshProUGUI> text = rt->game_object()->AddComponent<TextMeshProUGUI>();
  text->set_text("abcd");
  text->set_enable_auto_sizing(true);
  text->set_font_size_min(10);
  text->set_font_size_max(72);
  EXPECT_NEAR(text->font_size(), 20, 1e-4f);  // the height binds: 1.2 x 20 = 24
  rt->set_size_delta({40, 1000});
  EXPECT_NEAR(text->font_size(), 72, 1e-4f);  // wrapping one glyph a line: 4 x 1.2 x 72 < 1000, 0.5 x 72 < 40
  rt->set_size_delta({40, 100});
  // Two glyphs a line: 40 (two lines, 96 high); one a line is held to 20.8 by the height.
  EXPECT_NEAR(text->font_size(), 40, 1e-4f);
  rt->set_size_delta({1, 1});
  EXPECT_FLOAT_EQ(text->font_size(), 10);  // nothing fits: the minimum
  text->set_enable_auto_sizing(false);
  EXPECT_FLOAT_EQ(text->font_size(), 36);
}

// A text's material is its own copy of the font material, made on first access, so per-frame
// texture offsets on one title never reach the font or the other texts using it.
TEST_F(UiTest, TextMaterialIsAnOwnCopyOfTheFontMaterialMadeOnFirstAccess) {
  Ref<Material> font_material = detail::NewObject<Material>();
  font_material->set_name("Title SDF");
  Ref<TMP_FontAsset> font = detail::NewObject<TMP_FontAsset>();
  font->set_material(font_material);
  Ref<TextMeshProUGUI> title = MakeRect("Title", {0, 0}, {400, 60})->game_object()->AddComponent<TextMeshProUGUI>();
  Ref<TextMeshProUGUI> other = MakeRect("Other", {0, 100}, {400, 60})->game_object()->AddComponent<TextMeshProUGUI>();
  title->set_font(font);
  other->set_font(font);
  EXPECT_EQ(title->font_shared_material(), font_material);

  Ref<Material> own = title->material();
  ASSERT_TRUE(own);
  EXPECT_NE(own, font_material);
  EXPECT_EQ(own->name(), "Title SDF (Instance)");
  EXPECT_EQ(title->material(), own) << "one copy, kept";
  EXPECT_EQ(Ref<Graphic>(title)->material(), own) << "the same through the graphic";
  EXPECT_EQ(title->font_shared_material(), own);
  own->SetTextureOffset("_FaceTex", Vector2{0, -2});
  EXPECT_EQ(font_material->GetTextureOffset("_FaceTex"), (Vector2{0, 0}));
  EXPECT_EQ(other->font_shared_material(), font_material);
  EXPECT_NE(other->material(), own);

  // A new shared material gives a new copy of it at the next access.
  Ref<Material> bold = detail::NewObject<Material>();
  title->set_font_shared_material(bold);
  EXPECT_NE(title->material(), own);
  EXPECT_NE(title->material(), bold);
  // Without any font material a text has the graphic's material.
  Ref<TextMeshProUGUI> bare = MakeRect("Bare", {0, -100}, {400, 60})->game_object()->AddComponent<TextMeshProUGUI>();
  EXPECT_FALSE(bare->material());
}

}  // namespace
}  // namespace engine::testing
