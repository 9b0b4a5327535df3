#pragma once
// The character page of variant A (panel state 3): a cell per character of the character order
// with its portrait, its starting weapon and its progress toward the next prestige target; the
// detail panel of a clicked cell with its select button; buying a character with character points;
// and the prestige-level view of a character, which variant B's character page shows too. The
// grid is a component on the main menu's object, whose cells and focused character it works on;
// the menu's operations of the same names hand over to it.
#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

class MainMenu;
class PrestigeLevelRow;

class CharacterCell : public engine::Behaviour {
 public:
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::Image> portrait;
  engine::Ref<engine::Behaviour> highlight;
  engine::Ref<engine::Behaviour> normal;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> unlocked_look;
  engine::Ref<engine::GameObject> locked_look;
  engine::Ref<engine::GameObject> owned_mark;
  engine::Ref<engine::TMP_Text> percent_text;
  engine::Ref<engine::Image> progress_bar;  // fill = progress toward the next prestige target
  engine::Ref<engine::Behaviour> bar_end;
  static const engine::FieldTable<CharacterCell> fields;
};

class CharacterGrid : public engine::Behaviour {
 public:
  static constexpr const char* kPercentSign = "%";
  static constexpr const char* kSelectTextKey = "character_select";
  static constexpr const char* kLockedTextKey = "character_locked";
  static constexpr const char* kWeaponLineKey = "character_weapon_line";
  static constexpr const char* kPrestigeLevelKey = "character_prestige_level";
  static constexpr const char* kSelectSound = "character_select";
  static constexpr const char* kClickSound = "ui_click";

  std::vector<int> character_order;  // run time: character keys in grid order
  engine::Ref<CharacterCell> cell_prefab;
  engine::Ref<engine::Transform> cell_parent_a;
  std::vector<engine::Ref<PrestigeLevelRow>> character_item_cards;  // the prestige-level cards
  engine::Ref<engine::GameObject> detail_panel;
  engine::Ref<engine::Button> select_button;
  engine::Ref<engine::TMP_Text> select_label;
  engine::Ref<engine::GameObject> extra_object;
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::TMP_Text> weapon_text;
  engine::Ref<engine::TMP_Text> description_text;
  std::array<engine::Ref<engine::Slider>, 4> stat_bars{};

  void BuildCharacterGrid();
  void ShowCharacterDetails(int index);
  void SelectCharacter(int index);
  int SetSelectedCharacterKey(int index);
  void RefreshCharacterCell(int index);
  void BuyCharacter(int index);
  void ShowCharacterItems(int index);

  // The key at a grid index; -1 outside the order.
  int KeyAt(int index) const;
  // 0 locked, 1 unlocked (purchasable), 2 owned; 0 for a key the profile does not hold.
  static int StateOf(int key);

  static const engine::FieldTable<CharacterGrid> fields;

 private:
  // The cells (A built here, B the second layout's) and the focused character are the main menu's
  // own: the grid is a component on the menu's object.
  MainMenu* Menu() const;
  // The current variant's cell at a grid index, or null.
  CharacterCell* CellAt(int index) const;
  void HighlightCell(int index);
  // Progress toward the next prestige target of a key (mastery / target).
  static float MasteryRatio(int key);
};

}  // namespace game
