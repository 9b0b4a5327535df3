#include "src/weapon_kinds/turret_weapon.h"

#include "engine/core/component_registry.h"

namespace game {

WeaponBase::DeploymentValues TurretWeapon::GetDeploymentValues() const {
  return {focus_point, turret_head, range_pair.x, static_cast<int>(range_pair.y)};
}

const engine::FieldTable<TurretWeapon> TurretWeapon::fields{WeaponBase::fields,
                                                            {{"focus_point", &TurretWeapon::focus_point},
                                                             {"turret_head", &TurretWeapon::turret_head},
                                                             {"range_pair", &TurretWeapon::range_pair}}};
ENGINE_COMPONENT(TurretWeapon);

}  // namespace game
