/*
 * Answers the questions the skill-tree walks ask of a node: which level an index has, which node a
 * child reference leads to and which key groups ability nodes. Levels are read from GameState, so
 * they are not part of the tree objects. The field tables pair names with members for the
 * components.
 */
#include "src/run/skill_tree.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/core/game_state.h"

namespace game {

int SkillTreeNode::LevelOf(int index) {
  const std::vector<int>& levels = GameState::stats.arena.upgrade_card_values;
  // An index without an entry reads as level 0 instead of failing.
  if (index < 0 || index >= static_cast<int>(levels.size())) return 0;
  return levels[static_cast<std::size_t>(index)];
}

SkillTreeNode* SkillTreeNode::NodeOf(const engine::Ref<engine::Component>& child) {
  engine::Component* c = child.get();
  if (c == nullptr) return nullptr;
  // The reference may name the node itself or another component of the same game object; in the
  // second case the object is searched for its node.
  if (auto* node = dynamic_cast<SkillTreeNode*>(c)) return node;
  engine::GameObject* go = c->game_object().get();
  return go != nullptr ? go->GetComponent<SkillTreeNode>().get() : nullptr;
}

// Nodes without records all share key 0, so AbilityCollection treats them as one ability line.
int SkillTreeNode::AbilityKey() const { return bundle.records.empty() ? 0 : bundle.records.front().stat_key; }

const engine::FieldTable<ModifierBundle> ModifierBundle::fields{{"records", &ModifierBundle::records},
                                                                {"effect_list", &ModifierBundle::effect_list}};

ENGINE_COMPONENT(SkillTreeNode);
const engine::FieldTable<SkillTreeNode> SkillTreeNode::fields{
    {"bundle", &SkillTreeNode::bundle},         {"node_index", &SkillTreeNode::node_index},
    {"linked_item", &SkillTreeNode::linked_item}, {"children", &SkillTreeNode::children},
    {"is_ability", &SkillTreeNode::is_ability}, {"kind", &SkillTreeNode::kind},
    {"ability_sprite", &SkillTreeNode::ability_sprite}, {"ability_name_key", &SkillTreeNode::ability_name_key}};

ENGINE_COMPONENT(SkillTreeRoot);
const engine::FieldTable<SkillTreeRoot> SkillTreeRoot::fields{{"root", &SkillTreeRoot::root}};

ENGINE_COMPONENT(ProgressTrackNode);
const engine::FieldTable<ProgressTrackNode> ProgressTrackNode::fields{
    {"item_id", &ProgressTrackNode::item_id},
    {"required_level", &ProgressTrackNode::required_level},
    {"bundle", &ProgressTrackNode::bundle}};

}  // namespace game
