/*
 * Both ways to fire end in ShootVariant and differ in its second argument: Fire passes the state
 * of the fire input at that moment, FireAlternate passes true.
 */
#include "src/weapon_kinds/trigger_shot_weapon.h"

#include "engine/core/component_registry.h"
#include "src/weapon_kinds/fire_input.h"

namespace game {

const engine::FieldTable<TriggerShotWeapon> TriggerShotWeapon::fields{
    WeaponBase::fields,
    {{"animator", &TriggerShotWeapon::animator},
     {"hide_on_fire", &TriggerShotWeapon::hide_on_fire},
     {"attack_trigger", &TriggerShotWeapon::attack_trigger}}};
ENGINE_COMPONENT(TriggerShotWeapon);

void TriggerShotWeapon::Fire(bool /*automatic*/) {
  ShootVariant(true, fire_input::Held(), false, false);
  // This class only hides the object; nothing here turns it on again.
  if (hide_on_fire && hide_on_fire->active_self()) hide_on_fire->SetActive(false);
  if (animator) animator->SetTrigger(attack_trigger);
}

void TriggerShotWeapon::FireAlternate() { ShootVariant(true, true, false, false); }

}  // namespace game
