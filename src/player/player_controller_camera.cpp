// The first-person camera: the equip-in pose at run start, the stack of camera effects (field of
// view and offset), look from mouse or gamepad with the pitch limits, the weapon sway the look
// gives, turning towards a point on request, and the placement of camera and weapon models with
// bob, shake and recoil.
#include <array>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "src/player/camera_shake.h"
#include "src/player/player_controller.h"
#include "src/player/player_frame_helpers.h"
#include "src/player/player_options.h"
#include "src/player/preset_blender.h"
#include "src/scene/player_input_state.h"
#include "src/weapons/weapon_ammo_counter.h"
#include "src/weapons/weapon_base.h"
#include "src/weapons/weapon_model.h"
#include "src/weapons/weapon_recoil.h"

namespace game {

namespace {

// One kick of the sway table: targets 0-3 are the recoil springs, 4 and 5 the swing accumulators.
struct SwayKick {
  int target;
  float pitch_per_y;  // pitch kick = this x look y
  float yaw_per_x;    // yaw kick = this x look x
  float stiffness;
  float damping;
};

// This table and kSwayLeft exchange their spring values within the target pairs 0 and 1, 2 and 3,
// 4 and 5: stiffness 250 with damping 15 sits on target 0 here and on target 1 there. A change to
// a spring here needs its counterpart there to keep that exchange.
constexpr std::array<SwayKick, 6> kSwayRight{{{0, 0, -5, 250, 15},
                                              {1, 0, -5, 400, 20},
                                              {2, 0, -15, 400, 10},
                                              {3, 0, -15, 400, 20},
                                              {4, 1.5f, -20, 75, 17.5f},
                                              {5, 1.5f, -20, 100, 30}}};
constexpr std::array<SwayKick, 6> kSwayLeft{{{0, 0, -5, 400, 20},
                                             {1, 0, -5, 250, 15},
                                             {2, 0, -15, 400, 20},
                                             {3, 0, -15, 400, 10},
                                             {4, 0, -20, 100, 30},
                                             {5, 0, -20, 75, 17.5f}}};
// Holds no yaw, so it can be applied after a side table in the same frame without adding to the
// sideways kick.
constexpr std::array<SwayKick, 6> kSwayVertical{{{0, 7.5f, 0, 300, 20},
                                                 {1, 7.5f, 0, 300, 20},
                                                 {2, 22.5f, 0, 400, 15},
                                                 {3, 22.5f, 0, 400, 15},
                                                 {4, 30, 0, 100, 20},
                                                 {5, 30, 0, 100, 20}}};

// The ammo counters' sway by slot: (factor, stiffness, damping); other slots use slot 0's.
struct CounterSway {
  float factor;
  float stiffness;
  float damping;
};
constexpr std::array<CounterSway, 5> kCounterSway{{{1, 400, 40}, {2, 400, 30}, {3, 600, 20}, {4, 1200, 7.5f}, {5, 800, 10}}};

// Corrects by one turn at most: -10 becomes 350 and 370 becomes 10. The angle passed in must lie
// within one turn of the range.
float Wrap360(float angle) {
  if (angle < 0.0f) return angle + 360.0f;
  if (angle >= 360.0f) return angle - 360.0f;
  return angle;
}

}  // namespace

// Effects are summed into shared targets and not stored one by one, so they may overlap and end in
// any order. Two pushes of -10 and -20 on a target of 60 give 30. The speed and the flag are not
// summed; the latest call sets them.
void PlayerController::PushCameraEffect(float fov_delta, engine::Vector3 offset, float speed, bool flag) {
  target_fov += fov_delta;
  cam_offset_target = cam_offset_target + offset;
  cam_fx_count += 1;
  cam_offset_speed = speed;
  cam_fx_flag = flag;
}

// Must be given the same fov_delta and offset as the matching push, or the difference stays in the
// targets. The flag is left alone here; CameraEffectEasing clears it once the view has settled.
void PlayerController::PopCameraEffect(float fov_delta, engine::Vector3 offset, float speed) {
  target_fov -= fov_delta;
  cam_offset_target = cam_offset_target - offset;
  cam_fx_count -= 1;
  cam_offset_speed = speed;
}

void PlayerController::TriggerCameraShake(const ShakeProfile& profile, bool restart) {
  CameraShake* shake = camera_shake.get();
  if (shake == nullptr) return;
  // A profile without a duration stands for the default shake, which restarts whatever the caller
  // passed as restart.
  if (profile.duration <= 0.0f) shake->Play(default_shake, true);
  else shake->Play(profile, restart);
}

void PlayerController::ApplyQualityOption() {
  PresetBlender* bob = camera_bob.get();
  if (bob == nullptr) return;
  // Acts on the camera's bob only; weapon_bob is not touched.
  if (PlayerOptions::ReduceViewBob()) bob->Suppress();
  else bob->Resume();
}

void PlayerController::EquipInStep() {
  if (cinematic || equip_in_progress >= 1.0f) return;
  // Runs from 0 to 1 in about 0.57 seconds (1 / 1.75). The last step may land above 1, which is
  // why the position below is given a clamped value.
  equip_in_progress += 1.75f * engine::Time::delta_time();
  if (engine::Camera* c = camera.get()) c->set_field_of_view(engine::Mathf::Lerp(60.0f, base_fov, equip_in_progress));
  const size_t slots = model_start_positions.size();
  for (size_t i = 0; i < slots; ++i) {
    // The lists may differ in length; the loop ends at the first index that one of them lacks.
    if (i >= model_mounts.size() || i >= model_end_positions.size() || i >= model_start_rotations.size() ||
        i >= model_end_rotations.size())
      break;
    engine::GameObject* mount = model_mounts[i].get();
    if (mount == nullptr) continue;
    engine::Transform& t = *mount->transform();
    t.set_local_position(engine::Vector3::Lerp(model_start_positions[i], model_end_positions[i],
                                               engine::Mathf::Clamp01(equip_in_progress)));
    t.set_local_rotation(engine::Quaternion::Lerp(model_start_rotations[i], model_end_rotations[i], equip_in_progress));
  }
}

void PlayerController::CameraEffectEasing() {
  engine::Camera* c = camera.get();
  if (c == nullptr) return;
  // Waits for the equip-in, because EquipInStep writes the field of view until its progress
  // reaches 1.
  if (c->field_of_view() != target_fov && equip_in_progress >= 1.0f) {
    const float dt = engine::Time::delta_time();
    // MoveTowards ends exactly on its target, so the comparisons with == can become true. At 200
    // degrees a second, a change of 20 takes 0.1 seconds.
    c->set_field_of_view(engine::Mathf::MoveTowards(c->field_of_view(), target_fov, 200.0f * dt));
    cam_offset = engine::Vector3::MoveTowards(cam_offset, cam_offset_target, cam_offset_speed * dt);
  }
  // Tested also when there was nothing to ease: an effect that came and went during the equip-in
  // leaves the view settled, and its flag would otherwise hold the level-ups back until another one.
  if (c->field_of_view() == target_fov && cam_fx_count < 1) cam_fx_flag = false;
}

// Turns the input into look_angles only; CameraPlacement puts them on the camera.
void PlayerController::Look() {
  const engine::Vector2 look = input ? input->look : engine::Vector2{0, 0};
  const float x = look.x;
  const float y = PlayerOptions::InvertLookY() ? -look.y : look.y;
  const float dt = engine::Time::delta_time();
  float& pitch = look_angles.x;
  float& yaw = look_angles.y;
  if (IsGamepad()) {
    // Holding the stick at 0.85 or more sideways raises the boost from 1 to 2 in 0.1 seconds, and
    // letting go brings it back in 0.05. Only yaw uses it.
    pad_look_boost = std::fabs(x) >= 0.85f ? engine::Mathf::MoveTowards(pad_look_boost, 2.0f, 10.0f * dt)
                                           : engine::Mathf::MoveTowards(pad_look_boost, 1.0f, 20.0f * dt);
    // The floor keeps the view turning when the sensitivity option is 0.
    const float s = std::fmax(0.04f, PlayerOptions::LookSensitivity());
    yaw += s * x * pad_look_scale * pad_look_boost * dt;
    pitch -= s * y * pad_look_scale * dt;
  } else {
    // Mouse deltas are per frame already, so they are not scaled by time.
    const float s = std::fmax(0.005f, PlayerOptions::LookSensitivity());
    yaw += s * x * mouse_look_scale;
    pitch -= s * y * mouse_look_scale;
  }
  WeaponSway(look);
  // The limits are tested on an angle in [0, 360): a large step past 0 or 360 would otherwise slip
  // past them and turn the view over.
  pitch = Wrap360(pitch);
  // pitch_min is the upper limit of the half below 180, and pitch_max is added to 360 to give the
  // lower limit of the other half. With 80 and -80 the pitch stays within 0 to 80 or 280 to 360,
  // so 100 becomes 80 and 270 becomes 280.
  pitch = pitch < 180.0f ? std::fmin(pitch, pitch_min) : std::fmax(pitch, 360.0f + pitch_max);
  pitch = Wrap360(pitch);
  yaw = Wrap360(yaw);
}

// Takes the raw look input, so the InvertLookY option does not turn the sway round. Sideways and
// vertical kicks are applied separately and may both happen in one call.
void PlayerController::WeaponSway(engine::Vector2 look_input) {
  const float x = look_input.x;
  const float y = look_input.y;  // not inverted
  auto apply = [this, x, y](const std::array<SwayKick, 6>& table) {
    for (const SwayKick& k : table) {
      const float pitch = k.pitch_per_y * y;
      const float yaw = k.yaw_per_x * x;
      if (k.target < 4) {
        if (static_cast<size_t>(k.target) < recoils.size())
          if (WeaponRecoil* r = recoils[static_cast<size_t>(k.target)].get()) r->AddKick(pitch, yaw, k.stiffness, k.damping);
      } else if (WeaponModel* m = swing_targets[static_cast<size_t>(k.target - 4)].get()) {
        m->AccumulateSwing(pitch, yaw, k.stiffness, k.damping);
      }
    }
  };
  if (x > 0.00001f) apply(kSwayRight);
  else if (x < -0.00001f) apply(kSwayLeft);
  if (y != 0.0f) apply(kSwayVertical);
  for (size_t g = 0; g <= 1; ++g) {
    const auto& row = weapons[g];
    for (size_t s = 0; s < row.size(); ++s) {
      WeaponBase* w = row[s].get();
      if (w == nullptr || !w->counter) continue;
      const CounterSway& c = s < kCounterSway.size() ? kCounterSway[s] : kCounterSway[0];
      // In slot 1, with factor 2, a look of (3, 2) gives a pitch of 6 and a yaw of -6.
      w->counter->AccumulateRecoil(1.5f * c.factor * y, -c.factor * x, c.stiffness, c.damping);
    }
  }
}

void PlayerController::LookAtStep() {
  if (!look_at_active) return;
  const float dt = engine::Time::delta_time();
  if (engine::Transform* cam = camera_transform.get()) {
    const engine::Quaternion target = engine::Quaternion::LookRotation(look_at_point - cam->position());
    cam->set_local_rotation(engine::Quaternion::Slerp(cam->local_rotation(), target, look_at_rate * dt));
    // Copied back because CameraPlacement rebuilds the rotation from look_angles and would
    // otherwise undo the turn. Look then carries on from the reached direction, and roll is
    // dropped.
    look_angles = cam->local_euler_angles();
    look_angles.z = 0.0f;
  }
  // The request ends by time, whether or not the view has reached the point.
  look_at_timer -= dt;
  if (look_at_timer <= 0.0f) look_at_active = false;
}

void PlayerController::CameraPlacement() {
  const float dt = engine::Time::delta_time();
  const bool gamepad = IsGamepad();
  // Slows and weakens the bob with the stick: half a push gives 0.5, and anything under 0.35
  // counts as 0.35. Without a gamepad the factor is 1.
  const float f = gamepad ? std::fmax(0.35f, input->move.magnitude()) : 1.0f;
  PresetBlender* cam_bob = camera_bob.get();
  PresetBlender* arm_bob = weapon_bob.get();
  if (cam_bob != nullptr) cam_bob->Evaluate(f * dt, move_state, f);
  if (arm_bob != nullptr) {
    // Off the ground the weapon bob runs in state 0 at full weight and ignores the stick.
    if (grounded) arm_bob->Evaluate(f * dt, move_state, f);
    else arm_bob->Evaluate(dt, 0, 1.0f);
  }
  const CameraShake* shake = camera_shake.get();
  const engine::Vector3 shake_position = shake != nullptr ? shake->position_offset : engine::Vector3::zero();
  const engine::Vector3 shake_rotation = shake != nullptr ? shake->rotation_offset : engine::Vector3::zero();
  const engine::Vector3 bob_position = cam_bob != nullptr ? cam_bob->position_offset : engine::Vector3::zero();
  const engine::Vector3 bob_rotation = cam_bob != nullptr ? cam_bob->rotation_offset : engine::Vector3::zero();
  if (engine::Transform* cam = camera_transform.get()) {
    // Bob and shake are offsets in view space, so they are turned by the camera's rotation. This
    // uses the rotation held before the next line replaces it.
    cam->set_local_position(camera_base_position + cam->local_rotation() * (bob_position + shake_position));
    cam->set_local_rotation(engine::Quaternion::Euler(look_angles + camera_base_euler + bob_rotation + shake_rotation));
  }
  const engine::Vector3 arm_position = arm_bob != nullptr ? arm_bob->position_offset : engine::Vector3::zero();
  const engine::Vector3 arm_rotation = arm_bob != nullptr ? arm_bob->rotation_offset : engine::Vector3::zero();
  for (const engine::Ref<WeaponRecoil>& ref : recoils) {
    WeaponRecoil* r = ref.get();
    if (r == nullptr || !r->kicked) continue;
    // The pose is rebuilt from the rest pose each time, so bob, kick and effect offset do not pile
    // up from frame to frame.
    r->kicked->set_local_position(arm_position + r->rest_position + r->kick_offset + cam_offset);
    r->kicked->set_local_rotation(engine::Quaternion::Euler(
        arm_rotation + r->rest_euler + engine::Vector3{r->spring_angles.x, r->spring_angles.y, 0.0f} + r->kick_angles));
  }
}

}  // namespace game
