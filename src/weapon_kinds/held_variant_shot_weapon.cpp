/*
 * Both firing paths go through ShootVariant and differ in its second argument, which Fire takes
 * from the player's input and ExtraHookA fixes to true.
 */
#include "src/weapon_kinds/held_variant_shot_weapon.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/player/player_controller.h"

namespace game {

const engine::FieldTable<HeldVariantShotWeapon> HeldVariantShotWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(HeldVariantShotWeapon);

void HeldVariantShotWeapon::Fire(bool /*automatic*/) {
  // Without a player or input state that argument is false.
  const PlayerController* p = PlayerController::Current();
  ShootVariant(true, p != nullptr && p->input && p->input->fire_a_held, false, false);
}

void HeldVariantShotWeapon::ExtraHookA() { ShootVariant(true, true, false, false); }

}  // namespace game
