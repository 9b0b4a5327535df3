/*
 * Moves its own object and the camera's field of view through configured steps, one at a time.
 * PlayStep checks a step, takes the current pose as the starting point and resets progress; Update
 * then blends from there to the step's target along three curves and raises its events. A finished
 * step does not start the next one: that takes another PlayStep call, which is also registered as
 * a message.
 */
#include "src/player/camera_move_sequence.h"

#include <string>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game {

const engine::FieldTable<CameraMoveStep> CameraMoveStep::fields{
    {"speed", &CameraMoveStep::speed},
    {"field_of_view", &CameraMoveStep::field_of_view},
    {"move_curve", &CameraMoveStep::move_curve},
    {"rotate_curve", &CameraMoveStep::rotate_curve},
    {"fov_curve", &CameraMoveStep::fov_curve},
    {"target", &CameraMoveStep::target},
    {"on_start", &CameraMoveStep::on_start},
    {"on_half", &CameraMoveStep::on_half},
    {"on_end", &CameraMoveStep::on_end},
};

const engine::FieldTable<CameraMoveSequence> CameraMoveSequence::fields{
    {"play_on_start", &CameraMoveSequence::play_on_start},
    {"start_step", &CameraMoveSequence::start_step},
    {"camera", &CameraMoveSequence::camera},
    {"steps", &CameraMoveSequence::steps},
};
const engine::MessageTable<CameraMoveSequence> CameraMoveSequence::messages{{"PlayStep", &CameraMoveSequence::PlayStep}};
ENGINE_COMPONENT(CameraMoveSequence);

void CameraMoveSequence::Start() {
  if (play_on_start && start_step >= 0 && start_step < static_cast<int>(steps.size())) PlayStep(start_step);
}

void CameraMoveSequence::PlayStep(int index) {
  const std::string where = "camera move sequence on " + game_object()->name() + ": step " + std::to_string(index);
  if (index < 0 || index >= static_cast<int>(steps.size())) {
    engine::Debug::LogError(where + " does not exist");
    return;
  }
  CameraMoveStep& step = steps[static_cast<std::size_t>(index)];
  // Checked before any state changes, so a rejected call leaves a running step undisturbed.
  if (!step.target || !camera || step.move_curve.keys().empty() || step.rotate_curve.keys().empty() ||
      step.fov_curve.keys().empty()) {
    engine::Debug::LogError(where + " needs its target, the camera and all three curves");
    return;
  }
  current_step = index;
  // Taken from the present pose, so a step started in the middle of another continues from where
  // the object is.
  start_position = transform()->position();
  start_rotation = transform()->rotation();
  start_fov = camera->field_of_view();
  progress = 0.0f;
  // Raised last, so a handler that calls PlayStep itself does not have its new state overwritten
  // here.
  step.on_start.Invoke();
}

void CameraMoveSequence::Update() {
  if (progress >= 1.0f || current_step < 0 || current_step >= static_cast<int>(steps.size())) return;
  CameraMoveStep& s = steps[static_cast<std::size_t>(current_step)];
  if (!s.target || !camera) return;
  const float before = progress;
  // Speed is progress per second: 0.5 makes a step last two seconds.
  progress += s.speed * engine::Time::delta_time();
  // The target is read every frame, so a moving one is followed. Curve values outside 0 to 1
  // overshoot, which is why the rotation uses the unclamped blend.
  transform()->set_position(start_position + (s.target->position() - start_position) * s.move_curve.Evaluate(progress));
  transform()->set_rotation(
      engine::Quaternion::LerpUnclamped(start_rotation, s.target->rotation(), s.rotate_curve.Evaluate(progress)));
  camera->set_field_of_view(start_fov + (s.field_of_view - start_fov) * s.fov_curve.Evaluate(progress));
  // A frame that crosses both marks raises the end first.
  if (progress >= 1.0f) s.on_end.Invoke();
  // Comparing with the earlier value raises this once: going from 0.45 to 0.55 does, from 0.55 to
  // 0.65 does not.
  if (progress >= 0.5f && before < 0.5f) s.on_half.Invoke();
}

}  // namespace game
