#include "src/menus/menu_panel_navigator.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/hud/credits_roll.h"
#include "src/hud/tooltip_panel.h"
#include "src/menus/main_menu.h"

namespace game {

namespace {

// The main menu's panel state for the kinds that have one; -1 leaves it as it is.
int PanelStateOf(int kind) {
  switch (kind) {
    case 0: return MainMenu::kMainPage;
    case 2: return 7;
    case 6: return 13;
    case 7: return 12;
    case 15: return 1;
    default: return -1;
  }
}

bool ScenePromptRunning() {
  auto* prompt = GameState::prompt_object ? dynamic_cast<CreditsRoll*>(GameState::prompt_object.get()) : nullptr;
  return prompt != nullptr && prompt->enabled();
}

}  // namespace

const engine::FieldTable<MenuPanelNavigator> MenuPanelNavigator::fields{};
ENGINE_COMPONENT(MenuPanelNavigator);

void MenuPanelNavigator::Awake() { instance = engine::Ref<MenuPanelNavigator>(this); }

void MenuPanelNavigator::Show(int kind) {
  MainMenu* menu = GameState::main_menu.get();
  if (menu != nullptr) menu->ClosePopup();
  if (kind == currentKind) return;
  previousKind = currentKind;
  fromKind = currentKind;
  currentKind = kind;
  toKind = kind;
  if (const int state = PanelStateOf(kind); state >= 0 && menu != nullptr) menu->panel_state = state;
}

void MenuPanelNavigator::ShowOnStart() { Show(GameState::show_reward_popup ? 0 : 6); }

void MenuPanelNavigator::Continue() {
  if (MainMenu* menu = GameState::main_menu.get(); menu != nullptr && menu->tooltip_panel &&
                                                  menu->tooltip_panel->game_object()->active_in_hierarchy())
    menu->ClosePopup();
  switch (currentKind) {
    case 1: case 2: case 3: case 4: case 5: case 11: Show(6); break;
    case 7: case 15: Show(3); break;
    case 10:
      // The scene prompt keeps the hub where it is while it runs.
      if (ScenePromptRunning()) return;
      Show(previousKind == 6 ? 6 : 0);
      break;
    case 13: Show(10); break;
    default: Show(0); break;
  }
}

}  // namespace game
