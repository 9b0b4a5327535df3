#pragma once
// A character's level tree (variant B): nodes that each stand for a reward (a weapon or a run item)
// the character reaches at a required level, the panel on the tree that colours every node and
// connector by whether the character's level reaches it, and the detail view of one node. The
// main menu's character preview and the pause menu's copy of it hold these; the menu's start also
// reads the nodes' weapons to lock the ones a character has not reached.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace game {

class UpgradeCardVisuals;

class LevelTreeNode : public engine::Behaviour, public engine::ISelectHandler, public engine::IPointerEnterHandler {
 public:
  std::vector<int> weapon_ids;  // the node's weapon reward (the first is shown); empty for a run item
  int run_item_id = 0;          // the node's run-item reward; 0 = a weapon node
  engine::Ref<UpgradeCardVisuals> visual;
  float required_level = 0;  // 0-based, as the character's progress row stores it
  std::vector<engine::Ref<engine::GameObject>> children;  // each carries its node
  std::vector<engine::Ref<engine::Transform>> connectors;  // connector i leads to child i
  bool unlocked = false;  // run time: latched once the character's level reached the node
  std::vector<engine::Ref<LevelTreeNode>> parents;  // run time: built by the first walk

  // Gamepad focus in the scheme that is not the pointer's, pointer entry in the other: the node's
  // detail in the preview of the menu or of the run.
  void OnSelect(engine::BaseEventData& event_data) override;
  void OnPointerEnter(engine::PointerEventData& event_data) override;

  static const engine::FieldTable<LevelTreeNode> fields;

 private:
  void ShowDetail(bool gamepad_event);
};

// The component on a level tree's instance.
class LevelTreePanel : public engine::Behaviour {
 public:
  engine::Ref<LevelTreeNode> root;
  std::vector<engine::Ref<LevelTreeNode>> queue;    // run time: the walk's work list
  std::vector<engine::Ref<LevelTreeNode>> visited;  // run time: every node met, once
  bool built = false;                               // run time: the parent lists exist

  // Walks the tree from the root with the selected character's level.
  void Refresh();
  // One step of the walk: the connector leading to the node and the node's looks.
  void ApplyNode(LevelTreeNode& node, bool reached, const engine::Ref<engine::Transform>& connector);

  static const engine::FieldTable<LevelTreePanel> fields;
};

class LevelTreeNodeDetail : public engine::Behaviour {
 public:
  static constexpr const char* kRunItemLevelKey = "level_node_level_item";
  static constexpr const char* kWeaponLevelKeyPrefix = "level_node_level_";  // + the weapon kind's name
  static constexpr const char* kUnlockedKey = "level_node_unlocked";
  static constexpr const char* kLockedKey = "level_node_locked";
  static constexpr const char* kSeparator = "\n";
  static constexpr const char* kNodeSound = "level_node";

  engine::Ref<engine::TMP_Text> description_text;
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::TMP_Text> level_text;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Graphic> second_graphic;

  void Show(const LevelTreeNode& node);

  static const engine::FieldTable<LevelTreeNodeDetail> fields;
};

}  // namespace game
