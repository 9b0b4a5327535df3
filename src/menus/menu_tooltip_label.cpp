/*
 * Start turns the label's text key into a translation, and pointer and selection events show or
 * close the button's tooltip through the main menu. None of these events runs RefreshColor, so
 * whatever changes the button's usability has to call it.
 */
#include "src/menus/menu_tooltip_label.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/menus/main_menu.h"

namespace game {

const engine::FieldTable<MenuTooltipLabel> MenuTooltipLabel::fields{
    {"button", &MenuTooltipLabel::button},
    {"label", &MenuTooltipLabel::label},
    {"disabledColor", &MenuTooltipLabel::disabledColor},
    {"normalColor", &MenuTooltipLabel::normalColor},
    {"tooltipKey", &MenuTooltipLabel::tooltipKey}};
const engine::MessageTable<MenuTooltipLabel> MenuTooltipLabel::messages{
    {"RefreshColor", &MenuTooltipLabel::RefreshColor},
    {"ShowTooltip", &MenuTooltipLabel::ShowTooltip},
    {"HideTooltip", &MenuTooltipLabel::HideTooltip}};
ENGINE_COMPONENT(MenuTooltipLabel);

void MenuTooltipLabel::Start() {
  if (!label) return;
  // Read before SetText, while the label still holds its key; the comparisons would fail on
  // translated text.
  const std::string current = label->text();
  if (current == kSlotsLabel) tooltipKey = kSlotsTooltip;
  else if (current == kVariantLabel) tooltipKey = kVariantTooltip;
  Localization::SetText(label, current);
}

void MenuTooltipLabel::RefreshColor() {
  if (label && button) label->set_color(button->interactable() ? normalColor : disabledColor);
}

void MenuTooltipLabel::ShowTooltip() {
  if (MainMenu* menu = GameState::main_menu.get(); menu != nullptr && !tooltipKey.empty())
    menu->ShowTooltipAtSelection(tooltipKey);
}

void MenuTooltipLabel::HideTooltip() {
  // A button without a tooltip must not close a popup that another control opened.
  if (MainMenu* menu = GameState::main_menu.get(); menu != nullptr && !tooltipKey.empty()) menu->ClosePopup();
}

}  // namespace game
