#include "src/weapon_kinds/variant_fire_weapon.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<VariantFireWeapon> VariantFireWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(VariantFireWeapon);
[[maybe_unused]] static const bool kVariantFireWeaponRegistered =
    WeaponBase::RegisterWeaponKind<VariantFireWeapon>("VariantFireWeapon", {8});

void VariantFireWeapon::Fire(bool /*automatic*/) { ShootVariant(true, false, false, false); }

}  // namespace game
