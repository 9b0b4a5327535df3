// The menu's tooltips: each text is placed at the pointer, at a widget or, under a gamepad scheme,
// at the selected object, in the canvas of the menu.
#include <string>

#include "engine/ui/event_system.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/hud/tooltip_panel.h"
#include "src/menus/main_menu.h"
#include "src/menus/unlock_list_screen.h"
#include "src/scene/input_scheme_watcher.h"

namespace game {
namespace {

// The two fixed texts move aside by this much, clear of the widgets they describe.
constexpr engine::Vector2 kShiftedOffset{150, 155};

}  // namespace

// Without a canvas there is nothing to convert into, and the origin is returned.
engine::Vector2 MainMenu::PointerPosition() const {
  return canvas_rect ? GameUtils::ScreenToCanvas(canvas_rect) : engine::Vector2{0, 0};
}

// Under a gamepad scheme the selected object stands in for the pointer. An empty result means
// there is no place to show a tooltip, and the callers then leave the panel as it is.
std::optional<engine::Vector2> MainMenu::SelectionOrPointerPosition() const {
  if (!IsGamepadScheme()) return PointerPosition();
  engine::Ref<engine::EventSystem> events = engine::EventSystem::current();
  engine::Ref<engine::GameObject> selected = events ? events->current_selected_game_object() : engine::Ref<engine::GameObject>{};
  if (!selected || !canvas_rect) return std::nullopt;
  return GameUtils::WorldToCanvas(canvas_rect, selected->transform());
}

void MainMenu::ShowTooltipAtWidget(const std::string& text, engine::Ref<TooltipPanel> panel) {
  if (panel) panel->ShowAt(PointerPosition(), text);
}

// In variant A each achievement row has its own panel, picked by index, and an index outside the
// list is ignored. Variant B passes the request on to its unlock list.
void MainMenu::ShowAchievementTooltip(const std::string& text, int index) {
  if (GameState::IsVariantB()) {
    if (unlock_list) unlock_list->ShowTooltip(text, index);
    return;
  }
  if (index < 0 || index >= static_cast<int>(achievement_row_tooltips.size())) return;
  if (engine::Ref<TooltipPanel> panel = achievement_row_tooltips[static_cast<size_t>(index)])
    panel->ShowAt(PointerPosition(), text);
}

// The place comes from the given target alone, whatever the input scheme. The offset is added
// after the conversion, so it is in canvas units.
void MainMenu::ShowTooltipAtOffset(const std::string& text, engine::Ref<engine::Transform> target,
                                   const Localization::Args& args, engine::Vector2 offset) {
  if (!tooltip_panel || !target || !canvas_rect) return;
  const engine::Vector2 p = GameUtils::WorldToCanvas(canvas_rect, target);
  tooltip_panel->ShowAt({p.x + offset.x, p.y + offset.y}, text, args);
}

void MainMenu::ShowTooltip(const std::string& text, const Localization::Args& args) {
  if (!tooltip_panel) return;
  if (const std::optional<engine::Vector2> p = SelectionOrPointerPosition()) tooltip_panel->ShowAt(*p, text, args);
}

void MainMenu::ShowTooltipAtSelection(const std::string& text) {
  if (!tooltip_panel) return;
  std::optional<engine::Vector2> p = SelectionOrPointerPosition();
  if (!p) return;
  // A selection at (20, -30) puts these two texts at (170, 125); other texts stay at the position
  // itself.
  if (text == kShiftedTooltipA || text == kShiftedTooltipB) *p = {p->x + kShiftedOffset.x, p->y + kShiftedOffset.y};
  tooltip_panel->ShowAt(*p, text);
}

// Works like ShowTooltip, with the caller choosing how far the panel moves from the selection or
// pointer.
void MainMenu::ShowTooltipWithOffset(const std::string& text, engine::Vector2 offset, const Localization::Args& args) {
  if (!tooltip_panel) return;
  if (const std::optional<engine::Vector2> p = SelectionOrPointerPosition())
    tooltip_panel->ShowAt({p->x + offset.x, p->y + offset.y}, text, args);
}

// Uses the pointer under a gamepad scheme too, unlike the tooltips that follow the selection.
void MainMenu::ShowSecondTooltip(const std::string& text) {
  if (second_tooltip) second_tooltip->ShowAt(PointerPosition(), text);
}

// Hides the shared panel only; the second tooltip has its own HideSecondTooltip.
void MainMenu::ClosePopup() {
  if (tooltip_panel) tooltip_panel->game_object()->SetActive(false);
}

void MainMenu::HideSecondTooltip() {
  if (second_tooltip) second_tooltip->game_object()->SetActive(false);
}

}  // namespace game
