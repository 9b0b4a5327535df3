/*
 * Answers the character preview's requests by passing them to the main menu, its selection panel
 * or the loadout detail. The host stores nothing: each call looks its target up again from
 * GameState, and a missing target turns the call into a no-op or an empty, false or null answer.
 * OpenPreviewPage and ClosePreviewPage belong together, since opening leaves the selection panel's
 * state untouched and closing reads it to find the page to return to.
 */
#include "src/menus/preview_menu_link.h"

#include <cstddef>

#include "src/core/game_state.h"
#include "src/hud/character_preview_panel.h"
#include "src/hud/color_blink.h"
#include "src/hud/loadout_item_entry.h"
#include "src/hud/preview_menu_host.h"
#include "src/hud/upgrade_card.h"
#include "src/menus/loadout_item_detail.h"
#include "src/menus/main_menu.h"
#include "src/menus/menu_header_tab.h"
#include "src/menus/menu_panel_navigator.h"
#include "src/menus/selection_panel.h"
#include "src/scene/input_scheme_watcher.h"

namespace game {
namespace {

// Null when there is no main menu or the menu has no selection panel, so callers need a single
// test for both cases.
SelectionPanel* Panel() {
  MainMenu* menu = GameState::main_menu.get();
  return menu != nullptr ? menu->selection_panel.get() : nullptr;
}

LoadoutItemDetail* Detail() {
  SelectionPanel* panel = Panel();
  return panel != nullptr ? panel->item_detail.get() : nullptr;
}

constexpr float kBlinkPeriod = 0.1f;
// With a period of 0.1 this makes ten periods in one blink.
constexpr float kBlinkDuration = 1.0f;

class MainMenuPreviewHost final : public PreviewMenuHost {
 public:
  bool IsGamepadScheme() const override {
    MainMenu* menu = GameState::main_menu.get();
    return menu != nullptr && menu->input_watcher && menu->input_watcher->IsGamepadScheme();
  }

  engine::Ref<CharacterPreviewPanel> Preview() const override {
    MainMenu* menu = GameState::main_menu.get();
    return menu != nullptr ? menu->character_preview : engine::Ref<CharacterPreviewPanel>{};
  }

  void ShowCounters() override {
    if (MainMenu* menu = GameState::main_menu.get()) {
      menu->ShowLevelPoints();
      menu->ShowCharacterCurrency();
    }
  }

  // The counter of the missing currency blinks red and white for a second.
  void BlinkCounter(int currency_kind) override {
    MainMenu* menu = GameState::main_menu.get();
    if (menu == nullptr || !menu->color_blink) return;
    // Every kind other than kPoints falls to the currency counter.
    const engine::Ref<engine::TMP_Text> text = currency_kind == UpgradeCost::kPoints ? menu->points_text : menu->currency_text;
    if (!text) return;
    menu->color_blink->Begin(text, text->color(), engine::Color::white(), engine::Color{1, 0, 0, 1}, kBlinkPeriod,
                             kBlinkDuration);
  }

  engine::Ref<LoadoutItemEntry> LoadoutEntry(int item) const override {
    SelectionPanel* panel = Panel();
    // The range is tested while the index is still signed; -1 cast to size_t would become a huge
    // index. An item outside the list gives an empty reference.
    if (panel == nullptr || item < 0 || item >= static_cast<int>(panel->loadout_entries.size())) return {};
    return panel->loadout_entries[static_cast<std::size_t>(item)];
  }

  void SetUpgradeBadges(bool on) override {
    if (SelectionPanel* panel = Panel()) {
      if (on) panel->ShowUpgradeBadges();
      else panel->HideUpgradeBadges();
    }
  }

  void RefreshLoadoutMarkers(int count) override {
    constexpr int kLoadoutHeader = 3;
    if (MenuPanelNavigator::instance)
      if (MenuHeaderTab* header = MenuPanelNavigator::instance->Header(kLoadoutHeader)) header->RefreshMarkers(count);
  }

  void SelectCharacter(int character, bool unlocked) override {
    if (SelectionPanel* panel = Panel()) panel->SelectCharacter(character, false, unlocked);
  }

  // A static query on SelectionPanel, so it needs neither the menu nor a panel instance.
  bool IsCharacterUnlocked(int character) const override { return SelectionPanel::IsCharacterUnlocked(character); }

  void ClearLoadout() override {
    if (SelectionPanel* panel = Panel()) panel->ClearLoadout();
  }

  // Hides the main page and the selection panel's root but does not close the panel's current
  // page. The result is true only when a selection panel exists.
  bool OpenPreviewPage() override {
    MainMenu* menu = GameState::main_menu.get();
    if (menu == nullptr) return false;
    menu->panel_state = MainMenu::kCharacterPreview;
    if (menu->main_page) menu->main_page->SetActive(false);
    SelectionPanel* panel = Panel();
    if (panel != nullptr && panel->panel_root) panel->panel_root->SetActive(false);
    return panel != nullptr;
  }

  void ClosePreviewPage() override {
    MainMenu* menu = GameState::main_menu.get();
    if (menu == nullptr) return;
    SelectionPanel* panel = Panel();
    // State 0 means no selection page was open beneath the preview, so the way back is the main
    // page.
    if (panel == nullptr || panel->state == 0) {
      menu->ShowMainPage();
      return;
    }
    // Reopens the page by the panel's state: 1 is the character page, 2 the weapon page and 3 the
    // loadout page. Another state reopens none, but the root below is shown again all the same,
    // because OpenPreviewPage switched it off.
    switch (panel->state) {
      case 2: panel->OpenWeaponPage(); break;
      case 3: panel->OpenLoadoutPage(-1); break;
      case 1: panel->OpenCharacterPage(); break;
      default: break;
    }
    if (panel->panel_root) panel->panel_root->SetActive(true);
  }

  void PickLoadoutEntry(engine::Ref<LoadoutItemEntry> entry) override {
    if (LoadoutItemDetail* detail = Detail()) detail->Pick(entry);
  }

  // The entry is not passed on: the detail's Submit takes no argument, so it works from what the
  // detail already holds.
  void SubmitLoadoutEntry(engine::Ref<LoadoutItemEntry> /*entry*/) override {
    if (LoadoutItemDetail* detail = Detail()) detail->Submit();
  }
};

}  // namespace

void InstallPreviewMenuHost() {
  // Built on the first call and kept until the program ends, so the installed pointer stays valid;
  // a repeated call installs the same object again.
  static MainMenuPreviewHost host;
  PreviewMenuHost::installed = &host;
}

}  // namespace game
