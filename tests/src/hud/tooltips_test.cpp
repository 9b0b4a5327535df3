// Tooltip boxes that stay inside their bounds, the HUD's one rule for where a tooltip goes, the
// pickup panel's input lock, the loadout cell card and the key hints' layout option.
#include <gtest/gtest.h>

#include "engine/input/input_action.h"
#include "engine/input/legacy_input.h"
#include "engine/input/player_input.h"
#include "engine/testing/input_driver.h"
#include "src/core/character_tables.h"
#include "src/core/run_item_table.h"
#include "src/hud/character_preview_panel.h"
#include "src/hud/key_label.h"
#include "src/hud/tooltip_panel.h"
#include "src/hud/upgrade_card.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/item_card.h"
#include "src/run_ui/loadout_slot_cell.h"
#include "src/run_ui/run_shop.h"
#include "src/scene/player_input_state.h"
#include "tests/src/hud/hud_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector2;

// Fixes the canvas at 1920 x 1080 and makes it the bounds of every panel. Points are given from
// the lower-left corner while anchored positions count from the centre, so the expected values
// below subtract 960 from x and 540 from y.
class TooltipTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Rect(canvas)->set_size_delta({1920, 1080});
    hud->canvasRect = Rect(canvas);
  }
  // Builds a tooltip box with two texts, bounded by the canvas. It is switched off last, so an
  // active box later proves that a show call opened it.
  Ref<TooltipPanel> Panel(const std::string& name, Vector2 size = {200, 100}, Vector2 pivot = {0.5f, 0.5f}) {
    auto box = UiObject(name);
    Rect(box)->set_size_delta(size);
    Rect(box)->set_pivot(pivot);
    auto panel = box->AddComponent<TooltipPanel>();
    panel->boundsRect = Rect(canvas);
    panel->panelRect = Rect(box);
    panel->text = Text(name + "_text", box->transform());
    panel->secondaryText = Text(name + "_body", box->transform());
    box->SetActive(false);
    return panel;
  }
  void UseGamepad() { UseGamepadScheme(); }
  static Vector2 At(const Ref<TooltipPanel>& p) { return p->panelRect->anchored_position(); }
  // Reads the pointer back from the input system, so expectations use the same position the HUD
  // sees.
  static Vector2 Mouse() {
    const engine::Vector3 m = engine::Input::mouse_position();
    return {m.x, m.y};
  }
};

// With a centred pivot the box's centre may go as far as half the bounds minus half the box: for
// 200 x 100 that is 860 sideways and 490 up or down.
struct ClampCase {
  const char* name;
  Vector2 point;  // from the lower-left corner of the 1920 x 1080 bounds
  Vector2 size;
  Vector2 want;   // anchored position, relative to the centre
};
class TooltipClamp : public TooltipTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(TooltipClamp, TheBoxStaysInsideItsBounds) {
  const ClampCase c = GetParam();
  auto panel = Panel("tip", c.size);
  panel->ShowAt(c.point, "pause_title");
  EXPECT_TRUE(panel->game_object()->active_self());
  EXPECT_EQ(panel->text->text(), Tr("pause_title"));
  EXPECT_FLOAT_EQ(At(panel).x, c.want.x) << c.name;
  EXPECT_FLOAT_EQ(At(panel).y, c.want.y) << c.name;
  Step(2);
  EXPECT_FLOAT_EQ(At(panel).x, c.want.x) << "the per-frame clamp keeps it there: " << c.name;
}
// At the right edge 1900 - 960 = 940 is cut to 860, while 600 - 540 = 60 stays. In the corner -955
// and -535 become -860 and -490. A box 3000 wide cannot fit, so its left edge is kept at -960 and
// its centre lands on -960 + 1500 = 540, whichever side was asked for.
INSTANTIATE_TEST_SUITE_P(
    Tooltips, TooltipClamp,
    ::testing::Values(ClampCase{"inside", {960, 540}, {200, 100}, {0, 0}},
                      ClampCase{"right edge", {1900, 600}, {200, 100}, {860, 60}},
                      ClampCase{"lower-left corner", {5, 5}, {200, 100}, {-860, -490}},
                      ClampCase{"top edge", {300, 1075}, {200, 100}, {-660, 490}},
                      ClampCase{"wider than the bounds", {1900, 540}, {3000, 100}, {540, 0}},
                      ClampCase{"wider, asked for on the left", {10, 540}, {3000, 100}, {540, 0}}));

