#include "src/menus/menus_layer.h"

#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/hud/ui_selection_helper.h"
#include "src/menus/main_menu.h"
#include "src/menus/preview_menu_link.h"
#include "src/scene/input_scheme_watcher.h"
#include "src/weapon_kinds/kinds_layer.h"

namespace game {

namespace {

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
  if (!GameState::IsVariantB()) {
    for (int i = 0; i < static_cast<int>(menu->mode_cards.size()); ++i) menu->RefreshEntryCard(i);
  }
  menu->BuildCategoryOptions(0);
}

engine::Ref<engine::Sprite> LockedSlotSprite() {
  return GameState::main_menu ? GameState::main_menu->locked_slot_sprite : engine::Ref<engine::Sprite>{};
}

}  // namespace

void RegisterMenusLayer() {
  RegisterKindsLayer();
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
  // The menu's selection tracker is its selection helper.
  GameHooks::clear_menu_selection = [] {
    if (GameState::main_menu && GameState::main_menu->selection_helper)
      GameState::main_menu->selection_helper->SelectUIObject({});
  };
}

void RegisterGame() { RegisterMenusLayer(); }

}  // namespace game
