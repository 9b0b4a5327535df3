// The upgrade card's description arguments, and the card tree's walk and refund rules on small
// trees made in code (a card with two parents, a cycle); with no main menu in the scene, as in a
// run. The menu's side (purchases, markers, the loadout) is tested with the menus.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/polymorphic.h"
#include "engine/core/resources.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/hud/character_preview_panel.h"
#include "src/hud/level_tree_node.h"
#include "src/hud/loadout_item_entry.h"
#include "src/hud/tooltip_panel.h"
#include "src/hud/upgrade_card.h"
#include "tests/src/core/game_state_fixture.h"
#include "tests/src/hud/hud_fixture.h"

namespace game {
namespace {

using Args = Localization::Args;

// Describes itself with the tag and one number.
class DescribedEffect : public RunEffect {
 public:
  // The 77 differs from the 8 that card id 1 yields from the id table, so a result of 77 proves
  // that the item's effect answered and not the fallback.
  std::optional<std::vector<engine::Boxed>> GetDescriptionArgs(const std::string& tag) const override {
    return std::vector<engine::Boxed>{tag, int32_t{77}};
  }
};

class UpgradeCardTest : public testing::GameStateTest {
 protected:
  // Card levels and character rows live in static state, so each test starts from zeroed arrays.
  // SetLevel indexes with the card id directly, which makes 0 to 162 the valid ids here, and
  // Points reads row 0 to match the selected character.
  void SetUp() override {
    GameStateTest::SetUp();
    GameState::stats.arena.upgrade_card_values.assign(163, 0);
    GameState::stats.arena.character_rows.assign(6, CharacterProgress{});
    GameState::selected_character = 0;
  }
  // A card of `levels` levels, each costing one point, with its link graphic (child 2 the lit line).
  engine::Ref<UpgradeCard> Card(int id, int levels = 1, int kind = UpgradeCost::kPoints) {
    // The id doubles as the index of the card's level in upgrade_card_values, so two cards with
    // the same id in one test would share a level.
    auto card = MakeWith<UpgradeCard>("card" + std::to_string(id));
    card->card_id = id;
    // One cost entry per level, so the length of this list is also the card's highest level:
    // Card(2, 3) can reach level 3 and has cost three points by then.
    card->costs.assign(static_cast<std::size_t>(levels), UpgradeCost{kind, 1});
    return card;
  }
  // Adds one edge to the tree. The child and its link graphic go to the same position in two
  // parallel lists, so both must be appended together; the returned link lets a test look at its
  // lit line later.
  engine::Ref<engine::Transform> LinkTo(const engine::Ref<UpgradeCard>& parent, const engine::Ref<UpgradeCard>& child) {
    engine::Ref<engine::Transform> link = MakeObject("link")->transform();
    // The order of the parts matters: Lit reads child 2, so "lit" has to be made third.
    for (const char* part : {"shadow", "line", "lit"}) MakeObject(part, link);
    parent->children.push_back(child);
    parent->links.push_back(link);
    return link;
  }
  // Writes the level straight into the stats. No point is spent and no card is refreshed, so
  // `available` and the links stay as they were until the panel's next Refresh, and Points counts
  // nothing but what refunds gave back.
  static void SetLevel(const engine::Ref<UpgradeCard>& card, int level) {
    GameState::stats.arena.upgrade_card_values[static_cast<std::size_t>(card->card_id)] = level;
  }
  static int Points() { return GameState::stats.arena.character_rows[0].points; }
  static bool Lit(const engine::Ref<engine::Transform>& link) { return link->GetChild(2)->game_object()->active_self(); }
};

// Tests the bound, then the type, then the value; the order keeps std::get from throwing on
// another alternative. The type must match exactly, so a float 0.1f does not pass for the double
// 0.1.
template <class T>
bool Holds(const Args& args, std::size_t i, T value) {
  return i < args.size() && std::holds_alternative<T>(args[i]) && std::get<T>(args[i]) == value;
}

TEST_F(UpgradeCardTest, DescriptionArgumentsComeFromTheCardIdTableWithTheRarityTagFirst) {
  auto card = Card(1);
  const std::string tag = UpgradeCard::kRarityTags[0];
  struct Case {
    int id;
    Args expected;
  };
  // The variant comparison includes the type, so int, float and double are told apart. Card 6 and
  // card 2 differ too: the first passes the tag with no numbers, the second passes an empty list
  // without even the tag.
  const std::vector<Case> cases{
      {1, {tag, int32_t{8}}},
      {6, {tag}},                                           // the tag alone
      {10, {tag, 0.1f}},                                    // a single-precision number
      {45, {tag, 0.1, int32_t{90}}},                        // a double, then an int
      {153, {tag, int32_t{1}, int32_t{0}}},
      {154, {tag, int32_t{30}, int32_t{6}, int32_t{15}, int32_t{40}, int32_t{15}, int32_t{5}, int32_t{50}}},
      {2, {}},    // listed as taking nothing: formatted without arguments
      {0, {}},    // below the card ids
      {162, {}},  // above them
  };
  for (const Case& c : cases) {
    card->card_id = c.id;
    EXPECT_EQ(UpgradeCard::BuildDescriptionArgs(*card), c.expected) << "card " << c.id;
  }
  card->card_id = 45;
  EXPECT_TRUE(Holds(UpgradeCard::BuildDescriptionArgs(*card), 1, 0.1)) << "45's first number is a double";

  // Rarities 2, 3 and 4 share tag 2, and values outside 0 to 4, here 5 and -1, get tag 3. The card
  // still has id 45, whose list starts with the tag, so position 0 exists in every round.
  for (const auto& [rarity, tag_index] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 3}, {-1, 3}}) {
    card->rarity = rarity;
    EXPECT_TRUE(Holds(UpgradeCard::BuildDescriptionArgs(*card), 0, std::string(UpgradeCard::kRarityTags[tag_index])))
        << "rarity " << rarity;
  }
}

