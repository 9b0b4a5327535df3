/*
 * Hands all firing to ShootVariant. The two paths differ only in the second argument: Fire passes
 * the current state of the fire input, ExtraHookA passes true whatever the input.
 */
#include "src/weapon_kinds/fan_variant_weapon.h"

#include "engine/core/component_registry.h"
#include "src/weapon_kinds/fire_input.h"

namespace game {

const engine::FieldTable<FanVariantWeapon> FanVariantWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(FanVariantWeapon);
[[maybe_unused]] static const bool kFanVariantWeaponRegistered =
    WeaponBase::RegisterWeaponKind<FanVariantWeapon>("FanVariantWeapon", {5});

void FanVariantWeapon::Fire(bool /*automatic*/) { ShootVariant(true, fire_input::Held(), false, false); }

void FanVariantWeapon::ExtraHookA() { ShootVariant(true, true, false, false); }

}  // namespace game
