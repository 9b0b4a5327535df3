/*
 * Switches the highlight and the weapon name tooltip as the pointer enters and leaves. Both
 * handlers need the run's HUD and do nothing without it; the tooltip also needs the pause menu's
 * main page to be active, while the highlight does not.
 */
#include "src/hud/weapon_name_hover.h"

#include "engine/core/component_registry.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_player_link.h"
#include "src/weapons/weapon_base.h"

namespace game {

const engine::FieldTable<WeaponNameHover> WeaponNameHover::fields{{"highlight", &WeaponNameHover::highlight},
                                                                  {"weaponId", &WeaponNameHover::weaponId}};
ENGINE_COMPONENT(WeaponNameHover);

void WeaponNameHover::Awake() {
  if (highlight) highlight->set_enabled(false);
}

void WeaponNameHover::OnPointerEnter(engine::PointerEventData&) {
  GameHud* hud = HudPlayerLink::RunHud();
  if (hud == nullptr) return;
  // GetWeaponNameById supplies a text key, which the HUD turns into the tooltip.
  if (hud->pauseMainPage && hud->pauseMainPage->active_self()) hud->ShowTooltipKey(WeaponBase::GetWeaponNameById(weaponId));
  if (highlight) highlight->set_enabled(true);
}

void WeaponNameHover::OnPointerExit(engine::PointerEventData&) {
  GameHud* hud = HudPlayerLink::RunHud();
  if (hud == nullptr) return;
  if (hud->pauseMainPage && hud->pauseMainPage->active_self()) hud->HideTooltip();
  if (highlight) highlight->set_enabled(false);
}

}  // namespace game
