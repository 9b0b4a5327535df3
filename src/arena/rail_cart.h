#pragma once
// The rail levels' cart: it moves forward along its heading at the game manager's cart speed, and
// turns over four seconds towards a branch point when a junction asks it to. The boss gate stops it
// by setting the speed to 0.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game {

class RailCart : public engine::Behaviour {
 public:
  static constexpr std::string_view kCartTag = "Cart";
  static constexpr float kTurnRate = 0.25f;  // of a turn per second: a turn takes 4 s

  float turn_angle = 0.0f;  // yaw change of the next turn, degrees (written by the junction)
  engine::Ref<engine::Transform> own_transform;
  engine::Ref<engine::Transform> branch_point;  // where the next turn ends (written by the junction)
  float yaw = 0.0f;  // current heading, degrees
  bool turning = false;
  engine::Vector3 turn_start{0, 0, 0};
  engine::Vector3 turn_end{0, 0, 0};
  float start_yaw = 0.0f;
  float turn_progress = 0.0f;  // 0 to 1
  bool turn_requested = false;  // set by a junction, taken by the next update

  void Awake() override { own_transform = transform(); }
  void Update() override;

  static const engine::FieldTable<RailCart> fields;
};

}  // namespace game
