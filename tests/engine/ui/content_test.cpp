/*
 * Loads UI trees from JSON and runs them: a menu with a button, slider and dropdown, a scroll
 * view, and a piece of bad content. Each test first checks the fields that were read, then steps a
 * frame so that layout places the widgets, and then drives them by pointer, navigation or setter.
 * Calls wired in the content arrive at a probe component on the canvas, which records them. The
 * expected positions are worked out from the sizes, spacing and padding in the JSON, so the two
 * have to change together.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/component_registry.h"
#include "engine/testing/json_fixture.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {

// Receives the content-wired calls of the fixture's widgets.
class MenuProbe : public Behaviour {
 public:
  int plays = 0;
  // -1 stands for no call yet; it differs from the wired argument 5 and from the dropdown's values
  // 0 and 1.
  int last_quality = -1;
  void Play() { ++plays; }
  void SetQuality(int v) { last_quality = v; }
  // Content names the method to call as a string, so these keys must match the "message" entries
  // in the JSON below.
  static inline const MessageTable<MenuProbe> messages{{"Play", &MenuProbe::Play},
                                                       {"SetQuality", &MenuProbe::SetQuality}};
};
// Registration lets content create the probe by its type name, as the Canvas object does.
ENGINE_COMPONENT(MenuProbe);

namespace {

// Object references are paths from a root, such as Canvas/List/Volume, and may point at objects
// that come later in the text. The wired argument 5 is not the index of either dropdown option, so
// the test can tell which of the two was sent.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sorting_order": 2}},
                                    {"type": "GraphicRaycaster"}, {"type": "MenuProbe"}],
   "children": [
     {"name": "List", "components": [
        {"type": "RectTransform", "fields": {"size_delta": [400, 300], "anchored_position": [0, 0]}},
        {"type": "VerticalLayoutGroup", "fields": {"spacing": 10, "padding": {"left": 5, "top": 5}}}],
      "children": [
        {"name": "Play", "components": [
           {"type": "RectTransform", "fields": {"size_delta": [200, 40]}},
           {"type": "Image", "fields": {"color": [1, 0, 0], "type": "Filled", "fill_method": "Horizontal", "fill_amount": 0.5}},
           {"type": "Button", "fields": {"on_click": [{"target": {"object": "Canvas"}, "message": "Play"}],
                                          "navigation": {"mode": "Explicit", "select_on_down": {"object": "Canvas/List/Volume"}}}}]},
        {"name": "Volume", "components": [
           {"type": "RectTransform", "fields": {"size_delta": [200, 40]}},
           {"type": "Image"},
           {"type": "Slider", "fields": {"min_value": 0, "max_value": 10, "whole_numbers": true, "value": 3}}]},
        {"name": "Quality", "components": [
           {"type": "RectTransform", "fields": {"size_delta": [200, 40]}},
           {"type": "Image"},
           {"type": "TMP_Dropdown", "fields": {"options": [{"text": "Low"}, {"text": "High"}],
                                               "caption_text": {"object": "Canvas/List/Quality/Caption"},
                                               "on_value_changed": [{"target": {"object": "Canvas"}, "message": "SetQuality", "arg": 5}]}}],
         "children": [{"name": "Caption", "components": [{"type": "RectTransform"}, {"type": "TextMeshProUGUI",
                                                          "fields": {"font_size": 20, "rich_text": false}}]}]}]}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]}
]})";

class UiContentTest : public RuntimeTest {};

TEST_F(UiContentTest, MenuFromContentWorksEndToEnd) {
  std::vector<Ref<GameObject>> roots = LoadObjects(kMenu);
  ASSERT_EQ(roots.size(), 2u);
  Ref<GameObject> canvas = roots[0];
  // Children are fetched by index in the order the content lists them: Play, Volume, Quality.
  // Reordering the JSON breaks these lookups.
  Ref<Transform> list = canvas->transform()->GetChild(0);
  Ref<Button> play = list->GetChild(0)->GetComponent<Button>();
  Ref<Slider> volume = list->GetChild(1)->GetComponent<Slider>();
  Ref<TMP_Dropdown> quality = list->GetChild(2)->GetComponent<TMP_Dropdown>();
  ASSERT_TRUE(play && volume && quality);
  EXPECT_EQ(canvas->GetComponent<Canvas>()->sorting_order(), 2);
  Ref<Image> image = play->image();
  ASSERT_TRUE(image);
  EXPECT_TRUE(image->color() == Color::red());
  EXPECT_EQ(image->type(), ImageType::Filled);
  EXPECT_EQ(image->fill_method(), FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(image->fill_amount(), 0.5f);
  EXPECT_TRUE(volume->whole_numbers());
  EXPECT_FLOAT_EQ(volume->value(), 3);
  EXPECT_EQ(quality->caption_text()->text(), "Low") << "the caption shows the value once enabled";
  EXPECT_FALSE(quality->caption_text()->rich_text());

  Step();  // the layout pass places the rows
  Ref<RectTransform> row = list->GetChild(1).As<RectTransform>();
  // List top edge at 540 + 150; second row starts 5 + 40 + 10 below it; its centre 20 lower.
  EXPECT_FLOAT_EQ(row->position().y, 690 - 55 - 20);
  // The list is 400 wide around 960, so its left edge is at 760; 5 of padding and half the row's
  // 200 give 865.
  EXPECT_FLOAT_EQ(row->position().x, 960 - 200 + 5 + 100);

  MenuProbe& probe = *canvas->GetComponent<MenuProbe>();
  PointerDriver pointer;
  // Read after the step, because the row has its place only once layout has run. The position is
  // the row's centre, so the click falls inside it.
  Vector3 p = list->GetChild(0)->position();
  pointer.Click(Vector2{p.x, p.y});
  EXPECT_EQ(probe.plays, 1) << "the content-wired call";
  NavigationDriver nav;
  // The move starts from Play, which the click selected, and follows the explicit select_on_down
  // link to the slider.
  nav.Move(MoveDirection::Down);
  EXPECT_TRUE(EventSystem::current()->current_selected_game_object() == volume->game_object());
  // With the slider selected, moving right changes its value instead of the selection: 3 becomes
  // 4.
  nav.Move(MoveDirection::Right);
  EXPECT_FLOAT_EQ(volume->value(), 4) << "whole-number step";
  volume->set_value(6.6f);
  // Values set from code are rounded to whole numbers too, so 6.6 becomes 7.
  EXPECT_FLOAT_EQ(volume->value(), 7);

  quality->set_value(1);
  EXPECT_EQ(probe.last_quality, 5) << "content-wired calls carry their own argument";
  // Reset so that a call made by the silent setter below would show.
  probe.last_quality = -1;
  EXPECT_EQ(quality->caption_text()->text(), "High");
  quality->SetValueWithoutNotify(0);
  EXPECT_EQ(probe.last_quality, -1);
  // The silent setter skips the wired call but still refreshes the caption.
  EXPECT_EQ(quality->caption_text()->text(), "Low");

  // A clone keeps its rect values under a new parent.
  Ref<GameObject> copy = Object::Instantiate(list->GetChild(0)->game_object(), list, false);
  Ref<RectTransform> crt = copy->transform().As<RectTransform>();
  ASSERT_TRUE(crt);
  EXPECT_TRUE(crt->size_delta() == (Vector2{200, 40}));
  // Play's content gives a size but no anchors, so this value was copied from the live object
  // after layout, not from the JSON.
  EXPECT_TRUE(crt->anchor_min() == (Vector2{0, 1}));
}

// A scroll view as content writes it: rows under a fitted list content, and a vertical bar linked
// to the view.
TEST_F(UiContentTest, ScrollViewFromContentFitsItsRowsAndFollowsItsBar) {
  Ref<GameObject> view = LoadObject(R"({"name": "Scroll", "components": [
      {"type": "RectTransform", "fields": {"size_delta": [200, 100]}},
      {"type": "ScrollRect", "fields": {"content": {"object": "Scroll/Content"}, "vertical_scrollbar": {"object": "Scroll/Bar"}}}],
    "children": [
      {"name": "Content", "components": [
         {"type": "RectTransform", "fields": {"anchor_min": [0, 1], "anchor_max": [1, 1], "pivot": [0.5, 1], "size_delta": [0, 0]}},
         {"type": "VerticalLayoutGroup", "fields": {"spacing": 10}},
         {"type": "ContentSizeFitter", "fields": {"vertical_fit": "PreferredSize"}}],
       "children": [
         {"name": "A", "components": [{"type": "RectTransform", "fields": {"size_delta": [200, 45]}}]},
         {"name": "B", "components": [{"type": "RectTransform", "fields": {"size_delta": [200, 45]}}]},
         {"name": "C", "components": [{"type": "RectTransform", "fields": {"size_delta": [200, 45]}}]},
         {"name": "D", "components": [{"type": "RectTransform", "fields": {"size_delta": [200, 45]}}]}]},
      {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Scrollbar", "fields": {"value": 1}}]}]})");
  ASSERT_TRUE(view);
  Ref<ScrollRect> scroll = view->GetComponent<ScrollRect>();
  Ref<ContentSizeFitter> fitter = scroll->content()->GetComponent<ContentSizeFitter>();
  ASSERT_TRUE(fitter);
  EXPECT_EQ(fitter->vertical_fit(), ContentSizeFitter::FitMode::PreferredSize);
  // The content sets only the vertical fit; the horizontal one keeps its default, which leaves the
  // width to the anchors.
  EXPECT_EQ(fitter->horizontal_fit(), ContentSizeFitter::FitMode::Unconstrained);
  Step();
  // Four rows of 45 and three gaps of 10 make 180 + 30 = 210; the fitter replaces the height of 0
  // from the content.
  EXPECT_FLOAT_EQ(scroll->content()->rect().height, 210);
  Ref<Scrollbar> bar = scroll->vertical_scrollbar();
  ASSERT_TRUE(bar);
  EXPECT_FLOAT_EQ(bar->value(), 1) << "after the layout pass the bar shows the laid-out content's top";
  bar->set_value(0);
  // The content is 210 high in a view of 100, so it can travel 110. A bar value of 0 is the
  // bottom, which moves the top-anchored content up by all of that.
  EXPECT_FLOAT_EQ(scroll->content()->anchored_position().y, 110);
  EXPECT_FLOAT_EQ(scroll->vertical_normalized_position(), 0);
}

TEST_F(UiContentTest, BadUiContentNamesTheField) {
  // Round is not one of the image types. The second argument is the file name that the error has
  // to report, so an author can find the faulty content.
  std::vector<std::string> errors = ContentErrors(
      R"({"objects": [{"name": "Bad", "components": [{"type": "Image", "fields": {"type": "Round"}}]}]})", "menu.json");
  // Exactly one error is expected, so a single bad value must not set off further ones.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("menu.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("Round"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace engine::testing
