// The skill-tree walks: each node applied once by its level, linked character items, the ability
// list, and the swap walk's branch rules (which must end on a tree with a cycle).
#include <gtest/gtest.h>

#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/run/skill_tree.h"
#include "src/run/special_ability_data.h"
#include "tests/src/run/run_fixture.h"
#include "tests/src/run/scene_host.h"

namespace game {
namespace {

using testing::CountingEffect;
using testing::LoggingEffect;
using testing::RunModifiersTest;
using testing::SceneHost;

// Builds skill trees by hand and puts them where the walks look for them: the tree in the
// character table, the levels in the profile. Each node carries one record of value 1, so the
// stored sum of a key tells how often its node was applied.
class SkillTreeTest : public RunModifiersTest {
 protected:
  void SetUp() override {
    RunModifiersTest::SetUp();
    RunModifiers::host = &scene;  // the player exists
    // One level per node index, all 0 at first. Node() writes here without a range check, so node
    // indices must stay within 0 to 162.
    GameState::stats.arena.upgrade_card_values.assign(163, 0);
    characters = engine::detail::NewObject<CharacterDataTable>();
    GameState::character_data_table = characters;
    GameState::selected_character = 0;
  }
  // A node with one record of the key, at a profile level; index = its node index.
  engine::Ref<SkillTreeNode> Node(int index, int key, int level, int kind = 0, bool ability = false) {
    auto node = MakeWith<SkillTreeNode>("node" + std::to_string(index));
    node->node_index = index;
    node->bundle.records = {ModifierRecord(key, 1.0f, 0.0f)};
    node->kind = kind;
    node->is_ability = ability;
    // The level belongs to the profile and not to the node, so two nodes with the same index would
    // share one level.
    GameState::stats.arena.upgrade_card_values[static_cast<std::size_t>(index)] = level;
    return node;
  }
  // Children are appended in the order given, which is also the order in which the walks meet
  // them; the ability and branch tests depend on it.
  static void Link(const engine::Ref<SkillTreeNode>& parent, std::initializer_list<engine::Ref<SkillTreeNode>> kids) {
    for (const auto& k : kids) parent->children.push_back(k);
  }
  // The walks reach a tree through the character's effects_prefab, the object that carries the
  // SkillTreeRoot. Character 0 matches the selection made in SetUp; a tree for another character
  // has to be asked for by number.
  void UseTree(const engine::Ref<SkillTreeNode>& root, int character = 0) {
    auto holder = MakeWith<SkillTreeRoot>("tree");
    holder->root = root;
    CharacterData data;
    data.effects_prefab = holder->game_object();
    characters->map.Add(CharacterKind{character}, data);
  }
  // Returns 0 both for a key that is not stored and for one whose value has come back to 0, so it
  // shows the net result and not whether a record is left.
  static float Flat(int key) {
    for (const ModifierRecord& r : Stored())
      if (r.stat_key == key) return r.flat_value;
    return 0.0f;
  }
  // Lists the nodes behind the ability entries in order, as plain pointers for comparison. An
  // entry without a node comes out as null.
  static std::vector<engine::Object*> Abilities() {
    std::vector<engine::Object*> out;
    for (const SpecialAbilityData& e : GameState::run_modifier_list->entries) out.push_back(e.skill_info.get());
    return out;
  }
  SceneHost scene;
  engine::Ref<CharacterDataTable> characters;
};

TEST_F(SkillTreeTest, EachNodeAppliesAsManyTimesAsItsLevel) {
  std::vector<std::string> log;
  auto root = Node(1, 5, 3);
  root->bundle.effect_list = EffectHolder(
      [&] {
        EffectHolder::EffectList list;
        list.push_back(engine::Polymorphic<RunEffect>::Make<LoggingEffect>(&log, "e"));
        return list;
      }());
  auto unlevelled = Node(2, 6, 0);
  Link(root, {unlevelled});
  UseTree(root);
  RunModifiers::ApplySkillTree(Reg());
  EXPECT_EQ(Flat(5), 3.0f);
  EXPECT_EQ(Flat(6), 0.0f) << "a node of level 0 contributes nothing at run start";
  // The level repeats the effects as well as the records: level 3 registers the same authored
  // effect three times.
  EXPECT_EQ(log, (std::vector<std::string>{"e.registered", "e.registered", "e.registered"}));
  ASSERT_EQ(GameState::run_modifier_list->entries.size(), 1u) << "at least one entry, with no node";
  EXPECT_EQ(Abilities(), (std::vector<engine::Object*>{nullptr}));
}

TEST_F(SkillTreeTest, ALinkedEquippedItemBringsItsLevelRecordAndEffects) {
  auto items = engine::detail::NewObject<CharacterItemDataTable>();
  CharacterItemData item;
  // Lists count from 0 and levels from 1, so the node's level 2 picks the second entry, with value
  // 2, and the second effect list. The first list is empty, so a wrong pick would also leave no
  // owner.
  item.level_modifiers = {ModifierRecord(40, 1.0f, 0.0f), ModifierRecord(40, 2.0f, 0.0f)};
  EffectHolder::EffectList level2;
  level2.push_back(engine::Polymorphic<RunEffect>::Make<CountingEffect>());
  item.level_effect_lists = {EffectHolder{}, EffectHolder(std::move(level2))};
  items->map.Add(CharacterItemId{9}, item);
  GameState::character_item_table = items;
  GameState::selected_items = {CharacterItemId{9}, CharacterItemId{0}, CharacterItemId{0}};
  // At level 2 the node's own record would count twice if nothing were linked; with an equipped
  // linked item the level selects the item's entry and the node's record is added once.
  auto root = Node(3, 5, 2);
  root->linked_item = 9;
  UseTree(root);
  RunModifiers::ApplySkillTree(Reg());
  EXPECT_EQ(Flat(40), 2.0f) << "the item's second level record";
  EXPECT_EQ(Flat(5), 1.0f) << "the node's own records once";
  ASSERT_EQ(Reg().owners.size(), 1u);
  EXPECT_NE(dynamic_cast<CountingEffect*>(Reg().owners[0]), nullptr);
}

struct AbilityOrderCase {
  std::vector<int> keys;      // ability nodes in walk order, each a child of the root
  std::vector<int> expected;  // positions in `keys` of the collected nodes
};

class AbilityOrderTest : public SkillTreeTest, public ::testing::WithParamInterface<AbilityOrderCase> {};

// The ability nodes are all children of the root, so what makes a line here is neighbours in walk
// order with the same key, not depth in the tree. The root is no ability and never shows in the
// result.
TEST_P(AbilityOrderTest, DeeperNodesOfALineReplaceTheShallowerOnes) {
  auto root = Node(10, 1, 1);
  std::vector<engine::Ref<SkillTreeNode>> nodes;
  for (std::size_t i = 0; i < GetParam().keys.size(); ++i) {
    nodes.push_back(Node(20 + static_cast<int>(i), GetParam().keys[i], 1, 0, true));
    root->children.push_back(nodes.back());
  }
  UseTree(root);
  RunModifiers::ApplySkillTree(Reg());
  std::vector<engine::Object*> expected;
  for (int p : GetParam().expected) expected.push_back(nodes[static_cast<std::size_t>(p)].get());
  EXPECT_EQ(Abilities(), expected);
}

// In 40, 40, 41 the second 40 directly follows the first and replaces it, leaving positions 1 and
// 2. In 40, 41, 40 the 41 lies between, so all three stay.
INSTANTIATE_TEST_SUITE_P(Orders, AbilityOrderTest,
                         ::testing::Values(AbilityOrderCase{{40, 40, 41}, {1, 2}},
                                           AbilityOrderCase{{40, 41, 40}, {0, 1, 2}}));

TEST_F(SkillTreeTest, ACycleIsWalkedOnceByBothWalks) {
  auto root = Node(1, 5, 1, 1);
  auto child = Node(2, 6, 1, 2);
  Link(root, {child});
  Link(child, {root});  // the tree points back to its root
  UseTree(root);
  RunModifiers::ApplySkillTree(Reg());
  EXPECT_EQ(Flat(5), 1.0f);
  EXPECT_EQ(Flat(6), 1.0f);
  // The second walk adds to what the first one stored, so each key goes from 1 to 2. A node
  // visited twice would give more, and a walk without a visited check would never return.
  RunModifiers::BuildEffectChains(0, true, false);
  EXPECT_EQ(Flat(5), 2.0f);
  EXPECT_EQ(Flat(6), 2.0f);
}

// The root has two branch starts and a closed branch. The first start holds a node of level 2 and
// one of level 0, and the nodes in the closed part have level 3, so they would show clearly if
// they were applied.
TEST_F(SkillTreeTest, SwapWalkTakesOneBranchAndWithdrawsWhatItApplied) {
  auto root = Node(1, 5, 0);
  auto first = Node(2, 6, 0, SkillTreeNode::kBranchStart);
  auto second = Node(3, 7, 0, SkillTreeNode::kBranchStart);
  auto levelled = Node(4, 8, 2, SkillTreeNode::kCountsWhenLevelled);
  auto unlevelled = Node(5, 9, 0, SkillTreeNode::kCountsWhenLevelled);
  auto closed = Node(6, 11, 3, SkillTreeNode::kClosedBranch);
  auto under_closed = Node(7, 12, 3, SkillTreeNode::kCountsWhenLevelled);
  Link(root, {first, second, closed});
  Link(first, {levelled, unlevelled});
  Link(closed, {under_closed});
  // The tree belongs to character 3 while character 0 stays selected, so the swap walk must go by
  // its argument.
  UseTree(root, 3);
  RunModifiers::BuildEffectChains(3, true, false);
  EXPECT_EQ(Flat(6), 1.0f) << "a branch start counts once at level 0";
  EXPECT_EQ(Flat(7), 0.0f) << "the second branch start is ignored";
  EXPECT_EQ(Flat(8), 2.0f);
  EXPECT_EQ(Flat(9), 0.0f);
  EXPECT_EQ(Flat(11) + Flat(12), 0.0f) << "a closed branch is dropped with its subtree";
  EXPECT_EQ(Flat(5), 0.0f) << "other kinds are not applied";
  EXPECT_EQ(Abilities(), (std::vector<engine::Object*>{first.get()}));

  // With the second argument false the same walk takes back what it added: key 6 loses its 1 and
  // key 8 its 2. It must come before the next call, or the old sums would hide which branch that
  // call skipped.
  RunModifiers::BuildEffectChains(3, false, false);
  EXPECT_EQ(Flat(6) + Flat(8), 0.0f);
  RunModifiers::BuildEffectChains(3, true, true);
  EXPECT_EQ(Flat(6), 0.0f) << "skip_first_branch drops the first branch with its subtree";
  EXPECT_EQ(Flat(7), 1.0f);
  EXPECT_EQ(Flat(8), 0.0f);
}

}  // namespace
}  // namespace game
