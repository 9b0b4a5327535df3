#pragma once
// Enables a set of components once the player has stayed inside any of its boxes for a given time
// without a break; leaving every box restarts the count.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class DwellActivator : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> boxes;
  std::vector<engine::Ref<engine::Behaviour>> targets;  // enabled when the time is reached
  float dwell_time = 300.0f;
  float dwell_elapsed = 0;
  bool done = false;

  void Update() override;

  static const engine::FieldTable<DwellActivator> fields;
};

}  // namespace game
