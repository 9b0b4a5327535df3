// The main menu's side of choosing the run: its operations of the character grid and the mode page
// hand over to those components on the menu's own object.
#include "src/core/game_state.h"
#include "src/menus/character_grid.h"
#include "src/menus/main_menu.h"
#include "src/menus/mode_page.h"
#include "src/menus/stage_select_menu.h"

namespace game {

// --- Character grid and details ---

void MainMenu::BuildCharacterGrid(bool /*refresh_only*/) {
  if (auto grid = GetComponent<CharacterGrid>()) grid->BuildCharacterGrid();
}
void MainMenu::ShowCharacterDetails(int index) {
  if (auto grid = GetComponent<CharacterGrid>()) grid->ShowCharacterDetails(index);
}
void MainMenu::SelectCharacter(int index) {
  if (auto grid = GetComponent<CharacterGrid>()) grid->SelectCharacter(index);
}
int MainMenu::SetSelectedCharacterKey(int index) {
  auto grid = GetComponent<CharacterGrid>();
  return grid ? grid->SetSelectedCharacterKey(index) : -1;
}
void MainMenu::RefreshCharacterCell(int index) {
  if (auto grid = GetComponent<CharacterGrid>()) grid->RefreshCharacterCell(index);
}
void MainMenu::BuyCharacter(int index) {
  if (auto grid = GetComponent<CharacterGrid>()) grid->BuyCharacter(index);
}
void MainMenu::ShowCharacterItems(int index) {
  if (auto grid = GetComponent<CharacterGrid>()) grid->ShowCharacterItems(index);
}

// --- Mode page, mode cards and stage selection entry ---

void MainMenu::BuildModeCards() {
  if (auto page = GetComponent<ModePage>()) page->Build();
}
void MainMenu::RefreshEntryCard(int card_index) {
  if (auto page = GetComponent<ModePage>()) page->RefreshEntryCard(card_index);
}
void MainMenu::OpenModePage(bool focus_completed) {
  if (auto page = GetComponent<ModePage>()) page->OpenModePage(focus_completed);
}
// In variant B the stage selection is the page of state 5: it shows while that state lasts.
void MainMenu::BackFromModePage() {
  if (GameState::IsVariantB() && stage_select) stage_select->game_object()->SetActive(false);
  if (auto page = GetComponent<ModePage>()) page->BackFromModePage();
}
void MainMenu::OpenStageSelection() {
  if (GameState::IsVariantB() && stage_select) stage_select->game_object()->SetActive(true);
  if (auto page = GetComponent<ModePage>()) page->OpenStageSelection();
}
engine::Ref<ModeCard> MainMenu::FindCompletedModeCard() {
  auto page = GetComponent<ModePage>();
  return page ? page->FindCompletedModeCard() : engine::Ref<ModeCard>{};
}
void MainMenu::ShowConstellationSummary(bool none) {
  if (auto page = GetComponent<ModePage>()) page->ShowConstellationSummary(none);
}
void MainMenu::LinkModeCardNavigation() {
  if (auto page = GetComponent<ModePage>()) page->LinkModeCardNavigation();
}
// Without a mode page the flag alone changes (no hint graphics to dim).
void MainMenu::SetStageReady() {
  if (auto page = GetComponent<ModePage>()) return page->SetStageReady();
  stage_ready = true;
}
void MainMenu::SetStageNotReady() {
  if (auto page = GetComponent<ModePage>()) return page->SetStageNotReady();
  stage_ready = false;
}

}  // namespace game
