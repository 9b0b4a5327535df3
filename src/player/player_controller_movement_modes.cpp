// The moves the world makes the player do: jump pads and bosses set his velocity, hazards push
// him, scripted sequences move him or turn his view, and four modes carry him along a curve,
// through a control point, on a grappling hook or in a launch. These operations only start and
// stop the moves and store their parameters; the frame update carries them out.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "src/player/player_controller.h"

namespace game {

using engine::Vector3;

namespace {

Vector3 BodyPosition(const PlayerController& p) { return p.body ? p.body->position() : Vector3::zero(); }

}  // namespace

void PlayerController::SetVelocity(Vector3 velocity) {
  velocity_override = velocity;
  velocity_override_pending = true;
}

void PlayerController::SetExternalPush(Vector3 acceleration, float seconds) {
  push_velocity = acceleration;
  push_timer = seconds;
}

void PlayerController::StartLookAt(Vector3 point, float turn_speed, float seconds, bool use_camera_height) {
  if (use_camera_height && camera_transform) point.y = camera_transform->position().y;
  look_at_point = point;
  look_at_rate = turn_speed;
  look_at_timer = seconds;
  look_at_active = true;
}

void PlayerController::StartForcedMove(Vector3 target, float rate) {
  forced_move_start = BodyPosition(*this);
  forced_move_target = target;
  forced_move_rate = rate;
  forced_move_t = 0.0f;
  forced_move_active = true;
}

void PlayerController::StartCurveMove(Vector3 target, float total, float leg_1_end, float leg_2_end, float start_handle,
                                      float end_handle) {
  const Vector3 start = BodyPosition(*this);
  const Vector3 d = (target - start).normalized();
  curve_points = {start, start + d * start_handle, target - d * end_handle, target};
  curve_time_end = total;
  curve_split_1 = leg_1_end;
  curve_split_2 = leg_2_end;
  curve_time = 0.0f;
  move_state = 0;
  movement_mode = 1;
}

void PlayerController::StartLinearMove(Vector3 end, Vector3 control, float rate) {
  arc_points = {BodyPosition(*this), control, end};
  arc_t = 0.0f;
  arc_rate = rate;
  move_state = 0;
  movement_mode = 2;
}

void PlayerController::StartAttachMove(Vector3 target, float pull_speed, engine::Ref<engine::Transform> hook) {
  grapple_point = target;
  grapple_direction = (target - BodyPosition(*this)).normalized();
  grapple_speed = pull_speed;
  grapple_pull_t = 0.0f;
  grapple_throw_t = 0.0f;
  grapple_attached = false;
  grapple_hook = hook;
  if (hook) {
    hook->set_rotation(engine::Quaternion::LookRotation(grapple_direction));
    hook->game_object()->SetActive(true);
    // The rope is taken from the hook once.
    if (!grapple_line) grapple_line = hook->GetComponent<engine::LineRenderer>();
  }
  if (engine::LineRenderer* line = grapple_line.get()) {
    // The rope joins two points: the player and the target.
    if (line->position_count() < 2) line->set_position_count(2);
    line->set_enabled(true);
  }
  grapple_throw_fall = velocity_y;
  movement_mode = 3;
}

void PlayerController::StartLaunchMove(Vector3 target, float speed, engine::Ref<engine::Object> source) {
  if (movement_mode != 0) return;
  launch_target = target;
  launch_direction = (target - BodyPosition(*this)).normalized();
  launch_speed = speed;
  launch_stopper = source;
  movement_mode = 4;
}

bool PlayerController::IntersectRayBox(Vector3 origin, Vector3 direction, const engine::Bounds& box, Vector3& point,
                                       float& distance, Vector3& normal) {
  const Vector3 lo = box.min(), hi = box.max();
  const std::array<float, 3> o{origin.x, origin.y, origin.z}, d{direction.x, direction.y, direction.z};
  const std::array<float, 3> mn{lo.x, lo.y, lo.z}, mx{hi.x, hi.y, hi.z};
  float t_min = 0.0f;
  float t_max = FLT_MAX;
  normal = Vector3::zero();
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[static_cast<size_t>(i)]) < 0.000001f) {
      if (o[static_cast<size_t>(i)] < mn[static_cast<size_t>(i)] || o[static_cast<size_t>(i)] > mx[static_cast<size_t>(i)]) {
        return false;
      }
      continue;
    }
    const float t1 = (mn[static_cast<size_t>(i)] - o[static_cast<size_t>(i)]) / d[static_cast<size_t>(i)];
    const float t2 = (mx[static_cast<size_t>(i)] - o[static_cast<size_t>(i)]) / d[static_cast<size_t>(i)];
    const float entry = std::min(t1, t2);
    if (entry > t_min) {
      // The face entered last is the one hit; the top and bottom faces report no normal.
      normal = Vector3::zero();
      if (i == 0) normal.x = 1.0f;
      if (i == 2) normal.z = 1.0f;
    }
    t_min = std::max(t_min, entry);
    t_max = std::min(t_max, std::max(t1, t2));
    if (t_min > t_max) return false;
  }
  distance = t_min;
  point = origin + direction * t_min;
  return true;
}

}  // namespace game
