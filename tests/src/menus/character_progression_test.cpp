// Variant B's progression between runs on the default menu scene: the character preview with its
// trees, card purchases and refunds through the preview's detail view, the loadout page's items,
// the weapon detail and the stat upgrade shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "src/arena/game_manager.h"
#include "src/core/character_tables.h"
#include "src/core/other_tables.h"
#include "src/core/sound_player.h"
#include "src/hud/character_preview_panel.h"
#include "src/hud/level_tree_node.h"
#include "src/hud/loadout_item_entry.h"
#include "src/hud/stat_row_widget.h"
#include "src/hud/upgrade_card.h"
#include "src/menus/item_detail_panel.h"
#include "src/menus/loadout_item_detail.h"
#include "src/menus/selection_panel.h"
#include "src/menus/stat_upgrade_shop.h"
#include "src/run/modifier_key.h"
#include "src/run/run_modifiers.h"
#include "src/run/skill_tree.h"
#include "src/run/stat_reader.h"
#include "src/run_ui/item_card.h"
#include "tests/src/menus/menu_fixture.h"

namespace game::testing {
namespace {

// Records the name of each sound played, in order, so a test can count them. The clip index and
// scale are dropped, so two calls that differ only in those count as the same sound.
class RecordingSounds : public SoundPlayer {
 public:
  std::vector<std::string> played;
  void PlaySound(std::string_view name, int /*clip_index*/ = 0, float /*scale*/ = 1) override {
    played.emplace_back(name);
  }
  // The count runs over the whole test, since nothing empties the list. A test that wants the
  // sounds of one step takes the count before it and compares afterwards.
  int Count(const std::string& name) const { return static_cast<int>(std::count(played.begin(), played.end(), name)); }
};

// Shared ground for the progression tests: a loaded menu, a sound recorder, and short accessors
// that read the game state afresh on each call. The helpers come in two kinds: those that write
// state directly (SetLevel, UnlockAllCharacters) and those that go through the interface
// (ClickWidget, Buy).
class ProgressionTest : public MenuContentTest {
 protected:
  void SetUp() override {
    MenuContentTest::SetUp();
    menu_ = LoadMenu(1);
    ASSERT_NE(menu_, nullptr);
    // A fatal failure in SetUp keeps gtest from running the test body, so the bodies can use the
    // menu and these three panels without checking them again.
    ASSERT_TRUE(menu_->character_preview && menu_->selection_panel && menu_->stat_upgrade_shop);
    GameState::sound_player = {};
    // The slot is emptied first, and the recorder is not assigned to it here: tests that count
    // sounds rely on the recorder taking the slot when it is made.
    sounds_ = MakeWith<RecordingSounds>("sounds");
  }
  CharacterPreviewPanel& Preview() { return *menu_->character_preview; }
  SelectionPanel& Panel() { return *menu_->selection_panel; }
  // Reads the preview's current panel on every call, so the result changes with the selected
  // character. A reference kept across a selection or a cycle would still name the earlier
  // character's tree.
  UpgradeCardPanel& Tree() { return *Preview().current_card_panel; }
  UpgradeCardList& Detail() { return *Preview().card_list; }
  // The shown tree's card on the object of that name.
  engine::Ref<UpgradeCard> CardNamed(const std::string& name) {
    for (const auto& c : Tree().cards)
      if (c->game_object()->name() == name) return c;
    // ADD_FAILURE marks the test as failed without leaving the function, so the caller gets an
    // empty ref and the message names the card that was looked for.
    ADD_FAILURE() << "no card " << name;
    return {};
  }
  // Indexed by the character selected at the moment of the call. It returns a reference into the
  // saved stats, so assigning to Row() changes the progress itself.
  static CharacterProgress& Row() { return GameState::stats.arena.character_rows[static_cast<std::size_t>(GameState::selected_character)]; }
  // Writes the stored level and nothing else: no price is taken, no parent is checked and no view
  // is refreshed. Tests that depend on which cards are available refresh the tree afterwards.
  static void SetLevel(const engine::Ref<UpgradeCard>& card, int level) {
    GameState::stats.arena.upgrade_card_values[static_cast<std::size_t>(card->card_id)] = level;
  }
  // Plain ints let a test compare the whole loadout, slot order included, in one expectation. An
  // empty slot reads 0, so an empty loadout is {0, 0, 0}.
  static std::vector<int> Loadout() {
    std::vector<int> ids;
    for (CharacterItemId id : GameState::selected_items) ids.push_back(static_cast<int>(id));
    return ids;
  }
  // Clicks the centre of a widget's rect as laid out now (a tree instance's cards are placed when
  // the tree is shown).
  void ClickWidget(const engine::Ref<engine::GameObject>& object) {
    auto rt = object->transform().As<engine::RectTransform>();
    ASSERT_TRUE(rt);
    engine::RectTransformAccess::PushChain(*rt);
    const engine::Rect r = rt->rect();
    // The rect is in the widget's own space and its centre need not be the pivot, so the centre is
    // transformed before it is used as a pointer position.
    const engine::Vector3 p = rt->TransformPoint(engine::Vector3{r.center().x, r.center().y, 0});
    pointer_.Click({p.x, p.y});
    Step();
  }
  // Buys the card as a pointer does: shown by a click, then the detail view's buy button.
  void Buy(const engine::Ref<UpgradeCard>& card) {
    ClickWidget(card->game_object());
    // Purchase takes no card and acts on the one the detail view shows, so the click must have
    // reached the right card first. Whether the purchase succeeded is left to the caller, which
    // lets the same helper drive a refused purchase.
    ASSERT_EQ(Detail().shown_card, card);
    Detail().Purchase();
  }
  static void UnlockAllCharacters() {
    // Character k's unlock flag is at 100 + k, so character 1 is at 101, the flag the cycling test
    // clears again. The loop starts at 1 and leaves character 0 without a flag of its own.
    for (int k = 1; k < kCharacterKindCount; ++k) GameState::stats.arena.content_unlocked[static_cast<std::size_t>(100 + k)] = true;
  }
  static float StoredFlat(int key) {
    float sum = 0;
    // Only the first record_count records are read. Several of them may carry the same stat key,
    // so the flat values are summed instead of stopping at the first match.
    for (int i = 0; i < RunModifiers::record_count; ++i)
      if (RunModifiers::Current()->records[static_cast<std::size_t>(i)].stat_key == key)
        sum += RunModifiers::Current()->records[static_cast<std::size_t>(i)].flat_value;
    return sum;
  }

