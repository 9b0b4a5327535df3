#pragma once
// Keeps its object at the offset from a followed transform that it had when it started.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game {

class FollowPosition : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> followed;
  engine::Vector3 offset{0, 0, 0};  // taken at start: the object's own world position

  void Start() override { offset = transform()->position(); }
  void Update() override {
    if (followed) transform()->set_position(followed->position() + offset);
  }

  static const engine::FieldTable<FollowPosition> fields;
};

}  // namespace game
