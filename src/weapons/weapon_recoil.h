#pragma once
// The procedural kick of one weapon model slot: decaying sine oscillations of position and
// rotation from the character's recoil profile, and a damped two-axis spring the look sway pushes.
// The player holds one per weapon group 0 to 3, ticks it every frame and reads its outputs.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "src/core/recoil_profile.h"

namespace game {

class WeaponRecoil : public engine::Behaviour {
 public:
  engine::Vector3 rest_position{0, 0, 0};  // local pose of `kicked` at Init
  engine::Vector3 rest_euler{0, 0, 0};
  engine::Ref<engine::Transform> own_transform;
  float stiffness = 400.0f;  // replaced by every AddKick
  float damping = 20.0f;
  engine::Vector2 limits{0, 0};  // x upper, y lower; widened by ExpandLimits
  engine::Vector2 spring_velocity{0, 0};  // degrees per second, x pitch, y yaw
  engine::Vector2 spring_angles{0, 0};
  engine::Ref<engine::Transform> kicked;
  RecoilProfile profile;
  float intensity = 0.0f;
  bool settling = false;  // the kick's first stroke still runs
  float phase_a = 0.0f;   // seconds, wraps at 100
  float cooldown_timer = 0.0f;
  float phase_b = 0.0f;   // restarted when the first stroke ends
  engine::Vector3 position_amplitude_now{0, 0, 0};
  engine::Vector3 rotation_amplitude_now{0, 0, 0};
  engine::Vector3 spare_vector{0, 0, 0};
  std::array<float, 4> spare_block{};
  engine::Vector3 kick_offset{0, 0, 0};  // output: the model's position offset
  engine::Vector3 kick_angles{0, 0, 0};  // output: its rotation offset in degrees
  int group_index = 0;

  // Records the rest pose of `kicked` and the group whose crowding scales the kicks.
  void Init(int group);
  // The run character's recoil profile (groups 0 and 1).
  void LoadProfile();
  // A kick, unless the last one is still within the profile's cooldown.
  void Play();
  void Tick(float dt);
  void AddKick(float pitch, float yaw, float new_stiffness, float new_damping);
  // Widens the limits to at least (x, -x); returns the old lower limit.
  float ExpandLimits(float x);
  // One decay step: the value moves towards 0 by rate squared per second, never past it.
  static float Decay(float rate, float value, float dt);

  static const engine::FieldTable<WeaponRecoil> fields;
};

}  // namespace game