TEST_F(UpgradeCardTest, ACardWithACharacterItemDescribesTheItemAtTheCardsLevel) {
  auto items = engine::detail::NewObject<CharacterItemDataTable>();
  CharacterItemData rows;
  // Each record holds a flat value and then a percent, and a flat value other than zero wins. Row
  // 0 therefore gives 5 and not 9, while row 1 has a flat 0 and gives its percent, 7.
  rows.level_modifiers = {ModifierRecord(20, 5.0f, 9.0f), ModifierRecord(20, 0.0f, 7.0f)};
  items->map.SetItem(CharacterItemId{3}, rows);
  CharacterItemData effects;
  // This item has no modifier rows, so the description has to come from the effect list. It holds
  // a single list for one level.
  effects.level_effect_lists = {EffectHolder([] {
    EffectHolder::EffectList list;
    list.push_back(engine::Polymorphic<RunEffect>::Make<DescribedEffect>());
    return list;
  }())};
  items->map.SetItem(CharacterItemId{4}, effects);
  items->map.SetItem(CharacterItemId{5}, CharacterItemData{});  // nothing per level
  GameState::character_item_table = items;
  const std::string tag = UpgradeCard::kRarityTags[0];

  // The row is the level less one, with level 0 treated like level 1: levels 0 and 1 read row 0
  // and level 2 reads row 1. A player thus sees the first level's numbers before buying it.
  auto card = Card(1, 2);
  card->character_item = 3;
  EXPECT_EQ(UpgradeCard::BuildDescriptionArgs(*card), (Args{tag, 5.0f})) << "not bought yet: the first row";
  SetLevel(card, 1);
  EXPECT_EQ(UpgradeCard::BuildDescriptionArgs(*card), (Args{tag, 5.0f}));
  SetLevel(card, 2);
  EXPECT_EQ(UpgradeCard::BuildDescriptionArgs(*card), (Args{tag, 7.0f})) << "no flat value: the percent";
  // The card is still at level 2 here although item 4 has one effect list, and the expected 77
  // comes from that list.
  card->character_item = 4;
  EXPECT_EQ(UpgradeCard::BuildDescriptionArgs(*card), (Args{tag, int32_t{77}})) << "the level's first effect answers";
  // Item 5 is in the table but its record is empty. The arguments then fall back to card id 1's
  // entry, the same 8 as in the id table test.
  card->character_item = 5;
  EXPECT_EQ(UpgradeCard::BuildDescriptionArgs(*card), (Args{tag, int32_t{8}})) << "nothing per level: the card id's";
}

