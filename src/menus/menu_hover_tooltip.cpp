/*
 * Pointer enter builds the text and has the main menu show it with its tooltip panel; pointer exit
 * hides that same panel. Without a main menu both do nothing.
 */
#include "src/menus/menu_hover_tooltip.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/hud/tooltip_panel.h"
#include "src/menus/main_menu.h"
#include "src/menus/unlock_list_screen.h"

namespace game {

const engine::FieldTable<MenuHoverTooltip> MenuHoverTooltip::fields{{"title", &MenuHoverTooltip::title},
                                                                    {"description", &MenuHoverTooltip::description}};
ENGINE_COMPONENT(MenuHoverTooltip);

std::string MenuHoverTooltip::Text() const {
  // Translated on each call, so the tooltip follows a language change. Only the title lies between
  // the bold marks, and the description starts on a new line.
  return std::string(kOpening) + Localization::Translate({}, title) + std::string(kSeparator) +
         Localization::Translate({}, description);
}

void MenuHoverTooltip::OnPointerEnter(engine::PointerEventData&) {
  if (MainMenu* menu = GameState::main_menu.get()) menu->ShowTooltipAtWidget(Text(), menu->tooltip_panel);
}

void MenuHoverTooltip::OnPointerExit(engine::PointerEventData&) {
  if (MainMenu* menu = GameState::main_menu.get()) UnlockListScreen::HideGameObject(menu->tooltip_panel);
}

}  // namespace game
