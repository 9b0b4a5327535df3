#include "src/menus/main_menu.h"

namespace game {

// The entry cards and category filter are built by the menu screens; until a menu builds them
// there is nothing to rebuild.
void MainMenu::RefreshEntryCard(int) {}
void MainMenu::BuildCategoryOptions(int) {}

}  // namespace game