// Root -> A, B; A -> C; B -> C (two parents); C -> D.
TEST_F(UpgradeCardTest, ATreeIsWalkedOnceAndACardWithALevelledParentSurvivesARefund) {
  auto root = Card(1), a = Card(2, 3), b = Card(3), c = Card(4), d = Card(5);
  // This link is kept because its lit line should follow the state of card a: dark while a cannot
  // be bought, lit once the root has a level.
  const auto to_a = LinkTo(root, a);
  LinkTo(root, b);
  LinkTo(a, c);
  LinkTo(b, c);
  LinkTo(c, d);
  auto panel = MakeWith<UpgradeCardPanel>("tree");
  panel->root_card = root;
  // Refresh collects the cards from the root down, records each card's parents and sets
  // availability and links. The argument false leaves the levels alone; true takes them back
  // first.
  panel->Refresh(false);
  // The order is breadth first. Going deep first would give root, a, c, d, b, and c would be
  // listed twice if its second parent added it again.
  EXPECT_EQ(panel->cards, (std::vector<engine::Ref<UpgradeCard>>{root, a, b, c, d})) << "each card once";
  EXPECT_EQ(c->parents, (std::vector<engine::Ref<UpgradeCard>>{a, b}));
  EXPECT_TRUE(root->available);
  EXPECT_FALSE(a->available) << "the root has no level";
  EXPECT_FALSE(Lit(to_a));
  // This mark sits in the same array as the card levels, so a card whose id equalled the index
  // would share the entry.
  EXPECT_EQ(GameState::stats.arena.upgrade_card_values[UpgradeCardPanel::kTreeSeenEntry], 1);

  for (const auto& card : {root, a, b, c, d}) SetLevel(card, 1);
  // Card a is put at the top of its three levels, so the first refund below can lower it without
  // emptying it.
  SetLevel(a, 3);
  panel->Refresh(false);
  EXPECT_TRUE(a->available && c->available && d->available);
  EXPECT_TRUE(Lit(to_a));

  // From 3 to 2, card a still has a level and goes on supporting c, so nothing below it is
  // touched.
  panel->RefundBranch(*a);
  EXPECT_EQ(a->Level(), 2) << "above its last level one level goes back";
  EXPECT_EQ(Points(), 1) << "the price of that level only";
  // Setting 1 by hand skips a refund, so this drop pays nothing. The next refund brings a to 0 and
  // adds one point, which makes the total 2.
  SetLevel(a, 1);
  panel->RefundBranch(*a);
  EXPECT_EQ(a->Level(), 0);
  EXPECT_EQ(c->Level(), 1) << "its other parent keeps it";
  EXPECT_TRUE(c->available);
  EXPECT_EQ(d->Level(), 1);
  EXPECT_EQ(Points(), 2);

  // With a already at 0, b was the last support of c, and c the one support of d. All three fall
  // from level 1 to 0 at one point each: 2 + 3 = 5.
  panel->RefundBranch(*b);
  EXPECT_EQ(c->Level(), 0) << "no levelled parent is left";
  EXPECT_EQ(d->Level(), 0) << "nor for the card below it";
  EXPECT_FALSE(d->available);
  EXPECT_EQ(Points(), 5);
}

TEST_F(UpgradeCardTest, ACycleInTheTreeEndsTheWalkAndTheRefund) {
  auto root = Card(1), a = Card(2), b = Card(3);
  LinkTo(root, a);
  LinkTo(a, b);
  // Card a now has two parents, the root and b. A walk that did not remember visited cards would
  // go round a and b without end, so a fault here shows as a hang, not as a failed check.
  LinkTo(b, a);  // a and b lead to each other
  auto panel = MakeWith<UpgradeCardPanel>("tree");
  panel->root_card = root;
  for (const auto& card : {root, a, b}) SetLevel(card, 1);
  panel->Refresh(false);
  EXPECT_EQ(panel->cards.size(), 3u);
  // The root loses its level so that nothing outside the cycle supports a or b. The refund of a
  // must then reach b, and must not let the two keep each other alive.
  SetLevel(root, 0);
  panel->RefundBranch(*a);
  EXPECT_EQ(a->Level(), 0);
  EXPECT_EQ(b->Level(), 0) << "its one parent besides the cycle is gone";
}

