#pragma once
// One node of a character's level tree: a reward the character reaches at a required level. So far
// it holds only what the main menu reads.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class LevelTreeNode : public engine::Behaviour {
 public:
  std::vector<int> weapon_ids;  // the node's weapon reward; empty for other rewards
  int run_item_id = 0;
  float required_level = 0;  // 0-based, as the character's progress row stores it

  static const engine::FieldTable<LevelTreeNode> fields;
};

}  // namespace game
