/*
 * Reacts to the pointer entering and leaving a weapon card, using the HUD that HudPlayerLink finds
 * for the run. Without that HUD neither handler does anything. Colour and detail change on every
 * page, but the tooltip is touched only while the pause menu's main page is active.
 */
#include "src/hud/weapon_card_hover.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/weapon_tables.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_player_link.h"

namespace game {

const engine::FieldTable<WeaponCardHover> WeaponCardHover::fields{
    {"hoverColor", &WeaponCardHover::hoverColor}, {"normalColor", &WeaponCardHover::normalColor},
    {"graphic", &WeaponCardHover::graphic},       {"detail", &WeaponCardHover::detail},
    {"weaponId", &WeaponCardHover::weaponId}};
ENGINE_COMPONENT(WeaponCardHover);

namespace {

bool OnMainPage(const GameHud& hud) { return hud.pauseMainPage && hud.pauseMainPage->active_self(); }

}  // namespace

void WeaponCardHover::OnPointerEnter(engine::PointerEventData&) {
  GameHud* hud = HudPlayerLink::RunHud();
  if (hud == nullptr) return;
  // The tooltip shows the description text of the weapon's catalogue entry.
  if (OnMainPage(*hud)) {
    // With no manager or no weapon table the tooltip is skipped, and the colour and detail still
    // change.
    const GameManager* gm = GameState::game_manager.get();
    if (const WeaponaryTable* table = gm != nullptr ? gm->weaponary_table.get() : nullptr)
      hud->ShowTooltipKey(table->GetByWeaponId(weaponId).description);
  }
  if (graphic) graphic->set_color(hoverColor);
  if (detail) detail->game_object()->SetActive(true);
}

void WeaponCardHover::OnPointerExit(engine::PointerEventData&) {
  GameHud* hud = HudPlayerLink::RunHud();
  if (hud == nullptr) return;
  if (graphic) graphic->set_color(normalColor);
  if (detail) detail->game_object()->SetActive(false);
  // The page is tested again on leaving, so a tooltip is hidden only if the main page is still
  // active.
  if (OnMainPage(*hud)) hud->HideTooltip();
}

}  // namespace game
