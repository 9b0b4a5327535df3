#pragma once
// Shows listed objects when the player comes near and hides them once he is well away; the gap
// between the two radii keeps them from flickering at the border.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class ProximityToggle : public engine::Behaviour {
 public:
  float show_radius = 120.0f;
  float hide_radius = 140.0f;
  std::vector<engine::Ref<engine::Transform>> targets;  // nulls are skipped
  float show_radius_sq = 0.0f;
  float hide_radius_sq = 0.0f;

  void Start() override;
  void Update() override;

  static const engine::FieldTable<ProximityToggle> fields;
};

}  // namespace game
