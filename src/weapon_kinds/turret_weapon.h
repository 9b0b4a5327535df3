#pragma once
// The weapon of a turret that the player deploys with the special ability: it stands in the world
// for a limited time and is run by the timed entry list, never by the player's weapon groups.
// It carries what the deployment hands the list: the part that pitches (rays start there), the part
// that yaws, the base lifetime and the target-search radius.
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "src/weapons/weapon_base.h"

namespace game {

class TurretWeapon : public WeaponBase {
 public:
  engine::Ref<engine::Transform> focus_point;
  engine::Ref<engine::Transform> turret_head;
  engine::Vector2 range_pair{0, 0};  // x: base lifetime in seconds, y: target-search radius

  DeploymentValues GetDeploymentValues() const override;

  static const engine::FieldTable<TurretWeapon> fields;
};

}  // namespace game
