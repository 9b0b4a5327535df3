/*
 * Routes a stat row's description to whichever screen can show it. Show first copies the text key
 * from the StatRow on the same object, then picks the HUD, the run shop or the main menu; Hide
 * clears the same places. The existence of a current player decides between run and menu.
 */
#include "src/menus/stat_row_tooltip.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/hud/end_screen_panel.h"
#include "src/hud/game_hud.h"
#include "src/menus/main_menu.h"
#include "src/player/player_controller.h"
#include "src/run/stats_panel.h"
#include "src/run_ui/run_shop.h"

namespace game {

const engine::FieldTable<StatRowTooltip> StatRowTooltip::fields{{"description", &StatRowTooltip::description},
                                                                {"hasDescription", &StatRowTooltip::hasDescription}};
ENGINE_COMPONENT(StatRowTooltip);

namespace {

// Where the tooltip sits beside the row: under it on the HUD and in the menu, above it in the shop,
// and left of the pointer for a selected row.
constexpr engine::Vector2 kBelowRow{0.0f, -15.0f};
constexpr engine::Vector2 kAboveRow{0.0f, 5.0f};
constexpr engine::Vector2 kLeftOfPointer{-180.0f, 0.0f};

bool ActiveInHierarchy(const engine::Ref<engine::GameObject>& o) { return o && o->active_in_hierarchy(); }

}  // namespace

// Without a StatRow on the object, both fields keep the values they already had.
void StatRowTooltip::ReadRow() {
  if (engine::Ref<StatRow> row = GetComponent<StatRow>()) {
    description = row->description_key;
    hasDescription = row->has_description;
  }
}

void StatRowTooltip::Show(bool selected) {
  ReadRow();
  if (!hasDescription || description.empty()) return;
  if (PlayerController* player = PlayerController::Current()) {
    GameHud* hud = player->hud.get();
    // The HUD pages are tested first, so the shop gets the tooltip only when neither of them is
    // active.
    if (hud != nullptr && (ActiveInHierarchy(hud->pauseMainPage) ||
                           (hud->endScreenB && hud->endScreenB->game_object()->active_in_hierarchy()))) {
      if (selected) hud->ShowTooltipWithOffset(description, kLeftOfPointer);
      else hud->ShowTooltipAtTransform(description, transform(), kBelowRow);
    } else if (RunShop* shop = player->shop.get(); shop != nullptr && ActiveInHierarchy(shop->shopPanel)) {
      shop->ShowSlotTooltip(description, true, transform(), kAboveRow);
    }
    // Returns even if no page was open: while a player exists, the main menu is not asked.
    return;
  }
  if (MainMenu* menu = GameState::main_menu.get()) menu->ShowTooltipAtOffset(description, transform(), {}, kBelowRow);
}

// Relies on hasDescription as the last Show left it. In a run it clears both shop and HUD without
// testing which is open, since the page may have changed since Show.
void StatRowTooltip::Hide() {
  if (!hasDescription) return;
  if (PlayerController* player = PlayerController::Current()) {
    if (RunShop* shop = player->shop.get()) shop->HideTooltipAndDetails();
    if (GameHud* hud = player->hud.get()) hud->HideTooltip();
    return;
  }
  if (MainMenu* menu = GameState::main_menu.get()) menu->ClosePopup();
}

}  // namespace game
