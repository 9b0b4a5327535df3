/*
 * Adds no behaviour or fields to FanVariantWeapon; it registers a component type of its own.
 */
#include "src/weapon_kinds/held_variant_fire_weapon.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<HeldVariantFireWeapon> HeldVariantFireWeapon::fields{FanVariantWeapon::fields, {}};
ENGINE_COMPONENT(HeldVariantFireWeapon);

}  // namespace game
