#pragma once
// Turns a transform at constant rates about its three axes (pickups and props).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"

namespace game {

class Spinner : public engine::Behaviour {
 public:
  engine::Vector2 rate_xy;  // degrees per second about x and y
  float rate_z = 0.0f;      // degrees per second about z
  float angle_z = 0.0f;
  engine::Ref<engine::Transform> target;  // this object's transform when unset
  engine::Vector2 angles_xy;

  void Awake() override;
  void Update() override;

  static const engine::FieldTable<Spinner> fields;
};

}  // namespace game
