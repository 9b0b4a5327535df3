/*
 * Connects the menus to the rest of the game through the function pointers of GameHooks, so that
 * callers can reach the main menu and the hub without including them. Registration brings in the
 * lower layer first, adds a reset and installs the hooks; the reset clears the menus' single
 * objects and installs the hooks again. The hooks set here look up the menu or hub on each call;
 * when it is absent, the input context falls back to the play layer's function and the others do
 * nothing or return an empty value, false or -1.
 */
#include "src/menus/menus_layer.h"

#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/process_state.h"
#include "src/hud/ui_selection_helper.h"
#include "src/menus/constellation_select_panel.h"
#include "src/menus/main_menu.h"
#include "src/menus/menu_panel_navigator.h"
#include "src/menus/preview_menu_link.h"
#include "src/menus/rebind_row.h"
#include "src/menus/stage_select_menu.h"
#include "src/run/stats_panel.h"
#include "src/scene/input_scheme_watcher.h"
#include "src/weapon_kinds/kinds_layer.h"

namespace game {

namespace {

// What the input-context hook held before this layer took it; null when it held nothing.
void (*play_input_context)() = nullptr;

// In the main menu, binding texts follow the menu's actions of the variant in play; elsewhere the
// play layer's rule holds.
void ApplyInputContext() {
  if (GameState::main_menu) {
    auto menu = GameState::main_menu;
    Localization::SetInputActions(GameState::IsVariantB() ? menu->actions_variant_b : menu->actions_variant_a);
    if (menu->input_watcher) Localization::SetDeviceTypeFromName(menu->input_watcher->device_name);
    return;
  }
  if (play_input_context) play_input_context();
}

void RefreshMenuTexts() {
  if (!GameState::main_menu) return;
  auto menu = GameState::main_menu;
  // The mode cards are refreshed outside variant B only; the category options and stat rows are
  // refreshed in both variants.
  if (!GameState::IsVariantB()) {
    for (int i = 0; i < static_cast<int>(menu->mode_cards.size()); ++i) menu->RefreshEntryCard(i);
  }
  menu->BuildCategoryOptions();
  // The stat rows' names are back to their bare words in the new language: the values go after
  // them again.
  if (menu->stats_panel) menu->stats_panel->RefreshStatRows();
}

// A constellation cell under the pointer is previewed by the stage select's panel.
void ConstellationCellHovered(int key, bool entered) {
  MainMenu* menu = GameState::main_menu.get();
  if (menu == nullptr || !menu->stage_select || !menu->stage_select->constellation_panel) return;
  ConstellationSelectPanel& panel = *menu->stage_select->constellation_panel;
  // Leaving a cell doesn't change current_key; the refresh then works from the key last set.
  if (entered) panel.current_key = key;
  panel.RefreshShownDetail();
}

void SetMenuDefaultSelection(int panel_state, engine::Ref<engine::GameObject> object) {
  MainMenu* menu = GameState::main_menu.get();
  // panel_state is used as an index into last_selected, so -1, which the menu_panel_state hook
  // returns without a menu, is turned away here.
  if (menu == nullptr || panel_state < 0 || panel_state >= static_cast<int>(menu->last_selected.size())) return;
  menu->last_selected[static_cast<size_t>(panel_state)].m_game_object = object;
}

engine::Ref<engine::Sprite> LockedSlotSprite() {
  return GameState::main_menu ? GameState::main_menu->locked_slot_sprite : engine::Ref<engine::Sprite>{};
}

void InstallMenusHooks() {
  // Installing twice must not save ApplyInputContext as its own fallback: outside the main menu it
  // would then call itself without end.
  if (GameHooks::apply_input_context != &ApplyInputContext) {
    play_input_context = GameHooks::apply_input_context;
    GameHooks::apply_input_context = &ApplyInputContext;
  }
  GameHooks::refresh_menu_texts = &RefreshMenuTexts;
  GameHooks::locked_slot_sprite = &LockedSlotSprite;
  GameHooks::main_menu_present = [] { return static_cast<bool>(GameState::main_menu); };
  GameHooks::menu_scheme_watcher = [] {
    return GameState::main_menu ? engine::Ref<engine::Behaviour>(GameState::main_menu->input_watcher)
                                : engine::Ref<engine::Behaviour>{};
  };
  GameHooks::main_menu_started = [] { return GameState::main_menu && GameState::main_menu->started; };
  InstallPreviewMenuHost();
  GameHooks::set_menu_panel_state = [](int state) {
    if (GameState::main_menu) GameState::main_menu->panel_state = state;
  };
  GameHooks::show_menu_kind = [](int kind) {
    if (MenuPanelNavigator::instance) MenuPanelNavigator::instance->Show(kind);
  };
  GameHooks::menu_panel_state = [] { return GameState::main_menu ? GameState::main_menu->panel_state : -1; };
  GameHooks::menu_panel_kind = [] { return MenuPanelNavigator::instance ? MenuPanelNavigator::instance->currentKind : -1; };
  GameHooks::constellation_cell_hovered = &ConstellationCellHovered;
  GameHooks::set_menu_default_selection = &SetMenuDefaultSelection;
  // The menu's selection tracker is its selection helper.
  GameHooks::clear_menu_selection = [] {
    if (GameState::main_menu && GameState::main_menu->selection_helper)
      GameState::main_menu->selection_helper->SelectUIObject({});
  };
}

// The menus' single objects, and this layer's hooks over the ones the layers below installed.
void ResetMenusLayer() {
  MenuPanelNavigator::instance = {};
  RebindRow::ResetStatics();
  InstallMenusHooks();
}

}  // namespace

void RegisterMenusLayer() {
  // The lower layer goes first, so an input-context function it installs is there to be saved, and
  // this layer's hooks are set last.
  RegisterKindsLayer();
  AddProcessReset(&ResetMenusLayer);
  InstallMenusHooks();
}

// Registering this layer is enough, since it registers the one below it.
void RegisterGame() { RegisterMenusLayer(); }

}  // namespace game
