#include "src/menus/main_menu.h"

namespace game {

// The category filter is built by the menu screens; until a menu builds it there is nothing to
// rebuild. (RefreshEntryCard belongs to the mode page: main_menu_run_choice.cpp.)
void MainMenu::BuildCategoryOptions(int) {}

}  // namespace game
