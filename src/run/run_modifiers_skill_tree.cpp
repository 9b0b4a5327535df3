// The skill-tree walks: the run-start walk applies every reachable node once, as many times as its
// level; the swap walk applies or withdraws one branch of another character's tree. Both rebuild
// the run's ability list.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/app/debug.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/run/run_modifiers.h"
#include "src/run/skill_tree.h"
#include "src/run/special_ability_data.h"

namespace game {

namespace {

// The ability nodes of one walk: a deeper node of an ability line replaces the shallower ones.
class AbilityCollection {
 public:
  void Offer(SkillTreeNode* node) {
    const int key = node->AbilityKey();
    if (!nodes_.empty() && key == last_appended_key_) {
      for (SkillTreeNode*& n : nodes_)
        if (n->AbilityKey() == key) n = node;
      return;
    }
    nodes_.push_back(node);
    last_appended_key_ = key;
  }
  // Replaces the run's ability list: one entry per collected node, at least one entry.
  void Publish() const {
    auto table = std::make_shared<SpecialAbilityTable>();
    table->entries.resize(std::max<std::size_t>(nodes_.size(), 1));
    for (std::size_t j = 0; j < nodes_.size(); ++j) table->entries[j].skill_info = engine::Ref<engine::Object>(nodes_[j]);
    GameState::run_modifier_list = std::move(table);
  }

 private:
  std::vector<SkillTreeNode*> nodes_;
  int last_appended_key_ = 0;
};

// The root node of a character's tree, or null (logged) when the tree is missing.
SkillTreeNode* TreeRootOf(int character) {
  const CharacterDataTable* table = GameState::character_data_table.get();
  if (table == nullptr) return nullptr;
  const CharacterData data = table->Get(CharacterKind{character});
  engine::GameObject* tree = data.effects_prefab.get();
  if (tree == nullptr) return nullptr;  // the character has no skill tree
  SkillTreeRoot* root = tree->GetComponent<SkillTreeRoot>().get();
  if (root == nullptr || !root->root) {
    engine::Debug::LogError("skill tree: '" + tree->name() + "' of character " + std::to_string(character) +
                            " has no SkillTreeRoot with a root node");
    return nullptr;
  }
  return root->root.get();
}

}  // namespace

void RunModifiers::ApplyTreeNode(SkillTreeNode& node, bool add, int minimum) {
  int count = std::max(minimum, node.Level());
  const std::vector<ModifierRecord>* records = &node.bundle.records;
  const EffectList* effects = node.bundle.effect_list.effects();
  if (node.linked_item != 0) {
    const CharacterItemDataTable* table = GameState::character_item_table.get();
    const CharacterItemData* item =
        table != nullptr ? table->map.live_map().Get(CharacterItemId{node.linked_item}) : nullptr;
    const auto& equipped = GameState::selected_items;
    const int n = static_cast<int>(std::count(equipped.begin(), equipped.end(), CharacterItemId{node.linked_item}));
    // An item level below 1, or past the item's data, has no per-level data to apply.
    if (item != nullptr && n > 0 && count >= 1) {
      const auto level = static_cast<std::size_t>(count - 1);
      for (int i = 0; i < n && level < item->level_modifiers.size(); ++i) {
        if (add) {
          AddModifier(item->level_modifiers[level]);
        } else {
          RemoveModifier(item->level_modifiers[level], false);
        }
      }
      if (level < item->level_effect_lists.size()) {
        effects = item->level_effect_lists[level].effects();
        count = 1;
      }
    }
  }
  for (int i = 0; i < count; ++i) {
    if (add) {
      AddRecordsAndOwners(records, effects);
    } else {
      RemoveRecordsAndOwners(records, effects);
    }
  }
}

void RunModifiers::EnqueueTreeNode(RunModifiers& /*registry*/, std::vector<SkillTreeNode*>& queue,
                                   std::vector<SkillTreeNode*>& visited, SkillTreeNode* node) {
  if (node == nullptr) return;
  queue.push_back(node);
  if (std::find(visited.begin(), visited.end(), node) != visited.end()) return;
  visited.push_back(node);
  ApplyTreeNode(*node, true, 0);
}

void RunModifiers::ApplySkillTree(RunModifiers& registry) {
  SkillTreeNode* root = TreeRootOf(GameState::selected_character);
  AbilityCollection abilities;
  if (root != nullptr) {
    std::vector<SkillTreeNode*> queue;
    std::vector<SkillTreeNode*> visited;
    queue.reserve(10);
    visited.reserve(20);
    EnqueueTreeNode(registry, queue, visited, root);
    std::vector<SkillTreeNode*> expanded;
    for (std::size_t head = 0; head < queue.size(); ++head) {
      SkillTreeNode* node = queue[head];
      // A node met again is neither applied nor expanded again.
      if (std::find(expanded.begin(), expanded.end(), node) != expanded.end()) continue;
      expanded.push_back(node);
      for (const auto& child : node->children) {
        SkillTreeNode* c = SkillTreeNode::NodeOf(child);
        if (c == nullptr) {
          engine::Debug::LogError("skill tree: a child of node " + std::to_string(node->node_index) +
                                  " carries no SkillTreeNode");
          continue;
        }
        EnqueueTreeNode(registry, queue, visited, c);
      }
    }
    const bool player_exists = host != nullptr;
    for (SkillTreeNode* node : visited)
      if (node->is_ability && player_exists && node->Level() >= 1) abilities.Offer(node);
  }
  abilities.Publish();
}

void RunModifiers::BuildEffectChains(int character, bool add, bool skip_first_branch) {
  SkillTreeNode* root = TreeRootOf(character);
  AbilityCollection abilities;
  if (root != nullptr) {
    std::vector<SkillTreeNode*> queue{root};
    // A tree in which a node is reachable twice would otherwise be walked for ever.
    std::unordered_set<SkillTreeNode*> visited;
    bool branch_taken = false;
    for (std::size_t head = 0; head < queue.size(); ++head) {
      SkillTreeNode* node = queue[head];
      if (!visited.insert(node).second) continue;
      bool dropped = false;
      switch (node->kind) {
        case SkillTreeNode::kBranchStart:
          if (skip_first_branch) {
            skip_first_branch = false;
            dropped = true;
          } else if (branch_taken) {
            dropped = true;
          } else {
            branch_taken = true;
            ApplyTreeNode(*node, add, 1);
          }
          break;
        case SkillTreeNode::kCountsWhenLevelled:
          if (node->Level() >= 1) ApplyTreeNode(*node, add, 1);
          break;
        case SkillTreeNode::kClosedBranch:
          dropped = true;
          break;
        default:
          break;
      }
      if (dropped) continue;
      if ((node->is_ability && node->Level() >= 1) || node->kind == SkillTreeNode::kBranchStart) abilities.Offer(node);
      for (const auto& child : node->children)
        if (SkillTreeNode* c = SkillTreeNode::NodeOf(child)) queue.push_back(c);
    }
  }
  abilities.Publish();
}

}  // namespace game
