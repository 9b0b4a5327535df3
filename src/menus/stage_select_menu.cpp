#include "src/menus/stage_select_menu.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<StageSelectMenu> StageSelectMenu::fields{
    {"board_dropdown", &StageSelectMenu::board_dropdown}, {"constellation_panel", &StageSelectMenu::constellation_panel}};
ENGINE_COMPONENT(StageSelectMenu);

// The stage cards and the leaderboards come with the stage selection.
void StageSelectMenu::Init() {}
void StageSelectMenu::ChangeMode(int) {}

void StageSelectMenu::ToggleBoardDropdown() {
  if (!board_dropdown) return;
  if (board_dropdown->is_expanded()) board_dropdown->Hide();
  else board_dropdown->Show();
}

}  // namespace game
