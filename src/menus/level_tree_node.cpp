/*
 * Binds the names of the node's three data fields to its members and registers the component with
 * the engine; there is no logic here.
 */
#include "src/menus/level_tree_node.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<LevelTreeNode> LevelTreeNode::fields{{"weapon_ids", &LevelTreeNode::weapon_ids},
                                                              {"run_item_id", &LevelTreeNode::run_item_id},
                                                              {"required_level", &LevelTreeNode::required_level}};
ENGINE_COMPONENT(LevelTreeNode);

}  // namespace game
