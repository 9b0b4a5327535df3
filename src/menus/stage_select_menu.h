#pragma once
// The variant-B stage selection (least members the main menu calls; the menu's own Part
// completes it).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/dropdown.h"
#include "src/menus/constellation_select_panel.h"

namespace game {

class StageSelectMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::TMP_Dropdown> board_dropdown;
  engine::Ref<ConstellationSelectPanel> constellation_panel;

  void Init();
  // Shows the next (+1) or previous (-1) leaderboard mode.
  void ChangeMode(int delta);
  // Opens the board dropdown, or closes it when it is open.
  void ToggleBoardDropdown();
  bool IsBoardDropdownOpen() const { return board_dropdown && board_dropdown->is_expanded(); }

  static const engine::FieldTable<StageSelectMenu> fields;
};

}  // namespace game
