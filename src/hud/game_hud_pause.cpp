// The pause menu's pages: the HUD opens, walks and closes them; the player controller decides when
// to pause and resume and keeps the pause state itself.
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/ui/selectable.h"
#include "src/core/game_state.h"
#include "src/hud/character_preview_panel.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/hud/hud_options.h"
#include "src/hud/hud_player_link.h"
#include "src/hud/hud_texts.h"
#include "src/hud/tooltip_panel.h"
#include "src/hud/tutorial_popup.h"
#include "src/hud/ui_input.h"
#include "src/run/stats_panel.h"
#include "src/scene/player.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

bool ConstellationOn(int index) {
  const auto& flags = GameState::constellations_active;
  return index >= 0 && index < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(index)];
}

}  // namespace

void GameHud::OpenPauseMenu() {
  if (versionText) versionText->set_text(GameState::GetVersionString());
  if (tipText) {
    const bool variant_b = GameState::IsVariantB();
    tipText->game_object()->SetActive(variant_b);
    if (variant_b) {
      const int tip = engine::Random::Range(1, kTipCount + 1);
      Localization::SetText(tipText, std::string(kTipKeyPrefix) + std::to_string(tip));
    }
  }
  HideHudGroup();
  GameState::SaveGame(-1);
  if (menuInput) menuInput->set_enabled(true);
  SetActive(pausePanel, true);
  for (const auto& page : {pauseSubPage, pausePageB, pausePageA, pauseHelpPage}) SetActive(page, false);
  SetActive(pauseMainPage, true);
  if (gaugeBar) gaugeBar->SyncMirror();
  RefreshPauseLoadout();
  if (statsPanel) {
    statsPanel->BuildRows(-1);
    statsPanel->RefreshStatRows();
  }
  RefreshContinueButton();
  if (const Player* p = player.get()) {
    if (p->queued_level_ups > 0) {
      Localization::SetText(pauseLevelText, HudText::kPauseLevel, {HudText::LevelWithQueue(p->level, p->queued_level_ups)});
    } else {
      Localization::SetText(pauseLevelText, HudText::kPauseLevel, {p->level});
    }
  }
}

void GameHud::ClosePauseMenu() {
  if (menuInput) menuInput->set_enabled(false);
  SetActive(pausePanel, false);
  HideTooltip();
  const Player* p = player.get();
  if (!HudOptions::Flag(3) && !ConstellationOn(8)) {
    SetActive(weaponHintA, true);
    SetActive(weaponSwapHint, p != nullptr && p->CountEquippedInGroups(1) != 0);
    if (ConstellationOn(9)) {
      SetActive(weaponHintB, false);
      SetActive(weaponHintC, false);
    }
    if (p != nullptr && HudPlayerLink::InSecondWeaponState(*p)) {
      SetActive(weaponHintA, false);
      SetActive(weaponSwapHint, false);
      SetActive(weaponHintB, true);
      SetActive(weaponHintC, true);
    }
  } else {
    for (const auto& hint : {weaponHintA, weaponSwapHint, weaponHintB, weaponHintC}) SetActive(hint, false);
  }
}

void GameHud::ShowPauseSubPage() {
  for (const auto& page : {pauseMainPage, pausePageB, pausePageA}) SetActive(page, false);
  SetActive(pauseSubPage, true);
}

void GameHud::ShowVariantPauseOptions() {
  SetActive(pauseMainPage, false);
  SetActive(pauseSubPage, false);
  SetActive(GameState::IsVariantB() ? pausePageB : pausePageA, true);
}

void GameHud::ShowPauseSecondPage() {
  SetActive(pauseMainPage, true);
  for (const auto& page : {pausePageB, pausePageA, pauseSubPage}) SetActive(page, false);
  SetActive(pauseSecondPage, true);
}

void GameHud::ShowPauseHelpPage() {
  SetActive(pauseMainPage, false);
  SetActive(pauseHelpPage, true);
  if (TutorialPopup* popup = GameState::tutorial_popup.get()) popup->RefreshHelpTexts();
}

void GameHud::ShowCharacterPreview() {
  SetActive(pauseMainPage, false);
  SetActive(pauseMainExtra, false);
  if (!characterPreview) return;
  SetActive(characterPreview->root, true);
  if (UiInput::IsPlayerGamepadScheme() && characterPreview->root) {
    if (auto first = characterPreview->root->GetComponentInChildren<engine::Selectable>()) SelectUIObject(first->game_object());
  }
}

void GameHud::BackToPauseMainPage() {
  SetActive(pauseMainPage, true);
  for (const auto& page : {pauseSubPage, pauseHelpPage, pauseSecondPage}) SetActive(page, false);
  if (characterPreview) SetActive(characterPreview->root, false);
  SetActive(pauseMainExtra, true);
  RefreshContinueButton();
  if (Player* p = player.get(); p != nullptr && HudPlayerLink::ContinuePending(*p)) {
    HudPlayerLink::ContinueAfterScreen(*p);
  }
}

void GameHud::SetPauseExtraVisible(bool visible) { SetActive(pauseExtraObject, visible); }

void GameHud::RefreshContinueButton() {
  if (!continueButton) return;
  const Player* p = player.get();
  if (!HudOptions::Flag(6) || p == nullptr || HudPlayerLink::NoContinue(*p)) {
    continueButton->game_object()->SetActive(false);
    return;
  }
  continueButton->game_object()->SetActive(true);
  const int pending = p->queued_level_ups;
  Localization::SetText(continueText, HudText::kContinue,
                        {std::string(HudText::kQueueOpen) + std::to_string(pending) + HudText::kQueueClose});
  continueButton->set_interactable(pending > 0);
  if (continueText) {
    engine::Color c = continueText->color();
    c.a = pending > 0 ? 1.0f : 0.5f;
    continueText->set_color(c);
  }
}

void GameHud::EndRunFromPause() {
  ClosePauseMenu();
  if (Player* p = player.get()) p->FinishRunAndSave(false);
}

// The loadout grid and the constellation cells are filled by the pause page's loadout screen;
// until it is there they keep what the scene shows.
void GameHud::RefreshPauseLoadout() {}
void GameHud::BuildConstellationCells() {}

}  // namespace game
