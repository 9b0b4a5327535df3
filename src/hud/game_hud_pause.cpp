// The pause menu's pages: the HUD opens, walks and closes them; the player controller decides when
// to pause and resume and keeps the pause state itself.
#include <algorithm>
#include <string>

#include "engine/app/screen.h"
#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/ui/selectable.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/core/ids.h"
#include "src/core/other_tables.h"
#include "src/core/weapon_tables.h"
#include "src/hud/character_preview_panel.h"
#include "src/hud/collection_cell.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/hud/hud_options.h"
#include "src/hud/hud_player_link.h"
#include "src/hud/hud_texts.h"
#include "src/hud/loadout_slot_view.h"
#include "src/hud/tooltip_panel.h"
#include "src/hud/tutorial_popup.h"
#include "src/hud/ui_input.h"
#include "src/hud/weapon_name_hover.h"
#include "src/run/stats_panel.h"
#include "src/run/stats_panel.h"
#include "src/scene/player.h"
#include "src/scene/player.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// The screen shape whose empty loadout cells take the finer frame.
constexpr float kNarrowAspect = 1.6f;

// Lets the pages below switch objects that a scene may leave unassigned.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

bool ConstellationOn(int index) {
  const auto& flags = GameState::constellations_active;
  return index >= 0 && index < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(index)];
}

}  // namespace

// Brings the menu to its main page whatever was open before, with the loadout, stats and level
// text read afresh from the player. The game is saved on each opening.
void GameHud::OpenPauseMenu() {
  if (versionText) versionText->set_text(GameState::GetVersionString());
  if (tipText) {
    const bool variant_b = GameState::IsVariantB();
    tipText->game_object()->SetActive(variant_b);
    if (variant_b) {
      // The tip's key is the prefix followed by the drawn number, and the numbering starts at 1.
      const int tip = engine::Random::Range(1, kTipCount + 1);
      Localization::SetText(tipText, std::string(kTipKeyPrefix) + std::to_string(tip));
    }
  }
  HideHudGroup();
  GameState::SaveGame(-1);
  if (menuInput) menuInput->set_enabled(true);
  SetActive(pausePanel, true);
  // The sub pages are closed before the main page is opened, so a page left open last time does
  // not lie over it.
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
    // Waiting level-ups are shown with the level; with none waiting the plain number is used.
    if (p->queued_level_ups > 0) {
      Localization::SetText(pauseLevelText, HudText::kPauseLevel, {HudText::LevelWithQueue(p->level, p->queued_level_ups)});
    } else {
      Localization::SetText(pauseLevelText, HudText::kPauseLevel, {p->level});
    }
  }
}

// Closes the menu and sets the four weapon hints anew, since options and weapons may have changed.
// The hints are decided in steps and a later step overrides an earlier one.
void GameHud::ClosePauseMenu() {
  if (menuInput) menuInput->set_enabled(false);
  SetActive(pausePanel, false);
  HideTooltip();
  const Player* p = player.get();
  if (!HudOptions::Flag(3) && !ConstellationOn(kConstellationNoHandWeapons)) {
    SetActive(weaponHintA, true);
    // The swap hint needs at least one weapon in the groups counted here, and a missing player
    // hides it.
    SetActive(weaponSwapHint, p != nullptr && p->CountEquippedInGroups(1) != 0);
    if (ConstellationOn(kConstellationUpgradeOffers)) {
      SetActive(weaponHintB, false);
      SetActive(weaponHintC, false);
    }
    // Must stay last: in the second weapon state hints B and C end up visible even if the
    // constellation above has just hidden them.
    if (p != nullptr && HudPlayerLink::InSecondWeaponState(*p)) {
      SetActive(weaponHintA, false);
      SetActive(weaponSwapHint, false);
      SetActive(weaponHintB, true);
      SetActive(weaponHintC, true);
    }
  } else {
    // The option or the constellation hides all four hints, whatever the player holds.
    for (const auto& hint : {weaponHintA, weaponSwapHint, weaponHintB, weaponHintC}) SetActive(hint, false);
  }
}

void GameHud::ShowPauseSubPage() {
  for (const auto& page : {pauseMainPage, pausePageB, pausePageA}) SetActive(page, false);
  SetActive(pauseSubPage, true);
}

// Opens the page of the current variant without closing the other one, which OpenPauseMenu has
// already hidden.
void GameHud::ShowVariantPauseOptions() {
  SetActive(pauseMainPage, false);
  SetActive(pauseSubPage, false);
  SetActive(GameState::IsVariantB() ? pausePageB : pausePageA, true);
}

void GameHud::ShowPauseSecondPage() {
  // The main page stays active here, and the second page is shown together with it.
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
  // A gamepad moves from the selected object, so it needs a first one; with another scheme the
  // selection is left alone.
  if (UiInput::IsPlayerGamepadScheme() && characterPreview->root) {
    if (auto first = characterPreview->root->GetComponentInChildren<engine::Selectable>()) SelectUIObject(first->game_object());
  }
}

// The common way back from the sub pages. The continuation comes last, so the pages are already in
// place when the player controller takes over.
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

// Hidden when the option is off, the player is missing or continuing is ruled out. Otherwise the
// button is shown, and with no level-up waiting it is dimmed to half opacity and cannot be
// pressed.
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
    // The colour is read back and only its alpha changed, so the text keeps its tint.
    engine::Color c = continueText->color();
    c.a = pending > 0 ? 1.0f : 0.5f;
    continueText->set_color(c);
  }
}

