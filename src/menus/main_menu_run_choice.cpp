// The main menu's side of choosing the run: its operations of the character grid and the mode page
// hand over to those components on the menu's own object, and the least forms of the menu
// operations that the run-choice screens call.
#include "engine/core/field_table.h"
#include "src/menus/character_grid.h"
#include "src/menus/main_menu.h"
#include "src/menus/mode_page.h"

namespace game {

const engine::FieldTable<LastSelected> LastSelected::fields{{"m_game_object", &LastSelected::m_game_object}};

// --- Least forms; the menu controller's own work gives them their full behaviour ---

// Asks for the run: the loading state that the menu's update turns into the scene load.
void MainMenu::StartRun() { loading = true; }

void MainMenu::ShowMainPage() {
  character_confirmed = false;
  panel_state = 0;
}

void MainMenu::ShowCharacterLevel() {}
void MainMenu::ShowLevelPoints() {}
void MainMenu::ShowCharacterCurrency() {}

// --- Character grid and details ---

void MainMenu::BuildCharacterGrid() {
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
void MainMenu::BackFromModePage() {
  if (auto page = GetComponent<ModePage>()) page->BackFromModePage();
}
void MainMenu::OpenStageSelection() {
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
