#pragma once
// The objective of mode kinds 10 and 13: the player walks up to each of several points and holds
// interact while the point is in clear view; when every point is used, the stage is complete.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/core/minimap_target.h"

namespace game {

class ActivationPointsObjective : public engine::Behaviour {
 public:
  static constexpr int kMinimapIcon = 5;
  static constexpr int kSightMask = (1 << 8) | (1 << 11);  // the layers that hide a point from the camera
  static constexpr float kPromptSeconds = 0.075f;
  static constexpr std::string_view kActivationTrigger = "Activate";
  static constexpr std::string_view kActivationSound = "PointActivated";

  // Child 0 of a point is its marker (its own child 0 the radius indicator), child 1 carries the
  // animator played on activation.
  std::vector<engine::Ref<engine::Transform>> points;
  std::vector<MinimapTarget> minimap_targets;
  float radius = 3.0f;  // horizontal reach of a point; also the indicators' scale
  engine::Ref<engine::Object> unused_reference;
  int used_count = 0;
  bool active = false;
  bool done = false;

  void Start() override;
  // Once: enables the objective, shows the radius indicators and marks every point on the minimap.
  void Activate();
  void Update() override;

  static const engine::FieldTable<ActivationPointsObjective> fields;
};

}  // namespace game
