#pragma once
// Hands destinations to the navigation agent on its object, in modes 2 and 3 only.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace game {

class NavWalker : public engine::Behaviour {
 public:
  int mode = 0;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Vector3 ahead_point{0, 0, 0};  // 20 units ahead of the agent at start

  void Start() override;
  void SetTarget(engine::Vector3 position);

  static const engine::FieldTable<NavWalker> fields;
};

}  // namespace game
