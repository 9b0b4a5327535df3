#pragma once
// The selected character's details (variant B): portrait, texts, level, currency, and the
// character's upgrade-card tree and level tree. It holds one instance of each tree for each of
// the six characters, made once from the characters' records, and shows only the selected
// character's. The main menu opens it from the character selection (its page state 12); the pause
// menu shows a second instance as a page, so it lives beside the HUD and reaches the menu only
// through PreviewMenuHost.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace game {

class CurrencyCounter;
class LevelTreeNodeDetail;
class LevelTreePanel;
class MenuListNavigator;
class UpgradeCardList;
class UpgradeCardPanel;

class CharacterPreviewPanel : public engine::Behaviour {
 public:
  static constexpr int kCharacters = 6;
  static constexpr const char* kLevelFormatKey = "preview_level_format";
  static constexpr const char* kSelectSound = "character_select";
  static constexpr const char* kResetSound = "card_refund";

  engine::Ref<engine::GameObject> root;  // the panel
  engine::Ref<engine::Image> portrait;
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::TMP_Text> text_2;
  engine::Ref<engine::TMP_Text> text_3;
  engine::Ref<engine::TMP_Text> level_text;
  engine::Ref<engine::Transform> card_tree_parent;
  engine::Ref<engine::Transform> level_tree_parent;
  engine::Ref<engine::ScrollRect> card_tree_view;
  engine::Ref<engine::ScrollRect> level_tree_view;
  engine::Ref<UpgradeCardList> card_list;  // the card detail view; its root is hidden on refresh
  engine::Ref<LevelTreeNodeDetail> node_detail;  // hidden on refresh
  engine::Ref<CurrencyCounter> currency_counter;
  std::vector<engine::Ref<engine::RectTransform>> card_trees;   // run time: one per character
  std::vector<engine::Ref<engine::RectTransform>> level_trees;  // run time: one per character
  engine::Ref<MenuListNavigator> card_list_navigator;
  engine::Ref<MenuListNavigator> level_list_navigator;
  engine::Ref<UpgradeCardPanel> current_card_panel;  // run time
  engine::Ref<LevelTreePanel> current_level_tree;    // run time
  // The main menu's default selection in the preview is the first entry: the shown tree's root card.
  std::vector<engine::Ref<engine::GameObject>> first_list;

  // Makes the six characters' tree instances (once), then shows the selected character's.
  void Build();
  // Shows the selected character: texts, level, currency, its card tree refreshed.
  void Refresh();
  void RefreshLevelTree();
  // The selection panel's button: the menu's preview page.
  void Open();
  // Shows the next (+1) or previous (-1) character that is unlocked.
  void Cycle(int step);
  void Back();
  // The tree's reset button: every card of the shown tree taken back, the loadout emptied.
  void ResetTree();

  static const engine::FieldTable<CharacterPreviewPanel> fields;
  static const engine::MessageTable<CharacterPreviewPanel> messages;
};

}  // namespace game
