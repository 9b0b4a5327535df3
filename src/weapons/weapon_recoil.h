#pragma once
// One weapon model slot's recoil in the first-person view: a kick of decaying oscillations and a
// damped two-axis spring that the player's look sway pushes. Declared with the members the
// player's frame uses (the spring and the outputs its model placement reads); the kick joins with
// the weapon framework's concern.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace game {

class WeaponRecoil : public engine::Behaviour {
 public:
  engine::Vector3 rest_position{0, 0, 0};  // local position of `kicked` at start
  engine::Vector3 rest_euler{0, 0, 0};     // its local Euler angles at start
  float stiffness = 400.0f;                // replaced by every AddKick
  float damping = 20.0f;
  engine::Vector2 spring_velocity{0, 0};  // x pitch, y yaw, degrees per second
  engine::Vector2 spring_angles{0, 0};    // degrees
  engine::Ref<engine::Transform> kicked;  // the model transform the player places
  engine::Vector3 kick_offset{0, 0, 0};   // position offset of the model
  engine::Vector3 kick_angles{0, 0, 0};   // rotation offset of the model (degrees)

  // Pushes the spring (each velocity kept within -60..60) and replaces its constants.
  void AddKick(float pitch, float yaw, float new_stiffness, float new_damping);
  // One frame of the spring.
  void Tick(float dt);

  static const engine::FieldTable<WeaponRecoil> fields;
};

}  // namespace game