TEST_F(UpgradeCardTest, AResetTakesBackEveryCardAndLeavesOnlyTheRootAvailable) {
  // The third card costs kind 0 and not points, so a reset has to lower its level without paying
  // points for it.
  auto root = Card(1), a = Card(2, 2), free = Card(3, 1, 0);
  const auto to_a = LinkTo(root, a);
  LinkTo(root, free);
  auto panel = MakeWith<UpgradeCardPanel>("tree");
  panel->root_card = root;
  SetLevel(root, 1);
  SetLevel(a, 2);
  SetLevel(free, 1);
  panel->Refresh(false);
  ASSERT_TRUE(a->available);
  EXPECT_TRUE(UpgradeCardPanel::CanPay(0, 0)) << "a cost of another kind is paid when it is nothing";
  EXPECT_FALSE(UpgradeCardPanel::CanPay(1, 0));

  // The reset returns one point for the root's level and two for a's two levels, 3 in all. With
  // the root at 0 neither child has a levelled parent, so both become unavailable and the link
  // goes dark.
  panel->Refresh(true);
  for (const auto& card : {root, a, free}) EXPECT_EQ(card->Level(), 0) << card->card_id;
  EXPECT_EQ(Points(), 3) << "the root's and a's points; the card of another kind gives nothing back";
  EXPECT_TRUE(root->available);
  EXPECT_FALSE(a->available);
  EXPECT_FALSE(free->available);
  EXPECT_FALSE(Lit(to_a));
}

// Node 0 -> 1, 2; 1 -> 3; 2 -> 3 (two parents); 3 -> 1 closes a cycle.
TEST_F(UpgradeCardTest, TheLevelTreeLatchesReachedNodesAndWalksEachOnce) {
  std::vector<engine::Ref<LevelTreeNode>> nodes;
  for (float level : {0.0f, 2.0f, 5.0f, 9.0f}) {
    auto node = MakeWith<LevelTreeNode>("node");
    node->required_level = level;
    node->visual = node->game_object()->AddComponent<UpgradeCardVisuals>();
    node->visual->icon = MakeWith<engine::Image>("icon");
    nodes.push_back(node);
  }
  // Children are stored as game objects and not as nodes, so the panel has to find the node on
  // each of them.
  auto link = [&](int from, int to) { nodes[from]->children.push_back(nodes[to]->game_object()); };
  link(0, 1);
  link(0, 2);
  link(1, 3);
  link(2, 3);
  link(3, 1);
  auto panel = MakeWith<LevelTreePanel>("levels");
  panel->root = nodes[0];
  // Level 2 meets the requirements 0 and 2 but not 5 or 9, so node 1 sits exactly on the limit and
  // node 2 lies beyond it.
  GameState::stats.arena.character_rows[0].level = 2;
  panel->Refresh();
  EXPECT_EQ(panel->visited.size(), 4u) << "each node once";
  EXPECT_EQ(nodes[3]->parents, (std::vector<engine::Ref<LevelTreeNode>>{nodes[1], nodes[2]}));
  EXPECT_TRUE(nodes[1]->unlocked) << "a required level equal to the character's is reached";
  EXPECT_FALSE(nodes[2]->unlocked);
  EXPECT_EQ(nodes[1]->visual->icon->color(), UpgradeCardVisuals::kWhite);
  EXPECT_EQ(nodes[2]->visual->icon->color(), UpgradeCardVisuals::kBlack);

  // The level drops below node 1's requirement to show that `unlocked` is not recomputed
  // downwards. The list of visited nodes is rebuilt, not extended: it stays at 4 and does not grow
  // to 8.
  GameState::stats.arena.character_rows[0].level = 0;
  panel->Refresh();
  EXPECT_TRUE(nodes[1]->unlocked) << "a node once reached stays drawn as reached";
  EXPECT_EQ(panel->visited.size(), 4u);
}

