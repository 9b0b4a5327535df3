#pragma once
// Keeps the minimap camera above its target at a fixed offset, turned with the target's yaw.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game {

class MinimapCameraFollow : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;  // unset: the run's player, turning with his view
  engine::Vector3 offset{0, 0, 0};
  engine::Vector3 angles{0, 0, 0};  // Euler angles in degrees; the target's yaw is added to y

  void Update() override;

  static const engine::FieldTable<MinimapCameraFollow> fields;
};

}  // namespace game
