/*
 * Drives the UI event system with simulated pointer and navigation input and checks selection,
 * navigation, clicks, hover, drags, tints and hit areas. Tests build widgets through the fixture,
 * act through pointer_, nav_ or events_, and read the outcome from click counters, the current
 * selection or a shared log. UiRecorder components append to that log in call order, so comparing
 * it whole checks both which object got an event and in what sequence. EventSystemTest empties the
 * log around each test, and WiredNavigation runs a table of moves over a fixed graph of linked
 * buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

std::vector<std::string>& Log() {
  // One list serves every recorder, so entries from different objects keep their relative order.
  // It is returned by reference because tests clear it in place.
  static std::vector<std::string> log;
  return log;
}

// Logs every UI event it gets as "<object>.<event>".
class UiRecorder : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ISubmitHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  void OnPointerEnter(PointerEventData&) override { Add("Enter"); }
  void OnPointerExit(PointerEventData&) override { Add("Exit"); }
  void OnPointerClick(PointerEventData&) override { Add("Click"); }
  void OnSelect(BaseEventData&) override {
    // The entry goes in before the hook runs, so events caused by the hook would be listed after
    // this one.
    Add("Select");
    // Left empty in most tests; the check matters because calling an empty std::function throws.
    // The hook runs while the select event is still being delivered, which makes any selection it
    // does a nested one.
    if (reselect) reselect();
  }
  void OnDeselect(BaseEventData&) override { Add("Deselect"); }
  void OnSubmit(BaseEventData&) override { Add("Submit"); }
  // The flag is put into the text so that an exact log comparison also proves dragging is already
  // set when this event arrives.
  void OnBeginDrag(PointerEventData& e) override { Add(e.dragging ? "BeginDrag(dragging)" : "BeginDrag"); }
  void OnDrag(PointerEventData&) override { Add("Drag"); }
  void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }
  std::function<void()> reselect;

 private:
  void Add(const char* what) { Log().push_back(game_object()->name() + "." + what); }
};

class EventSystemTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Cleared after the base setup, so a test starts from an empty log even if that setup, or the
    // teardown before it, caused events.
    Log().clear();
  }
  void TearDown() override {
    Log().clear();
    UiTest::TearDown();
  }
};

TEST_F(EventSystemTest, SelectionSendsDeselectThenSelect) {
  Ref<Button> a = MakeWidget<Button>("A", {0, 0});
  Ref<Button> b = MakeWidget<Button>("B", {0, 100});
  a->game_object()->AddComponent<UiRecorder>();
  b->game_object()->AddComponent<UiRecorder>();
  EXPECT_TRUE(EventSystem::current() == events_);
  events_->SetSelectedGameObject(a->game_object());
  // Selecting the current object again must send nothing: the expected log has one A.Select, not
  // two with a deselect between them.
  events_->SetSelectedGameObject(a->game_object());
  b->Select();
  // An empty reference clears the selection, so B gets its deselect and no select follows.
  events_->SetSelectedGameObject({});
  EXPECT_EQ(Log(), (std::vector<std::string>{"A.Select", "A.Deselect", "B.Select", "B.Deselect"}));
  EXPECT_FALSE(events_->current_selected_game_object());
}

TEST_F(EventSystemTest, NestedSelectionIsIgnoredWithAWarning) {
  Ref<Button> a = MakeWidget<Button>("A", {0, 0});
  Ref<Button> b = MakeWidget<Button>("B", {0, 100});
  Ref<UiRecorder> rec = a->game_object()->AddComponent<UiRecorder>();
  // Captures by reference, which holds here because b and the fixture outlive the selection call
  // that triggers the hook. The inner request for B is dropped: A stays selected and exactly one
  // warning is logged.
  rec->reselect = [&] { events_->SetSelectedGameObject(b->game_object()); };
  events_->SetSelectedGameObject(a->game_object());
  EXPECT_TRUE(events_->current_selected_game_object() == a->game_object());
  EXPECT_EQ(LoggedOfType(LogType::Warning).size(), 1u);
}

TEST_F(EventSystemTest, DestroyedSelectionStaysCurrentUntilReplaced) {
  Ref<Button> a = MakeWidget<Button>("A", {0, 0});
  Ref<Button> b = MakeWidget<Button>("B", {0, 100});
  a->Select();
  Object::Destroy(a->game_object());
  // The selection is read only after a frame has run on the destroyed object. It then tests as
  // empty, and selecting B must work from that state with no live object left to deselect.
  Step();
  EXPECT_FALSE(events_->current_selected_game_object());
  b->Select();
  EXPECT_TRUE(events_->current_selected_game_object() == b->game_object());
}

TEST_F(EventSystemTest, ExplicitNavigationFollowsTheGivenNeighbours) {
  Ref<Button> play = MakeWidget<Button>("Play", {0, 0});
  Ref<Button> options = MakeWidget<Button>("Options", {300, 300});  // far away: only explicit links reach it
  // Sits right below Play, where a search by position would find it first. Landing on Options
  // therefore shows that the link was used and not the search.
  Ref<Button> quit = MakeWidget<Button>("Quit", {0, -60});
  // This is a copy; edits reach the button only through set_navigation.
  Navigation nav = play->navigation();
  nav.mode = Navigation::Mode::Explicit;
  nav.select_on_down = options;
  play->set_navigation(nav);
  play->Select();
  EXPECT_TRUE(play->FindSelectableOnDown() == options);
  // Only the down link was filled in, and in explicit mode an empty link means no neighbour.
  EXPECT_FALSE(play->FindSelectableOnUp());
  nav_.Move(MoveDirection::Down);
  EXPECT_TRUE(events_->current_selected_game_object() == options->game_object());
  nav_.Move(MoveDirection::Up);  // automatic from Options: nearest upwards is none
  EXPECT_TRUE(events_->current_selected_game_object() == options->game_object());
  (void)quit;
}

// Explicit wiring as menus write it (a row of cards wrapping left to the last one, the last card
// leading right into a list of rows chained up and down, hidden ones included): moves follow the
// links, and a link to a hidden or disabled selectable leaves the selection where it is.
struct WiredMove {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  const char* from;
  std::vector<MoveDirection> moves;
  const char* expected;
};

class WiredNavigation : public EventSystemTest, public ::testing::WithParamInterface<WiredMove> {
 protected:
  void SetUp() override {
    EventSystemTest::SetUp();
    // Builds C0, C1 and C2 at x = -400, -250 and -100. The digit is made by adding i to '0', which
    // works for single digits only.
    for (int i = 0; i < 3; ++i) cards_.push_back(MakeWidget<Button>(std::string{'C', static_cast<char>('0' + i)}, {-400.0f + 150.0f * i, 300}));
    // Builds R0 to R3 at y = 200, 140, 80 and 20.
    for (int i = 0; i < 4; ++i) rows_.push_back(MakeWidget<Button>(std::string{'R', static_cast<char>('0' + i)}, {300, 200.0f - 60.0f * i}));
    rows_[1]->game_object()->SetActive(false);  // a hidden row
    // Its object stays active, unlike R1's, so the two rows cover two separate reasons for
    // refusing a move.
    rows_[3]->set_enabled(false);
    // Overwrites all four directions, so an empty argument means that no move is possible that
    // way.
    auto link = [](Ref<Selectable> s, Ref<Selectable> up, Ref<Selectable> down, Ref<Selectable> left, Ref<Selectable> right) {
      Navigation nav = s->navigation();
      nav.mode = Navigation::Mode::Explicit;
      nav.select_on_up = up;
      nav.select_on_down = down;
      nav.select_on_left = left;
      nav.select_on_right = right;
      s->set_navigation(nav);
    };
    // Left of the first card is the last one, but the wrap is one-sided: right of C2 is R0, not
    // C0.
    link(cards_[0], {}, {}, cards_[2], cards_[1]);
    link(cards_[1], {}, {}, cards_[0], cards_[2]);
    link(cards_[2], {}, {}, cards_[1], rows_[0]);
    link(rows_[0], {}, rows_[1], cards_[2], {});
    // The hidden row stays linked in both directions. Down from R0 therefore meets R1 and stops;
    // it does not skip ahead to R2.
    link(rows_[1], rows_[0], rows_[2], cards_[2], {});
    link(rows_[2], rows_[1], rows_[3], cards_[2], {});
    link(rows_[3], rows_[2], {}, cards_[2], {});
  }
  // Returns an empty reference for an unknown name, and the test dereferences the result at once,
  // so each case must start from a button built in SetUp.
  Ref<Selectable> Named(const std::string& name) {
    for (auto& s : cards_)
      if (s->name() == name) return s;
    for (auto& s : rows_)
      if (s->name() == name) return s;
    return {};
  }
  std::vector<Ref<Button>> cards_, rows_;
};

TEST_P(WiredNavigation, MovesFollowTheWiredNeighbours) {
  const WiredMove& c = GetParam();
  Named(c.from)->Select();
  // Each move starts from wherever the last one ended: Right, Right from C0 goes through C1 to C2.
  for (MoveDirection d : c.moves) nav_.Move(d);
  // Fatal on purpose, since the next line dereferences the selection.
  ASSERT_TRUE(events_->current_selected_game_object());
  EXPECT_EQ(events_->current_selected_game_object()->name(), c.expected);
}

using M = MoveDirection;
// Where a move must be refused, the expected button is the starting one. Such a case also relies
// on nothing else having moved the selection.
INSTANTIATE_TEST_SUITE_P(
    Cases, WiredNavigation,
    ::testing::Values(WiredMove{"left_wraps_to_the_last_card", "C0", {M::Left}, "C2"},
                      WiredMove{"right_along_the_cards", "C0", {M::Right, M::Right}, "C2"},
                      WiredMove{"last_card_leads_into_the_rows", "C2", {M::Right}, "R0"},
                      WiredMove{"hidden_row_stops_the_move", "R0", {M::Down}, "R0"},
                      WiredMove{"disabled_row_stops_the_move", "R2", {M::Down}, "R2"},
                      WiredMove{"rows_lead_back_to_the_last_card", "R2", {M::Left}, "C2"},
                      WiredMove{"no_link_no_move", "C1", {M::Up, M::Down}, "C1"},
                      // A search upwards from R0 would find the cards; explicit links never search.
                      WiredMove{"explicit_never_searches", "R0", {M::Up, M::Right}, "R0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, AutomaticNavigationTakesTheNearestInteractableThatWay) {
  Ref<Button> top = MakeWidget<Button>("Top", {0, 100});
  Ref<Button> middle = MakeWidget<Button>("Middle", {0, 0});
  Ref<Button> near_below = MakeWidget<Button>("NearBelow", {0, -60});
  Ref<Button> far_below = MakeWidget<Button>("FarBelow", {0, -200});
  Ref<Button> right = MakeWidget<Button>("Right", {200, 0});
  EXPECT_TRUE(middle->FindSelectableOnDown() == near_below);
  EXPECT_TRUE(middle->FindSelectableOnUp() == top);
  EXPECT_TRUE(middle->FindSelectableOnRight() == right);
  EXPECT_FALSE(middle->FindSelectableOnLeft());
  // The search skips buttons that are not interactable, so the answer changes from the one 60
  // below to the one 200 below.
  near_below->set_interactable(false);
  EXPECT_TRUE(middle->FindSelectableOnDown() == far_below);
  // Wrapping lands on the farthest one the other way.
  Navigation nav = top->navigation();
  // Nothing lies below FarBelow at y = -200, so its search down wraps to Top at y = 100, the
  // button farthest up.
  nav.wrap_around = true;
  far_below->set_navigation(nav);
  EXPECT_TRUE(far_below->FindSelectableOnDown() == top);
  // Vertical mode ignores left and right.
  nav.mode = Navigation::Mode::Vertical;
  // wrap_around is still set in this copy, so the missing right neighbour shows that neither the
  // search nor the wrap runs on the ignored axis.
  middle->set_navigation(nav);
  EXPECT_FALSE(middle->FindSelectableOnRight());
}

TEST_F(EventSystemTest, ClickReachesTheListenerOnlyWhenInteractable) {
  Ref<Button> button = MakeWidget<Button>("Button", {0, 0});
  int clicks = 0;
  button->on_click().AddListener([&] { ++clicks; });
  pointer_.Click(ScreenOf({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(events_->current_selected_game_object() == button->game_object()) << "a press selects";
  pointer_.Click(ScreenOf({0, 0}), InputButton::Right);
  EXPECT_EQ(clicks, 1) << "right clicks do not press buttons";
  button->set_interactable(false);
  EXPECT_FALSE(events_->current_selected_game_object()) << "turning it off drops the selection";
  pointer_.Click(ScreenOf({0, 0}));
  EXPECT_EQ(clicks, 1);
  // Switched back on first, so that the canvas group alone is what blocks the next click and
  // submit.
  button->set_interactable(true);
  Ref<CanvasGroup> group = canvas_->AddComponent<CanvasGroup>();
  group->set_interactable(false);
  pointer_.Click(ScreenOf({0, 0}));
  nav_.Submit();
  EXPECT_EQ(clicks, 1) << "a non-interactable canvas group switches its buttons off";
  group->set_interactable(true);
  // Submit acts on the current selection, so the button is selected again before it.
  button->Select();
  nav_.Submit();
  EXPECT_EQ(clicks, 2) << "submit clicks";
  pointer_.Click(ScreenOf({300, 300}));
  EXPECT_EQ(clicks, 2) << "a click beside the button";
  EXPECT_FALSE(events_->current_selected_game_object()) << "pressing elsewhere drops the selection";
}

TEST_F(EventSystemTest, PointerHitsTheTopmostRaycastTarget) {
  Ref<Button> under = MakeWidget<Button>("Under", {0, 0});
  // Same place as Under but created later, which makes it the later sibling.
  Ref<Button> over = MakeWidget<Button>("Over", {0, 0});
  int under_clicks = 0, over_clicks = 0;
  under->on_click().AddListener([&] { ++under_clicks; });
  over->on_click().AddListener([&] { ++over_clicks; });
  pointer_.Click(ScreenOf({0, 0}));
  EXPECT_EQ(over_clicks, 1) << "the later sibling is on top";
  over->GetComponent<Image>()->set_raycast_target(false);
  pointer_.Click(ScreenOf({0, 0}));
  EXPECT_EQ(under_clicks, 1);
  // Restored so that the next click tests the group alone. The group stays non-blocking to the
  // end, which is why Under also gets the last click.
  over->GetComponent<Image>()->set_raycast_target(true);
  Ref<CanvasGroup> group = over->game_object()->AddComponent<CanvasGroup>();
  group->set_blocks_raycasts(false);
  pointer_.Click(ScreenOf({0, 0}));
  EXPECT_EQ(under_clicks, 2) << "a non-blocking group hides its subtree";

  // A second canvas sorted above takes the pointer.
  Ref<GameObject> top_canvas = MakeObject("Popup");
  top_canvas->AddComponent<Canvas>()->set_sorting_order(5);
  // Clicks reach this canvas through its own raycaster; switching it off below sends them back to
  // Under, whose count goes from 2 to 3.
  top_canvas->AddComponent<GraphicRaycaster>();
  Ref<Button> popup = MakeWidget<Button>("PopupButton", {0, 0}, {100, 40}, top_canvas->transform());
  int popup_clicks = 0;
  popup->on_click().AddListener([&] { ++popup_clicks; });
  pointer_.Click(ScreenOf({0, 0}));
  EXPECT_EQ(popup_clicks, 1);
  top_canvas->GetComponent<GraphicRaycaster>()->set_enabled(false);
  pointer_.Click(ScreenOf({0, 0}));
  EXPECT_EQ(under_clicks, 3) << "no raycaster, no hits on that canvas";
}

TEST_F(EventSystemTest, AMaskedViewTakesNoClicksOutsideItsRect) {
  // A view 200 wide whose content holds a button inside it and one past its right edge.
  Ref<RectTransform> view = MakeRect("View", {0, 0}, {200, 100});
  Ref<RectMask2D> mask = view->game_object()->AddComponent<RectMask2D>();
  Ref<Button> inside = MakeWidget<Button>("Inside", {0, 0}, {100, 40}, view);
  // Covers x = 250 to 350 while the view covers -100 to 100, so a click at 300 is on the button
  // but outside the mask.
  Ref<Button> outside = MakeWidget<Button>("Outside", {300, 0}, {100, 40}, view);
  int inside_clicks = 0, outside_clicks = 0;
  inside->on_click().AddListener([&] { ++inside_clicks; });
  outside->on_click().AddListener([&] { ++outside_clicks; });
  pointer_.Click(ScreenOf({0, 0}));
  pointer_.Click(ScreenOf({300, 0}));
  EXPECT_EQ(inside_clicks, 1);
  EXPECT_EQ(outside_clicks, 0) << "clipped by the view";
  // The same click now counts, so the mask was the only thing holding it back.
  mask->set_enabled(false);
  pointer_.Click(ScreenOf({300, 0}));
  EXPECT_EQ(outside_clicks, 1) << "an unmasked view clips nothing";
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndHoverFollowsThePointer) {
  Ref<RectTransform> panel = MakeRect("Panel", {0, 0}, {400, 400});
  // The panel has a recorder but no graphic, while the icon has a graphic but no handler. The
  // pointer hits the icon, and its events climb to the panel.
  panel->game_object()->AddComponent<UiRecorder>();
  Ref<RectTransform> icon = MakeRect("Icon", {0, 0}, {50, 50}, panel);
  icon->game_object()->AddComponent<Image>();
  Ref<RectTransform> other = MakeRect("Other", {500, 0}, {50, 50});
  other->game_object()->AddComponent<Image>();
  other->game_object()->AddComponent<UiRecorder>();

  pointer_.MoveTo(ScreenOf({0, 0}));
  // The pointer is already over the icon, so no second Enter is expected here.
  pointer_.Click(ScreenOf({0, 0}));
  // Going straight from one object to the other must log the exit before the enter.
  pointer_.MoveTo(ScreenOf({500, 0}));
  pointer_.MoveTo(ScreenOf({-900, 0}));
  EXPECT_EQ(Log(), (std::vector<std::string>{"Panel.Enter", "Panel.Click", "Panel.Exit", "Other.Enter", "Other.Exit"}));
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndEndsOnRelease) {
  Ref<RectTransform> card = MakeRect("Card", {0, 0}, {200, 200});
  card->game_object()->AddComponent<Image>();
  card->game_object()->AddComponent<UiRecorder>();
  pointer_.Drag(ScreenOf({0, 0}), ScreenOf({5, 0}), 1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"Card.Enter", "Card.Click"})) << "below the drag threshold";
  // The pointer is still over the card, so the second log starts without an Enter.
  Log().clear();
  // Three steps give three Drag entries after one BeginDrag. Press and release are both on the
  // card, so it still gets a click, delivered before EndDrag.
  pointer_.Drag(ScreenOf({0, 0}), ScreenOf({60, 0}), 3);
  EXPECT_EQ(Log(), (std::vector<std::string>{"Card.BeginDrag(dragging)", "Card.Drag", "Card.Drag", "Card.Drag",
                                             "Card.Click", "Card.EndDrag"}));
}

TEST_F(EventSystemTest, SubmitGoesToTheSelectedObjectOnly) {
  Ref<Button> a = MakeWidget<Button>("A", {0, 0});
  a->game_object()->AddComponent<UiRecorder>();
  nav_.Submit();
  // With nothing selected, neither submit nor a move may reach A or select it.
  nav_.Move(MoveDirection::Down);
  EXPECT_TRUE(Log().empty()) << "nothing selected";
  a->Select();
  nav_.Submit();
  EXPECT_EQ(Log(), (std::vector<std::string>{"A.Select", "A.Submit"}));
}

TEST_F(EventSystemTest, SelectableColoursFollowTheState) {
  Ref<Button> b = MakeWidget<Button>("B", {0, 0});
  ColorBlock colors = b->colors();
  colors.normal_color = Color{1, 0, 0, 1};
  colors.highlighted_color = Color{0, 1, 0, 1};
  colors.selected_color = Color{0, 0, 1, 1};
  colors.disabled_color = Color{0.5f, 0.5f, 0.5f, 1};
  // Scales all four channels of the state's colour, alpha included: normal red {1, 0, 0, 1} is
  // drawn as {0.5, 0, 0, 0.5}.
  colors.color_multiplier = 0.5f;
  b->set_colors(colors);
  Ref<Graphic> g = b->target_graphic();
  ASSERT_TRUE(g);
  EXPECT_TRUE(g->canvas_renderer_color() == (Color{0.5f, 0, 0, 0.5f}));
  pointer_.MoveTo(ScreenOf({0, 0}));
  EXPECT_TRUE(g->canvas_renderer_color() == (Color{0, 0.5f, 0, 0.5f}));
  // The pointer is still over the button, so the selected colour must win over the highlighted
  // one.
  b->Select();
  EXPECT_TRUE(g->canvas_renderer_color() == (Color{0, 0, 0.5f, 0.5f}));
  // Disabled wins over hover and selection: 0.5 grey times 0.5 gives 0.25, with alpha 0.5.
  b->set_interactable(false);
  EXPECT_TRUE(g->canvas_renderer_color() == (Color{0.25f, 0.25f, 0.25f, 0.5f}));
  // The tint is kept apart from the graphic's own colour, which stays white through every state.
  EXPECT_TRUE(g->color() == Color::white()) << "the graphic's colour is the game's";
}

TEST_F(EventSystemTest, MeshOverrideEmptiesTheMeshButKeepsTheHitArea) {
  struct HitArea : Graphic {
    // Leaves no vertices, so nothing is drawn, yet the click below still lands: hits go by the
    // rect and not by the mesh.
    void OnPopulateMesh(VertexHelper& vh) override { vh.Clear(); }
  };
  Ref<RectTransform> area = MakeRect("Area", {0, 0}, {100, 100});
  Ref<HitArea> hit = area->game_object()->AddComponent<HitArea>();
  // A control: an ordinary image still builds its quad of 4 vertices in the same frame.
  Ref<Image> plain = MakeRect("Plain", {400, 0}, {100, 100})->game_object()->AddComponent<Image>();
  area->game_object()->AddComponent<UiRecorder>();
  // Runs a frame so that the meshes are built before their vertices are counted.
  Step();
  EXPECT_EQ(hit->mesh().current_vert_count(), 0);
  EXPECT_EQ(plain->mesh().current_vert_count(), 4);
  pointer_.Click(ScreenOf({0, 0}));
  EXPECT_EQ(Log(), (std::vector<std::string>{"Area.Enter", "Area.Click"}));
}

}  // namespace
}  // namespace engine::testing
