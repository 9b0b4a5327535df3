// The menu operations that belong to the pages of the permanent upgrades and the achievement list.
// What the menu's own page flow needs of them is here; their widgets, texts and purchases come with
// those pages.
#include "src/menus/main_menu.h"

namespace game {

// The tiers, the prestige title, the purchase, the achievement rows and the category filter have
// no widgets of their own yet: there is nothing to build or refresh. (The character grid and the
// mode page hand over to their components: main_menu_run_choice.cpp.)
void MainMenu::RefreshUpgradeTiers() {}
void MainMenu::ShowPrestigeTitle() {}
void MainMenu::BuyUpgrade() {}
void MainMenu::BuildAchievementPage() {}
void MainMenu::FilterAchievements() {}
void MainMenu::BuildCategoryOptions(int) {}

}  // namespace game