// The menu is closed first, so its input and panel are off before the run is finished.
void GameHud::EndRunFromPause() {
  ClosePauseMenu();
  if (Player* p = player.get()) p->FinishRunAndSave(false);
}

// Fills one cell for each open slot, row by group and column by slot. The cells keep the slot,
// group and weapon id, so a selected cell tells which weapon it stands for.
void GameHud::RefreshPauseLoadout() {
  Player* p = player.get();
  if (p == nullptr) return;
  // Must run before the cells are filled, because the lock test below reads the limits.
  p->UpdateLevelScaledLimits();
  const GameManager* gm = GameState::game_manager.get();
  const WeaponaryTable* weaponary = gm != nullptr ? gm->weaponary_table.get() : nullptr;
  // Empty cells draw their frame finer on a 16:10 screen.
  const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  // The comparison is exact: 1920 by 1200 gives 1.6 and the multiplier 2, 1920 by 1080 gives about
  // 1.78 and the multiplier 5. The sizes are turned into floats first, since an integer division
  // would give 1 for both.
  const float empty_multiplier = aspect == kNarrowAspect ? 2.0f : 5.0f;
  for (int g = 0; g < Player::kGroupCount && g < static_cast<int>(loadoutCells.size()); ++g) {
    const auto& row = loadoutCells[static_cast<std::size_t>(g)];
    const auto& held = p->weapons[static_cast<std::size_t>(g)];
    // A group whose capacity exceeds its row shows the slots the row has cells for.
    const int slots = std::min(p->group_capacity[static_cast<std::size_t>(g)], static_cast<int>(row.size()));
    for (int j = 0; j < slots; ++j) {
      const engine::Ref<engine::Transform>& t = row[static_cast<std::size_t>(j)];
      LoadoutSlotView* cell = t ? t->GetComponent<LoadoutSlotView>().get() : nullptr;
      if (cell == nullptr) continue;
      // The cell's layout is fixed by child order: child 1 is the icon, and the icon's own child 0
      // is the level text. Reordering them in the scene would break this.
      const engine::Ref<engine::GameObject> icon = t->child_count() > 1 ? t->GetChild(1)->game_object() : engine::Ref<engine::GameObject>{};
      const WeaponBase* w = j < static_cast<int>(held.size()) ? held[static_cast<std::size_t>(j)].get() : nullptr;
      if (w == nullptr) {
        // The slot, group and weapon id keep their last values in an empty cell, so selectable has
        // to be checked before they are used.
        cell->selectable = false;
        SetActive(icon, false);
        if (engine::Ref<engine::Image> image = cell->GetComponent<engine::Image>()) image->set_pixels_per_unit_multiplier(empty_multiplier);
        // Only the two main groups open slots by level.
        const bool locked = (g == 0 && j >= p->group0_limit) || (g == 1 && j >= p->group1_limit);
        SetActive(cell->lock_overlay, locked);
        continue;
      }
      SetActive(cell->lock_overlay, false);
      SetActive(icon, true);
      if (icon) {
        if (engine::Ref<engine::Image> image = icon->GetComponent<engine::Image>(); image && weaponary != nullptr)
          image->set_sprite(weaponary->GetByWeaponId(w->type_id).sprite);
        // The hover gets the weapon's id, so it must be refreshed along with the sprite or it
        // would name the weapon held before.
        if (engine::Ref<WeaponNameHover> hover = icon->GetComponent<WeaponNameHover>()) hover->weaponId = w->type_id;
        if (icon->transform()->child_count() > 0) {
          // A stored level of 3 with one upgrade applied is shown as level 5, in Roman numerals: 3
          // + 1 + 1.
          if (engine::Ref<engine::TMP_Text> level = icon->transform()->GetChild(0)->GetComponent<engine::TMP_Text>())
            Localization::SetText(level, GameUtils::ToRoman(w->level + w->upgrade_applications + 1));
        }
      }
      cell->slot = w->slot;
      cell->group = w->group;
      cell->weapon_id = w->type_id;
      cell->selectable = true;
    }
  }
}

void GameHud::BuildConstellationCells() {
  const GameManager* gm = GameState::game_manager.get();
  const ConstellationTable* table = gm != nullptr ? gm->constellation_table.get() : nullptr;
  const auto& flags = GameState::constellations_active;
  // One index serves the flag, the cell and the constellation's id, so the cells must be laid out
  // in id order. Active constellations beyond the last cell are not shown, and cells of inactive
  // ones are left as they are.
  for (std::size_t i = 0; i < flags.size() && i < constellationCells.size(); ++i) {
    CollectionCell* cell = constellationCells[i].get();
    if (!flags[i] || cell == nullptr) continue;
    // Without a table the record is a default one: the cell still appears, but with no art or text
    // of its own.
    const Constelation_Data record = table != nullptr ? table->Get(static_cast<ConstellationId>(i)) : Constelation_Data{};
    cell->game_object()->SetActive(true);
    cell->SetSprite(record.art);
    cell->SetConstellationKey(static_cast<int>(i));
    // Pointing at a shown cell tells its name and description through the HUD.
    cell->tooltip_enabled = true;
    cell->tooltip_title_key = record.name;
    cell->tooltip_body_key = record.description;
  }
}

}  // namespace game