// The pause menu's copy of the preview, in a run: it shows the selected character's tree from the
// default content, and its detail view changes nothing.
class RunPreviewTest : public testing::HudTest {};

TEST_F(RunPreviewTest, ThePausePagesPreviewShowsTheTreeAndBuysNothing) {
  GameState::character_data_table = engine::Resources::Load<CharacterDataTable>("tables/character_kinds");
  GameState::stats.arena.upgrade_card_values.assign(163, 0);
  GameState::stats.arena.character_rows.assign(6, CharacterProgress{});
  // Five points are there so that a purchase could not fail for want of money; an unchanged 5 then
  // shows that the preview itself refuses.
  GameState::stats.arena.character_rows[0].points = 5;
  GameState::selected_character = 0;
  auto preview = MakeWith<CharacterPreviewPanel>("preview", canvas->transform());
  hud->characterPreview = preview;
  preview->card_tree_parent = UiObject("cards")->transform();
  preview->level_tree_parent = UiObject("levels")->transform();
  preview->card_list = MakeWith<UpgradeCardList>("detail", canvas->transform());
  preview->card_list->root = preview->card_list->game_object();
  preview->card_list->buy_button = UiObject("buy")->AddComponent<engine::Button>();
  preview->Build();

  ASSERT_TRUE(preview->current_card_panel);
  EXPECT_GT(preview->current_card_panel->cards.size(), 5u) << "the whole tree is walked";
  ASSERT_TRUE(preview->current_level_tree);
  EXPECT_FALSE(preview->current_level_tree->visited.empty());
  auto root = preview->current_card_panel->root_card;
  root->OnClick();
  EXPECT_EQ(preview->card_list->shown_card, root) << "a click shows the card";
  preview->card_list->Purchase();
  EXPECT_EQ(root->Level(), 0);
  EXPECT_EQ(GameState::stats.arena.character_rows[0].points, 5);
  // A level is set by hand first, since at level 0 a refund or a reset would have nothing to take
  // and the check below would pass for no reason.
  GameState::stats.arena.upgrade_card_values[static_cast<std::size_t>(root->card_id)] = 1;
  preview->card_list->RefundShownCard();
  preview->ResetTree();
  EXPECT_EQ(root->Level(), 1) << "nor is anything taken back";
}

// In a run the pause menu's loadout entries explain their items while its main page is shown.
TEST_F(RunPreviewTest, ALoadoutEntryExplainsItsItemOnThePauseMenusMainPage) {
  auto items = engine::detail::NewObject<CharacterItemDataTable>();
  CharacterItemData record;
  // The name is a text key, not the shown text, which is why the tooltip is compared with its
  // translation.
  record.name = "pause_title";
  items->map.SetItem(CharacterItemId{4}, record);
  GameState::character_item_table = items;
  auto box = UiObject("fourth");
  hud->tooltip4 = box->AddComponent<TooltipPanel>();
  hud->tooltip4->boundsRect = Rect(canvas);
  hud->tooltip4->panelRect = Rect(box);
  hud->tooltip4->text = Text("title", box->transform());
  hud->tooltip4->secondaryText = Text("body", box->transform());
  // The box starts hidden, so finding it active after the pointer enters proves that the entry
  // opened it.
  box->SetActive(false);
  hud->canvasRect = Rect(canvas);
  hud->pauseMainPage = UiObject("main");
  auto entry = UiObject("entry", hud->pauseMainPage->transform())->AddComponent<LoadoutItemEntry>();
  entry->SetEntry(4);

  engine::PointerEventData pointer;
  entry->OnPointerEnter(pointer);
  EXPECT_TRUE(box->active_self());
  EXPECT_EQ(hud->tooltip4->text->text(), Tr("pause_title"));
  entry->OnPointerExit(pointer);
  EXPECT_FALSE(box->active_self());
  // The entry stays under the old page, which is still active. What changes is the page the HUD
  // names as its main page, so that page's own state decides whether the tooltip opens.
  hud->pauseMainPage = UiObject("another page");
  hud->pauseMainPage->SetActive(false);
  entry->OnPointerEnter(pointer);
  EXPECT_FALSE(box->active_self()) << "only on the main page";
}

}  // namespace
}  // namespace game