// The panel writes through its text field at the time of the call, so a swapped text receives the
// words and the old one keeps "before". The right extent is half the width with this pivot: 100
// for a width of 200, then 200 once the hidden box has grown to 400.
TEST_F(TooltipTest, ACallerMaySwapTheTextAndEveryShowRemeasuresTheBox) {
  auto panel = Panel("tip");
  auto old_text = panel->text;
  old_text->set_text("before");
  panel->text = Text("other", panel->transform());
  panel->ShowAt({960, 540}, "pause_resume");
  EXPECT_EQ(panel->text->text(), Tr("pause_resume"));
  EXPECT_EQ(old_text->text(), "before");
  EXPECT_FLOAT_EQ(panel->rightExtent, 100.0f);
  panel->Hide();
  EXPECT_FALSE(panel->game_object()->active_self());
  panel->panelRect->set_size_delta({400, 100});
  panel->ShowAt({960, 540}, "pause_resume");
  EXPECT_FLOAT_EQ(panel->rightExtent, 200.0f);
}

// The HUD chooses the place by control scheme: the pointer for mouse users, the selected object
// for gamepad users. A transform passed by the caller overrides both.
TEST_F(TooltipTest, APointerUsersTooltipSitsBesideThePointerAGamepadUsersOnTheSelection) {
  hud->tooltip = Panel("main");
  hud->tooltip3 = Panel("third");
  hud->eventSystem = event_system;
  engine::testing::InputDriver::MoveMouse({300, 200});
  // The driven mouse move needs a frame to arrive before the position is read.
  Step();
  const Vector2 mouse = Mouse();
  hud->ShowTooltipText("pause_title", "pause_resume");
  EXPECT_FLOAT_EQ(At(hud->tooltip3).x, mouse.x + 10 - 960);
  EXPECT_FLOAT_EQ(At(hud->tooltip3).y, mouse.y + 10 - 540);
  EXPECT_EQ(hud->tooltip3->secondaryText->text(), Tr("pause_resume"));
  // The caller's offset replaces the default 10 and is not added to it: with the pointer at x 300
  // the box sits at 300 + 20 - 960 = -640.
  hud->ShowTooltipWithOffset("pause_title", {20, -30});
  EXPECT_FLOAT_EQ(At(hud->tooltip).x, mouse.x + 20 - 960);

  UseGamepad();
  auto button = UiObject("button");
  button->transform()->set_position({400, 300, 0});
  event_system->SetSelectedGameObject(button);
  hud->ShowTooltipText("pause_title", "pause_resume");
  EXPECT_FLOAT_EQ(At(hud->tooltip3).x, 400 - 960) << "no pointer offset on the selection";
  EXPECT_FLOAT_EQ(At(hud->tooltip3).y, 300 - 540);
  hud->ShowTooltipWithOffset("pause_title", {20, -30});
  EXPECT_FLOAT_EQ(At(hud->tooltip).x, 420 - 960) << "the caller's offset counts in both schemes";
  auto gauge = UiObject("gauge");
  gauge->transform()->set_position({100, 900, 0});
  // The offset is added to the transform's place: 900 - 45 = 855, which is 315 above the centre
  // and inside the limit of 490.
  hud->ShowTooltipAtTransform("pause_title", gauge->transform(), {0, -45});
  EXPECT_FLOAT_EQ(At(hud->tooltip).x, 100 - 960) << "the transform's place, whatever the scheme";
  EXPECT_FLOAT_EQ(At(hud->tooltip).y, 855 - 540);

  event_system->SetSelectedGameObject({});
  hud->ShowTooltipKey("pause_title");
  EXPECT_FLOAT_EQ(At(hud->tooltip).x, -860) << "nothing selected: the canvas origin, kept inside";
}

