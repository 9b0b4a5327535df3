#pragma once
// A ring of objects circling a centre once a second, as many of them shown as the run's stat 164
// gives (the swap marker's zone carries one); with none the whole ring is hidden.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class OrbitingObjects : public engine::Behaviour {
 public:
  static constexpr int kCountKey = 164;

  std::vector<engine::Ref<engine::Transform>> orbiters;
  float radius = 6.0f;
  float angle = 0.0f;  // degrees
  engine::Ref<engine::Transform> centre;
  int active_count = 0;

  void Start() override;
  // Every orbiter, shown or not, keeps its place on the ring; nothing moves while the game is paused.
  void Update() override;

  static const engine::FieldTable<OrbitingObjects> fields;
};

}  // namespace game
