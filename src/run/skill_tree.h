#pragma once
// The components of a character's skill tree and progression track: nodes with their bundles of
// records and effects, which the run start applies.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "src/core/data_table.h"
#include "src/core/modifier_record.h"

namespace game {

// The records and effects one node contributes.
struct ModifierBundle {
  std::vector<ModifierRecord> records;
  EffectHolder effect_list;
  static const engine::FieldTable<ModifierBundle> fields;
};

class SkillTreeNode : public engine::Behaviour {
 public:
  // Values of `kind`, read by the swap walk only.
  static constexpr int kBranchStart = 1;
  static constexpr int kCountsWhenLevelled = 2;
  static constexpr int kClosedBranch = 3;

  ModifierBundle bundle;
  int node_index = 0;   // index into the profile's node levels
  int linked_item = 0;  // character-item id the node is tied to; 0 = none
  std::vector<engine::Ref<engine::Component>> children;  // each child's object carries its node
  bool is_ability = false;
  int kind = 0;
  // What the HUD's ability panel shows while this node's ability is the current skill.
  engine::Ref<engine::Sprite> ability_sprite;
  std::string ability_name_key;

  // The profile's level of this node; 0 for an index outside the levels.
  int Level() const { return LevelOf(node_index); }
  // The profile's level of a node index (the index of its upgrade card too).
  static int LevelOf(int node_index);
  // The node on the child's object, or null.
  static SkillTreeNode* NodeOf(const engine::Ref<engine::Component>& child);
  // stat_key of the bundle's first record; 0 without records.
  int AbilityKey() const;

  static const engine::FieldTable<SkillTreeNode> fields;
};

class SkillTreeRoot : public engine::Behaviour {
 public:
  engine::Ref<SkillTreeNode> root;
  static const engine::FieldTable<SkillTreeRoot> fields;
};

// One node of a character's progression track.
class ProgressTrackNode : public engine::Behaviour {
 public:
  int item_id = 0;  // run item gated by the node; 0 = none
  float required_level = 0.0f;
  ModifierBundle bundle;
  static const engine::FieldTable<ProgressTrackNode> fields;
};

}  // namespace game