// The text has two sources. With no matching card the item's table record supplies title and body;
// once a card on the current panel grants item 4, that card's description becomes the body.
TEST_F(TooltipTest, TheUpgradeTooltipDescribesTheCardThatGrantsTheItemOrTheItemItself) {
  hud->tooltip4 = Panel("fourth");
  auto items = engine::detail::NewObject<CharacterItemDataTable>();
  CharacterItemData record;
  record.name = "pause_title";
  record.text_a = "pause_resume";
  items->map.SetItem(CharacterItemId{4}, record);
  GameState::character_item_table = items;
  hud->ShowUpgradeTooltip(4);
  EXPECT_EQ(hud->tooltip4->text->text(), Tr("pause_title"));
  EXPECT_EQ(hud->tooltip4->secondaryText->text(), Tr("pause_resume"));

  hud->characterPreview = MakeWith<CharacterPreviewPanel>("preview");
  hud->characterPreview->current_card_panel = MakeWith<UpgradeCardPanel>("cards");
  // A card for another item stands first in the list, so the match has to be made by item and not
  // by position.
  auto other = MakeWith<UpgradeCard>("card_other");
  other->character_item = 3;
  other->description_key = "summary_victory";
  auto card = MakeWith<UpgradeCard>("card");
  card->character_item = 4;
  card->description_key = "summary_title";
  hud->characterPreview->current_card_panel->cards = {other, card};
  hud->ShowUpgradeTooltip(4);
  EXPECT_EQ(hud->tooltip4->secondaryText->text(), Tr("summary_title"));
}

// Accepting and closing are both ignored at 0.1 seconds, and accepting works at 0.167, so the lock
// ends somewhere between. It must run on unscaled time, because the time scale is 0 while the
// panel is open.
TEST_F(TooltipTest, ThePickupPanelIgnoresInputForItsFirstMomentThenGrantsTheItem) {
  RunModifiers::CreateForRun();
  auto table = engine::detail::NewObject<RunItemDataTable>();
  RunItemData item;
  item.modifiers.push_back(ModifierRecord(7, 5.0f, 0, 0, 0, 0, 0, 0, 0));
  table->map.SetItem(RunItemId{12}, item);
  GameState::run_item_table = table;
  player->shop = MakeWith<RunShop>("shop");
  // AcceptPickup takes no argument, so the pending id, the table's key and the id given to the
  // panel all have to be 12.
  player->pending_item = 12;
  hud->pickupPanel = UiObject("pickup");
  hud->pickupTitle = Text("title", hud->pickupPanel->transform());
  hud->hudGroupRoot = UiObject("group");
  for (auto& widget : hud->hudWidgets) widget = MakeWith<engine::Image>("widget");
  // The pause is set up by hand so that the checks after accepting can see it lifted.
  player->paused = true;
  engine::Time::set_time_scale(0.0f);

  const int records_before = RunModifiers::record_count;  // the run's built-in records
  hud->ShowPickupPanel(item, 12);
  EXPECT_EQ(hud->pickupTitle->text(), Tr("pickup_title"));
  EXPECT_FALSE(hud->hudGroupRoot->active_self());
  Step(6);  // 0.1 unscaled seconds
  hud->AcceptPickup();
  hud->ClosePickupPanel();
  EXPECT_TRUE(hud->pickupPanel->active_self());
  EXPECT_EQ(RunModifiers::record_count, records_before);
  Step(4);  // 0.167 seconds
  hud->AcceptPickup();
  EXPECT_FALSE(hud->pickupPanel->active_self());
  EXPECT_EQ(RunModifiers::record_count, records_before + 1) << "the item's modifiers join the run";
  EXPECT_FALSE(player->paused);
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_TRUE(hud->hudGroupRoot->active_self());
  // The run's records are static and would carry over into the next test. The checks above are
  // EXPECTs, so a failed one still reaches this line.
  RunModifiers::DestroyCurrent();
}

// A cell counts as locked while its lock overlay is active, and then the card stays with its old
// parent. For an unlocked cell the card becomes the cell's child, 100 below it, and the second
// tooltip opens too.
TEST_F(TooltipTest, TheLoadoutCardGoesUnderAnUnlockedCellOnly) {
  hud->tooltip2 = Panel("second");
  auto card_home = UiObject("card_home");
  hud->cellItemCard = UiObject("card", card_home->transform())->AddComponent<ItemCard>();
  auto row = UiObject("row");
  // Later siblings are drawn over earlier ones. This row and the next cell start out above the
  // card's cell, so both the cell and its row have to move to the end of their parents.
  UiObject("later_row");
  auto cell = UiObject("cell", row->transform())->AddComponent<LoadoutSlotCell>();
  UiObject("next_cell", row->transform());
  cell->lock_overlay = UiObject("lock", cell->transform());
  hud->ShowCellItemCard(cell);
  EXPECT_EQ(hud->cellItemCard->transform()->parent(), card_home->transform()) << "a locked cell leaves the card";
  cell->lock_overlay->SetActive(false);
  hud->ShowCellItemCard(cell);
  EXPECT_EQ(hud->cellItemCard->transform()->parent(), cell->transform());
  EXPECT_EQ(row->transform()->GetChild(row->transform()->child_count() - 1), cell->transform()) << "drawn on top";
  EXPECT_EQ(canvas->transform()->GetChild(canvas->transform()->child_count() - 1), row->transform());
  EXPECT_FLOAT_EQ(hud->cellItemCard->transform()->local_position().y, -100.0f);
  EXPECT_TRUE(hud->tooltip2->game_object()->active_self());
}

