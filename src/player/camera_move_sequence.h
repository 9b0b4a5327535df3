#pragma once
// Scripted camera moves (menu transitions, cut-aways): each step moves this object's transform
// from where it stands to a target pose and a camera's field of view to the step's value, each
// along its own curve of the step's progress, and raises events at its start, half way and end.
// Scene events start the steps, often one step's end starting the next.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"

namespace game {

struct CameraMoveStep {
  float speed = 1.0f;  // progress per second
  float field_of_view = 60.0f;
  engine::AnimationCurve move_curve;    // progress to the weight of the position
  engine::AnimationCurve rotate_curve;  // progress to the weight of the rotation
  engine::AnimationCurve fov_curve;     // progress to the weight of the field of view
  engine::Ref<engine::Transform> target;
  engine::Event<> on_start;
  engine::Event<> on_half;
  engine::Event<> on_end;

  static const engine::FieldTable<CameraMoveStep> fields;
};

class CameraMoveSequence : public engine::Behaviour {
 public:
  engine::Vector3 start_position;
  engine::Quaternion start_rotation;
  float start_fov = 0.0f;
  int current_step = 0;
  float progress = 1.0f;  // 1 or more: idle
  bool play_on_start = false;
  int start_step = 0;
  engine::Ref<engine::Camera> camera;
  std::vector<CameraMoveStep> steps;

  void Start() override;
  void Update() override;
  // Plays a step from the pose of the moment, so that a step started during another goes on
  // smoothly. A step that lacks its target, camera or a curve is refused with an error.
  void PlayStep(int index);

  static const engine::FieldTable<CameraMoveSequence> fields;
  static const engine::MessageTable<CameraMoveSequence> messages;
};

}  // namespace game
