// The menu operations that belong to the pages of the permanent upgrades, the variant-A character
// grid, the achievement list and the mode cards. What the menu's own page flow needs of them is
// here; their widgets, texts and purchases come with those pages.
#include "src/core/game_state.h"
#include "src/menus/character_cell.h"
#include "src/menus/main_menu.h"
#include "src/menus/mode_card.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// The tiers, the prestige title, the purchase, the grid, the character details, the achievement
// rows and the card texts have no widgets of their own yet: there is nothing to build or refresh.
void MainMenu::RefreshUpgradeTiers() {}
void MainMenu::ShowPrestigeTitle() {}
void MainMenu::BuyUpgrade() {}
void MainMenu::BuildCharacterGrid(bool) {}
void MainMenu::SelectCharacter(int) {}
void MainMenu::ShowCharacterItems(int) {}
void MainMenu::RefreshCharacterCell(int) {}
void MainMenu::BuildAchievementPage() {}
void MainMenu::FilterAchievements() {}
void MainMenu::RefreshEntryCard(int) {}
void MainMenu::BuildCategoryOptions(int) {}

void MainMenu::BuildModeCards() {
  mode_cards.clear();
  if (!mode_card_parent) return;
  for (int m = 0; m < mode_card_parent->child_count(); ++m)
    mode_cards.push_back(mode_card_parent->GetChild(m)->GetComponent<ModeCard>());
  for (int m = 0; m < static_cast<int>(mode_cards.size()); ++m) RefreshEntryCard(m);
}

void MainMenu::OpenModePage(bool) {
  character_confirmed = false;
  panel_state = kModePage;
  SetActive(character_page_a, false);
  SetActive(main_buttons_a, false);
  SetActive(constellation_page, false);
  SetActive(mode_page, true);
  SetActive(mode_page_frame, true);
}

void MainMenu::OpenStageSelection() {
  character_confirmed = false;
  panel_state = kModePage;
}

void MainMenu::BackFromModePage() {
  if (GameState::show_tutorials) {
    ShowMainPage();
    SetActive(mode_page_frame, false);
    return;
  }
  if (GameState::IsVariantB()) {
    ShowMainPage();
    return;
  }
  panel_state = kCharacterPage;
  SetActive(character_detail_panel, false);
  SetActive(mode_page_frame, false);
  SetActive(character_page_a, true);
  for (const auto& cell : character_cells) {
    if (!cell) continue;
    if (cell->highlight) cell->highlight->set_enabled(false);
    if (cell->normal) cell->normal->set_enabled(true);
  }
}

}  // namespace game