// Labels find the action by id in the player's own asset, because rebinding changes that copy and
// not the shared one the scene refers to.
TEST_F(TooltipTest, KeyLabelsShowThePlayersOwnBindingsOfTheirActions) {
  // Binding indices count within one action: for Interact, e is 0, f is 1 and g is 2.
  constexpr const char* kActions = R"({"maps": [{"name": "Player",
      "actions": [{"name": "Interact", "id": "act-interact"}, {"name": "Ability", "id": "act-ability"}],
      "bindings": [{"path": "<Keyboard>/e", "action": "Interact"}, {"path": "<Keyboard>/f", "action": "Interact"},
                   {"path": "<Keyboard>/g", "action": "Interact"}, {"path": "<Keyboard>/q", "action": "Ability"}]}]})";
  std::string error;
  // The scene's references point into the shared asset; the player plays with its own copy.
  auto shared = engine::InputActionAsset::FromJson(kActions, "shared.json", &error);
  auto own = engine::InputActionAsset::FromJson(kActions, "own.json", &error);
  ASSERT_TRUE(shared && own) << error;
  // Overrides g with t in the player's copy alone. A label reading "G" would mean that the shared
  // asset had been asked.
  own->FindAction("act-interact")->ApplyBindingOverride(2, "<Keyboard>/t");
  player->input = MakeWith<PlayerInputState>("input");
  player->input->player_input = player->input->game_object()->AddComponent<engine::PlayerInput>();
  player->input->player_input->set_actions(own);
  auto reference = [&](const char* id) {
    auto r = engine::detail::NewObject<engine::InputActionReference>();
    r->set_action(shared->FindAction(id));
    return r;
  };
  hud->interactAction = reference("act-interact");
  hud->interactKeyLabel = Text("interact");
  hud->abilityAction = reference("act-ability");
  hud->abilityKeyTextA = Text("ability_a");
  hud->abilityKeyTextB = Text("ability_b");
  auto label = UiObject("hint")->AddComponent<KeyLabel>();
  label->label = Text("hint_text", label->transform());
  label->action = reference("act-interact");
  // Index 1 has no override, so this label shows the plain F beside the interact label's T.
  label->bindingIndex = 1;
  hud->keyLabels = {label};
  hud->RefreshInteractKeyLabel();
  hud->RefreshKeyLabels();
  hud->RefreshAbilityKeyLabels();
  EXPECT_EQ(hud->interactKeyString, "T") << "binding 2 with the player's own override";
  EXPECT_EQ(hud->interactKeyLabel->text(), "T");
  EXPECT_EQ(label->label->text(), "F");
  EXPECT_EQ(hud->abilityKeyTextB->text(), "Q");
}

TEST_F(TooltipTest, TheHideKeyHintsOptionHidesThemAndMovesTheirAnchor) {
  hud->keyHintsRoot = UiObject("hints");
  hud->keyHintsAnchor = UiObject("anchor");
  // Hiding comes first, so the second pass proves that the hints and their anchor return. The
  // positions are compared exactly, which is why the shown height is written as the float just
  // under 630.
  for (bool hidden : {true, false}) {
    GameState::options.hud_layout_option = hidden;
    hud->ApplyLayoutSetting();
    EXPECT_EQ(hud->keyHintsRoot->active_self(), !hidden);
    EXPECT_EQ(hud->keyHintsAnchor->transform()->position().y, hidden ? 507.5f : 629.9998779296875f);
  }
}

}  // namespace
}  // namespace game
