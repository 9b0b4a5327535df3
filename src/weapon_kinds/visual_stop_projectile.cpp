/*
 * Forwards StopVisual to WeaponProjectile and adds no fields, so only the registered component
 * type is new.
 */
#include "src/weapon_kinds/visual_stop_projectile.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<VisualStopProjectile> VisualStopProjectile::fields{WeaponProjectile::fields, {}};
ENGINE_COMPONENT(VisualStopProjectile);

void VisualStopProjectile::StopVisual() { WeaponProjectile::StopVisual(); }

}  // namespace game
