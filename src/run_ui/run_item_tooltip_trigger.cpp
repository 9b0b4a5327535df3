/*
 * Shows and hides the tooltip of a run-item icon, using whichever surface is in view: the shop if
 * its panel is on, otherwise the pause menu's loadout page. Show combines the stored title and
 * body key with the item's description values, and Hide makes the same choice of surface. With
 * neither in view, or without a player, both do nothing.
 */
#include "src/run_ui/run_item_tooltip_trigger.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/run_item_table.h"
#include "src/hud/game_hud.h"
#include "src/run_ui/run_shop.h"
#include "src/scene/player.h"

namespace game {

namespace {

// An empty search text would match everywhere and never let the loop end, so it returns early.
// Searching resumes behind the inserted text: replacing "a" by "aa" in "aba" gives "aabaa" and
// stops.
std::string ReplaceAll(std::string text, std::string_view search, std::string_view replacement) {
  if (search.empty()) return text;
  for (std::size_t at = text.find(search); at != std::string::npos; at = text.find(search, at + replacement.size()))
    text.replace(at, search.size(), replacement);
  return text;
}

bool ShopShown(const Player& p) { return p.shop && p.shop->shopPanel && p.shop->shopPanel->active_self(); }

bool LoadoutPageShown(const Player& p) {
  return p.hud && p.hud->loadout_page && p.hud->loadout_page->active_in_hierarchy();
}

}  // namespace

const engine::FieldTable<RunItemTooltipTrigger> RunItemTooltipTrigger::fields{
    {"run_item_id", &RunItemTooltipTrigger::run_item_id},
    {"title", &RunItemTooltipTrigger::title},
    {"body_key", &RunItemTooltipTrigger::body_key}};
const engine::MessageTable<RunItemTooltipTrigger> RunItemTooltipTrigger::messages{
    {"Show", &RunItemTooltipTrigger::Show}, {"Hide", &RunItemTooltipTrigger::Hide}};
ENGINE_COMPONENT(RunItemTooltipTrigger);

void RunItemTooltipTrigger::Show() {
  const Player* p = GameState::player.get();
  if (p == nullptr) return;
  // An item without description values yields empty arguments, so the tooltip still appears.
  const Localization::Args args = RunItemDataTable::BuildDescriptionArgs(RunItemId{run_item_id}).value_or(Localization::Args{});
  const std::string body = title == kHiddenTitle ? ReplaceAll(body_key, kBodySearch, kBodyReplacement) : body_key;
  if (ShopShown(*p)) {
    p->shop->ShowDetailTooltip(title, body, args);
  } else if (LoadoutPageShown(*p)) {
    p->hud->ShowTooltipText(title, body, args);
  }
}

void RunItemTooltipTrigger::Hide() {
  const Player* p = GameState::player.get();
  if (p == nullptr) return;
  if (ShopShown(*p)) {
    p->shop->HideSecondaryTooltip();
  } else if (LoadoutPageShown(*p)) {
    p->hud->HideTooltip3();
  }
}

}  // namespace game