  MainMenu* menu_ = nullptr;
  engine::Ref<RecordingSounds> sounds_;
};

// Every card of the default trees stands on the node the run start applies, with that node's id
// and item; the level trees' nodes gate what the progression track gates.
TEST_F(ProgressionTest, TheDefaultTreesSellWhatTheRunApplies) {
  // Declared outside the loop so that ids are compared across all the characters' trees: insert
  // reports false in its second member when an earlier tree already used the id.
  std::set<int> ids;
  std::set<int> stance_trees;
  for (int k = 0; k < kCharacterKindCount; ++k) {
    SCOPED_TRACE(k);
    auto tree = Preview().card_trees[static_cast<std::size_t>(k)];
    ASSERT_TRUE(tree);
    auto panel = tree->game_object()->GetComponent<UpgradeCardPanel>();
    ASSERT_TRUE(panel && panel->root_card);
    panel->Refresh(false);  // as showing the character's tree does
    int items = 0;
    for (const auto& card : tree->game_object()->GetComponentsInChildren<UpgradeCard>(true)) {
      auto node = card->game_object()->GetComponent<SkillTreeNode>();
      ASSERT_TRUE(node) << card->game_object()->name();
      EXPECT_EQ(card->card_id, node->node_index);
      EXPECT_EQ(card->character_item, node->linked_item);
      EXPECT_GE(card->card_id, UpgradeCard::kFirstCardId);
      EXPECT_LE(card->card_id, UpgradeCard::kLastCardId);
      EXPECT_TRUE(ids.insert(card->card_id).second) << "card " << card->card_id << " in two trees";
      EXPECT_FALSE(card->costs.empty());
      EXPECT_EQ(card->links.size(), card->children.size());
      items += card->character_item != 0 ? 1 : 0;
      // The set holds character indices, not cards, so two stance cards in one tree add the same k
      // and leave a size of 1, while cards in different trees would make it 2.
      if (card->card_id == UpgradeCardList::kStanceCardA || card->card_id == UpgradeCardList::kStanceCardB) stance_trees.insert(k);
    }
    EXPECT_GE(items, 2) << "the loadout has items to equip";
    auto levels = Preview().level_trees[static_cast<std::size_t>(k)];
    ASSERT_TRUE(levels && levels->game_object()->GetComponent<LevelTreePanel>());
    int weapon_nodes = 0;
    for (const auto& node : levels->game_object()->GetComponentsInChildren<LevelTreeNode>(true)) {
      auto track = node->game_object()->GetComponent<ProgressTrackNode>();
      ASSERT_TRUE(track);
      EXPECT_EQ(node->run_item_id, track->item_id);
      EXPECT_EQ(node->required_level, track->required_level);
      EXPECT_EQ(node->connectors.size(), node->children.size());
      weapon_nodes += node->weapon_ids.empty() ? 0 : 1;
    }
    EXPECT_GE(weapon_nodes, 1);
  }
  EXPECT_EQ(stance_trees.size(), 1u) << "both stance cards sit in one tree";
  // The menu's start locks the level trees' weapons a character has not reached.
  EXPECT_EQ(SelectionPanel::WeaponStateOf(1, 24), 0) << "character 1 is below the melee node's level";
}

TEST_F(ProgressionTest, TheLevelTreeShowsWhatTheCharactersLevelReaches) {
  // The level is set before the tree is refreshed, because the nodes' unlocked state is worked out
  // from it. Node4 is the boundary case: a required level equal to the character's own counts as
  // reached.
  Row().level = 5;
  Preview().Open();
  Preview().RefreshLevelTree();
  LevelTreePanel& tree = *Preview().current_level_tree;
  auto node = [&](const std::string& name) {
    for (const auto& n : tree.visited)
      if (n->game_object()->name() == name) return n;
    ADD_FAILURE() << "no node " << name;
    return engine::Ref<LevelTreeNode>{};
  };
  EXPECT_TRUE(node("Node0")->unlocked);
  EXPECT_TRUE(node("Node4")->unlocked) << "its level is the character's";
  EXPECT_FALSE(node("Node1")->unlocked);
  // Opens the card detail first, so that finding it hidden after the pointer moves to a node shows
  // a real change and not just its starting state.
  ClickWidget(Tree().root_card->game_object());
  ASSERT_TRUE(Detail().game_object()->active_self());

  // The pointer over a node shows it in the node detail, in place of the card detail.
  auto melee = node("Node4")->game_object()->transform().As<engine::RectTransform>();
  engine::RectTransformAccess::PushChain(*melee);
  const engine::Vector3 at = melee->TransformPoint(engine::Vector3{melee->rect().center().x, melee->rect().center().y, 0});
  pointer_.MoveTo({at.x, at.y});
  Step();
  EXPECT_TRUE(Preview().node_detail->game_object()->active_self());
  EXPECT_FALSE(Detail().game_object()->active_self());
  const std::string level = Preview().node_detail->level_text->text();
  EXPECT_NE(level.find("6"), std::string::npos) << level;  // levels count from 1 on screen
  EXPECT_NE(level.find(Localization::Translate({}, LevelTreeNodeDetail::kUnlockedKey)), std::string::npos) << level;
}

TEST_F(ProgressionTest, ACardBoughtInThePreviewIsPaidEquippedAndAppliedInTheRun) {
  Preview().Open();
  EXPECT_EQ(menu_->panel_state, MainMenu::kCharacterPreview);
  EXPECT_TRUE(Preview().root->active_self());
  int shown = 0;
  for (const auto& tree : Preview().card_trees) shown += tree->game_object()->active_self() ? 1 : 0;
  EXPECT_EQ(shown, 1) << "the selected character's tree only";
  auto root = Tree().root_card;
  auto branch = CardNamed("BranchA");
  EXPECT_TRUE(root->available);
  EXPECT_FALSE(branch->available) << "below a card without a level";
  EXPECT_TRUE(Tree().affordable) << "the new character's point pays the root";
  EXPECT_TRUE(Panel().upgrade_badge_a->active_self());
  ASSERT_EQ(Row().points, 1);

  // Exactly the price: bought. The card's item can now be equipped.
  Buy(root);
  EXPECT_EQ(root->Level(), 1);
  EXPECT_EQ(Row().points, 0);
  EXPECT_EQ(sounds_->Count(UpgradeCardList::kPurchaseSound), 1);
  EXPECT_TRUE(branch->available);
  EXPECT_FALSE(Detail().buy_button->interactable()) << "the root has one level: maxed";
  // Called directly, past the button that is no longer interactable, to show that the purchase
  // itself refuses a maxed card.
  Detail().Purchase();
  EXPECT_EQ(root->Level(), 1) << "a maxed card is not bought again";
  EXPECT_FALSE(Panel().upgrade_badge_a->active_self()) << "nothing left to pay";
  // Entries are indexed by item id. Owned counts the copies the cards grant and available counts
  // those not yet equipped, so both are 1 here and only available drops to 0 once the item is
  // equipped.
  auto entry = Panel().loadout_entries[static_cast<std::size_t>(root->character_item)];
  EXPECT_EQ(entry->owned, 1);
  EXPECT_EQ(entry->available, 1);

  // Too little currency: refused, nothing spent.
  Buy(branch);
  EXPECT_EQ(branch->Level(), 0);
  EXPECT_EQ(Row().currency, 0);
  EXPECT_EQ(sounds_->Count(UpgradeCardList::kRefusalSound), 1);

  Panel().EquipItem(root->character_item);
  RunModifiers::CreateForRun();
  RunModifiers::ApplySkillTree(*RunModifiers::Current());
  const ModifierRecord& record = root->game_object()->GetComponent<SkillTreeNode>()->bundle.records.front();
  // The sum equals this one record's value only because the root is the sole card with a level;
  // another levelled card with the same stat key would add to it.
  EXPECT_FLOAT_EQ(StoredFlat(record.stat_key), record.flat_value) << "the card's node, once for its one level";
  // The run's modifiers are reached through a static Current(), so they are destroyed here and do
  // not outlive the test.
  RunModifiers::DestroyCurrent();
}

TEST_F(ProgressionTest, ARefundGivesBackThePricesAndTakesTheItemOutOfTheLoadout) {
  Preview().Open();
  auto root = Tree().root_card;
  auto branch = CardNamed("BranchA");
  auto health = CardNamed("A1");
  auto item = CardNamed("A2");
  for (const auto& [card, level] : std::vector<std::pair<engine::Ref<UpgradeCard>, int>>{{root, 1}, {branch, 2}, {health, 3}, {item, 1}})
    SetLevel(card, level);
  // Resetting the row after the levels are set makes the later balances consist of refunds alone,
  // so they can be compared directly with card prices.
  Row() = CharacterProgress{};
  Tree().Refresh(false);
  Panel().EquipItem(item->character_item);

  // Above its last level a card gives back its top level's price only.
  ClickWidget(health->game_object());
  Detail().RefundShownCard();
  EXPECT_EQ(health->Level(), 2);
  // The price of level n is at costs[n - 1]: going from level 3 to level 2 returns costs[2]. The
  // prices of the first two levels stay spent.
  EXPECT_EQ(Row().points, health->costs[2].amount);
  // At its last level the branch goes, with the cards only it kept.
  SetLevel(branch, 1);
  ClickWidget(branch->game_object());
  Detail().RefundShownCard();
  EXPECT_EQ(branch->Level(), 0);
  EXPECT_EQ(health->Level(), 0);
  EXPECT_EQ(item->Level(), 0);
  EXPECT_FALSE(health->available);
  EXPECT_EQ(Loadout(), (std::vector<int>{0, 0, 0})) << "the item of a card taken back leaves the loadout";
  EXPECT_EQ(Row().currency, branch->costs[0].amount + item->costs[0].amount);
  EXPECT_EQ(root->Level(), 1) << "the root stays";

  // The refund is saved as a purchase is.
  const int currency = Row().currency;
  // Loading replaces the progress in memory with the slot's contents, so the two values below hold
  // only if the refund was written to the slot. The currency is copied beforehand for the same
  // reason.
  GameState::LoadGame(GameState::settings.current_slot, 1);
  EXPECT_EQ(Row().currency, currency);
  EXPECT_EQ(branch->Level(), 0);
}

// A stat card's detail names the value its stat starts a run from; other cards show no stat line.
TEST_F(ProgressionTest, AStatCardsDetailShowsItsStatsValue) {
  Preview().Open();
  auto health = CardNamed("A1");
  ASSERT_EQ(health->visuals->kind, UpgradeCardVisuals::kStatCard);
  ASSERT_EQ(health->game_object()->GetComponent<SkillTreeNode>()->bundle.records.front().stat_key,
            static_cast<int>(ModifierKey::MaxHealth));
  ClickWidget(health->game_object());
  ASSERT_EQ(Detail().shown_card, health);
  ASSERT_TRUE(Detail().stat_line_text);
  EXPECT_TRUE(Detail().stat_line_text->game_object()->active_self());
  // The value is cut to a whole number before the search, so the test looks for the integer part
  // of the maximum health in the line and ignores the text around it.
  const std::string max_health = std::to_string(static_cast<int>(StatReader::GetMaxHealth()));
  EXPECT_NE(Detail().stat_line_text->text().find(max_health), std::string::npos) << Detail().stat_line_text->text();

  ClickWidget(Tree().root_card->game_object());
  ASSERT_EQ(Detail().shown_card, Tree().root_card);
  EXPECT_FALSE(Detail().stat_line_text->game_object()->active_self());
}

TEST_F(ProgressionTest, AStanceCardTakesBackEveryOtherCardButTheRoot) {
  UnlockAllCharacters();
  Panel().SelectCharacter(2, false, true);
  ASSERT_EQ(GameState::selected_character, 2);
  Preview().Open();
  auto root = Tree().root_card;
  auto branch = CardNamed("BranchA");
  auto a = CardNamed("Stance147");
  auto b = CardNamed("Stance154");
  SetLevel(root, 1);
  SetLevel(branch, 2);
  // Starting from an empty row separates the two balances: the branch's prices return as currency,
  // while the stances are paid in points from the 4 set next.
  Row() = CharacterProgress{};
  Row().points = 4;
  Tree().Refresh(false);
  Buy(a);
  EXPECT_EQ(a->Level(), 1);
  EXPECT_EQ(branch->Level(), 0);
  // The branch stood at level 2, so both of its prices return, unlike a single refund click, which
  // takes back one level at a time from a card above its first.
  EXPECT_EQ(Row().currency, branch->costs[0].amount + branch->costs[1].amount) << "its prices came back";
  EXPECT_EQ(root->Level(), 1);
  Buy(b);
  EXPECT_EQ(b->Level(), 1);
  EXPECT_EQ(a->Level(), 0) << "the other stance goes";
  // The first stance's price left the 4 points and came back when the second replaced it, so only
  // the second's price is missing in the end.
  EXPECT_EQ(Row().points, 4 - b->costs[0].amount) << "the first stance's price came back";
}

TEST_F(ProgressionTest, CyclingWrapsAndPassesOverALockedCharacter) {
  UnlockAllCharacters();
  Panel().SelectCharacter(5, false, true);
  Preview().Open();
  Preview().Cycle(1);
  EXPECT_EQ(GameState::selected_character, 0) << "right from the last";
  Preview().Cycle(-1);
  EXPECT_EQ(GameState::selected_character, 5) << "left from the first";
  EXPECT_EQ(Preview().current_card_panel, Preview().card_trees[5]->game_object()->GetComponent<UpgradeCardPanel>());

  GameState::stats.arena.content_unlocked[101] = false;
  Preview().Cycle(1);
  // Fatal, because the next step is meant to start at 0: only from there does one step to the
  // right meet the locked character 1 and land on 2.
  ASSERT_EQ(GameState::selected_character, 0);
  Preview().Cycle(1);
  EXPECT_EQ(GameState::selected_character, 2) << "character 1 is locked";
  Preview().Cycle(-1);
  EXPECT_EQ(GameState::selected_character, 0);
}

TEST_F(ProgressionTest, ClosingThePreviewReturnsToThePageItWasOpenedFrom) {
  menu_->stage_ready = true;
  Panel().OpenWeaponPage();
  Preview().Open();
  EXPECT_FALSE(Panel().panel_root->active_self());
  Preview().Back();
  EXPECT_EQ(menu_->panel_state, MainMenu::kWeaponPage);
  EXPECT_TRUE(Panel().weapon_page->active_self());
  EXPECT_TRUE(Panel().panel_root->active_self());
  EXPECT_FALSE(Preview().root->active_self());

  // With the selection panel closed there is no page for the preview to return to, which is the
  // second case of Back.
  Panel().Close();
  Preview().Open();
  Preview().Back();
  EXPECT_EQ(menu_->panel_state, MainMenu::kMainPage) << "opened from no page: the main page";
}

TEST_F(ProgressionTest, TheLoadoutPageEquipsOwnedItemsUpToThreeSlots) {
  Preview().Open();
  auto root = Tree().root_card;
  // The level is written before the page opens, since the page offers items according to the cards
  // that have a level.
  SetLevel(root, 1);
  Panel().OpenLoadoutPage(-1);
  const int item = root->character_item;
  auto entry = Panel().loadout_entries[static_cast<std::size_t>(item)];
  ASSERT_TRUE(entry->game_object()->active_self()) << "the bought card's item is offered";
  LoadoutItemDetail& detail = *Panel().item_detail;

  // A first pick shows the item; picking the shown item again equips it, and once more takes it off.
  detail.Pick(entry);
  EXPECT_EQ(detail.item_id, item);
  EXPECT_EQ(Loadout(), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(detail.equip_button->game_object()->active_self());
  EXPECT_FALSE(detail.unequip_button->game_object()->active_self());
  detail.Pick(entry);
  EXPECT_EQ(Loadout(), (std::vector<int>{item, 0, 0}));
  EXPECT_EQ(entry->available, 0);
  EXPECT_TRUE(entry->all_equipped_overlay->active_self());
  EXPECT_FALSE(detail.equip_button->game_object()->active_self()) << "its one copy is equipped";
  EXPECT_TRUE(detail.unequip_button->game_object()->active_self());
  detail.Pick(entry);
  EXPECT_EQ(Loadout(), (std::vector<int>{0, 0, 0}));

  // All three slots taken: equipping changes nothing, and still refreshes and sounds.
  GameState::selected_items = {CharacterItemId{7}, CharacterItemId{8}, CharacterItemId{9}};
  // The equip and unequip steps above may already have played this sound, so the check is for one
  // more than before, not for an absolute count.
  const int sounds = sounds_->Count(LoadoutItemDetail::kLoadoutSound);
  detail.OnEquip();
  EXPECT_EQ(Loadout(), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(sounds_->Count(LoadoutItemDetail::kLoadoutSound), sounds + 1);
  // Taking off the middle slot moves the last one forward.
  auto middle = Panel().loadout_entries[8];
  detail.Show(middle);
  detail.OnUnequip();
  EXPECT_EQ(Loadout(), (std::vector<int>{7, 9, 0}));
  EXPECT_FALSE(detail.equip_button->game_object()->active_self()) << "no card grants item 8";
  EXPECT_FALSE(detail.unequip_button->game_object()->active_self());
}

TEST_F(ProgressionTest, TheWeaponDetailShowsTheLevelInItsTitleAndTheLevelsRows) {
  ItemDetailPanel& detail = *Panel().weapon_detail;
  auto table = GameState::game_manager->weapon_item_table;
  const int melee = 24;  // a category-2 weapon
  WeaponItemRecord record;
  ASSERT_TRUE(table->TryGet(WeaponId{melee}, record));
  record.refresh_upgrades = {WeaponUpgradeId{0}};  // levels beyond 5 add damage
  // Levels are indexed from 0, so levels[1] is level 2. Each pair is an upgrade id and its count,
  // and the count 2 of upgrade 3 is what the single upgrade row shows below.
  record.levels[1].upgrades = {{WeaponUpgradeId{33}, 1}, {WeaponUpgradeId{34}, 1}, {WeaponUpgradeId{3}, 2}};
  // The record was edited as a local copy, so it has to be put back into the table before the
  // detail panel reads it.
  table->map.SetItem(WeaponId{melee}, record);
  const float over_damage = GameState::weapon_stats_table->Get(WeaponId{melee}).value_1;

  Panel().ShowWeaponDetails(melee, 1);
  const std::string name = detail.title_text->text();
  EXPECT_FALSE(name.empty());
  EXPECT_FALSE(detail.lower_level_object->active_self());
  detail.ChangeLevel(-1);
  EXPECT_EQ(detail.record.level, 1) << "not below 1";
  detail.ChangeLevel(1);
  EXPECT_EQ(detail.title_text->text(), name + " II");
  EXPECT_TRUE(detail.lower_level_object->active_self());
  // Level 2's upgrades 33 and 34 are three extra slots and take no upgrade row.
  EXPECT_EQ(detail.used_upgrade_rows, 1);
  EXPECT_EQ(detail.upgrade_rows[0]->value_text->text(), "2");
  EXPECT_TRUE(detail.slot_row->game_object()->active_self());
  EXPECT_NE(detail.slot_row->label_text->text().find(Localization::Translate({}, ItemCard::kSlotKeys[2])), std::string::npos);
  EXPECT_EQ(detail.description_box->text().find(ItemCard::kMarkerOpener), std::string::npos) << "the markers go";

  // Three steps from level 2 reach level 5, the last regular level; the next step counts as an
  // over-level.
  for (int i = 0; i < 3; ++i) detail.ChangeLevel(1);
  // rfind with position 0 can match only at the start, so 0 means the title begins with this text.
  // Whatever follows the opener is left unchecked.
  EXPECT_EQ(detail.title_text->text().rfind(name + " V" + std::string(ItemCard::kMaximumOpener), 0), 0u)
      << detail.title_text->text();
  // Copied now, because the next level change rewrites the same text widget.
  const std::string damage_at_5 = detail.stat_rows[0]->value_text->text();
  detail.ChangeLevel(1);
  EXPECT_EQ(detail.title_text->text().rfind(name + " VI" + std::string(ItemCard::kMaximumOpener), 0), 0u)
      << "level 6 counts once: " << detail.title_text->text();
  // The record's level stays at 5 and the excess is kept apart in over_level, so the title's VI is
  // 5 + 1. Adding the over-level to the level as well would count it twice.
  EXPECT_EQ(detail.record.level, 5);
  EXPECT_EQ(detail.record.over_level, 1);
  const float at_5 = std::stof(damage_at_5);
  EXPECT_NEAR(std::stof(detail.stat_rows[0]->value_text->text()), at_5 + over_damage, 0.01f)
      << "the level-5 row with one over-level's damage";
}

// Runs with the stat upgrade page already open, which the base fixture does not do; the first
// entry is then shown in the details, and the purchase tests act on that entry.
class StatShopTest : public ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    menu_->OpenUpgrades();
  }
  StatUpgradeShop& Shop() { return *menu_->stat_upgrade_shop; }
  StatUpgradeEntry& Entry(int i) { return *Shop().entries[static_cast<std::size_t>(i)]; }
  // A reference into the saved stats: assigning to it sets a level without paying, and the shop's
  // texts do not follow until they are refreshed.
  static int& Level(int i) { return GameState::stats.item_levels[static_cast<std::size_t>(i)]; }
  // The shop's marker is the selection panel's weapon_badge object, despite that field's name.
  bool Marker() { return Panel().weapon_badge->active_self(); }
};

TEST_F(StatShopTest, APurchaseTakesItsPriceAndARefundGivesBackThePriceOfTheLevelTaken) {
  ASSERT_EQ(Shop().details->shown_entry, Shop().entries[0]) << "the page opens on its first upgrade";
  // Prices are indexed by the level being reached: prices[1] buys level 1, and taking back level 3
  // returns prices[3].
  GameState::stats.upgrade_points = Shop().prices[1];
  menu_->Confirm();
  EXPECT_EQ(Level(0), 1);
  EXPECT_EQ(GameState::stats.upgrade_points, 0) << "exactly the price";
  EXPECT_EQ(Entry(0).level_text->text(), "1");
  menu_->Confirm();
  EXPECT_EQ(Level(0), 1) << "no points left";

  Level(0) = 3;
  Shop().details->RefreshTexts();
  Shop().details->OnRefundClick();
  EXPECT_EQ(Level(0), 2);
  EXPECT_EQ(GameState::stats.upgrade_points, Shop().prices[3]);
  Level(0) = Entry(0).max_level;
  Shop().details->RefreshTexts();
  EXPECT_FALSE(Shop().details->buy_button->interactable()) << "at the maximum";
  Shop().details->OnBuyClick();
  EXPECT_EQ(Level(0), Entry(0).max_level);
}

// The default shop's first upgrade raises damage: bought, it gives a run the bonus its page shows,
// which the menu's damage row previews.
TEST_F(StatShopTest, TheDamageUpgradeGivesARunTheBonusItsPageShows) {
  const StatEffectTable& effects = *GameState::stat_effect_table;
  ASSERT_EQ(effects.Get(StatEffectId{Entry(0).upgrade_index}).stat_key, static_cast<int>(ModifierKey::Damage));
  // Read before the purchase, so the difference afterwards is the upgrade's share alone, whatever
  // damage the character starts with.
  const float before = StatReader::GetDamage();
  GameState::stats.upgrade_points = Shop().prices[1];
  menu_->Confirm();
  ASSERT_EQ(Level(0), 1);
  // The page's bonus is in percent points.
  const float shown = effects.GetScaledValue(Entry(0).upgrade_index) * 0.01f;
  EXPECT_GT(shown, 0.0f);
  EXPECT_NEAR(StatReader::GetDamage() - before, shown, 1e-5f) << "the menu's damage row";
  RunModifiers::CreateForRun();
  RunModifiers::ApplyStatUpgrades();
  // With a base of 1, subtracting 1 leaves just the bonus as a fraction: a page value of 5 percent
  // points gives 1.05, and so 0.05.
  EXPECT_NEAR(RunModifiers::GetModifiedStat(1, ModifierKey::Damage, true) - 1, shown, 1e-5f) << "the run's damage";
  RunModifiers::DestroyCurrent();
}

TEST_F(StatShopTest, TheMarkerAsksForTheNextLevelsPriceAndTheExtendedTierOpensWithItsUnlock) {
  // Only the first nine upgrades are maxed. With 100 points to spend, the marker can stay off only
  // if the remaining three are not counted.
  for (int i = 0; i < 9; ++i) Level(i) = Entry(i).max_level;
  GameState::stats.upgrade_points = 100;
  Shop().RefreshBadges();
  EXPECT_FALSE(Marker()) << "upgrades 9 to 11 count only in the extended tier";
  EXPECT_FALSE(Shop().extended_object_a->active_self());

  GameState::stats.arena.content_unlocked[static_cast<std::size_t>(kUnlockFinalBossKilled)] = true;
  Shop().RefreshBadges();
  EXPECT_TRUE(Marker());
  EXPECT_TRUE(Shop().extended_object_a->active_self());

  // One upgrade left below its extended maximum, at level 6: its next level costs prices[7].
  for (int i = 0; i < 12; ++i) Level(i) = std::max(Entry(i).max_level, Entry(i).extended_max_level);
  // The other eleven are at the larger of their two maxima, so this upgrade alone decides the
  // marker. The balance is then tried one point below its next price and exactly at it, which pins
  // the comparison to "at least".
  Level(0) = 6;
  GameState::stats.upgrade_points = Shop().prices[7] - 1;
  Shop().RefreshBadges();
  EXPECT_FALSE(Marker()) << "more than the current level's price, less than the next one's";
  GameState::stats.upgrade_points = Shop().prices[7];
  Shop().RefreshBadges();
  EXPECT_TRUE(Marker()) << "exactly the next level's price";

  // After an entry is shown in the extended tier, its max_level equals its extended maximum. The
  // levels above were therefore set from the larger of the two fields, which holds before and
  // after that change.
  Shop().details->Show(Shop().entries[0]);
  EXPECT_EQ(Entry(0).max_level, Entry(0).extended_max_level) << "shown in the extended tier";
}

}  // namespace
}  // namespace game::testing
