#pragma once
// The first-person view bob: each movement state (0 standing, 1 moving, 2 sprinting) has a preset
// of amplitudes and rates; the current values glide towards the preset of the state, three phases
// advance at the current rates, and their waves give a camera position and rotation offset.
// Suppressed (the reduce-view-bob option), the offsets glide to zero while the phases go on.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/math/vector3.h"

namespace game {

struct BobPreset {
  float amplitude_x = 1.0f;  // horizontal position amplitude
  float rate_x = 1.0f;       // cycles per step unit of the horizontal phase
  float amplitude_y = 1.0f;  // vertical position amplitude
  float rate_y = 1.0f;
  float rate_z = 1.0f;  // of the rotation phase
  engine::Vector3 rotation_amplitude{0, 0, 0};  // degrees per rotation axis
  static const engine::FieldTable<BobPreset> fields;
};

class PresetBlender : public engine::Behaviour {
 public:
  static constexpr float kTwoPi = 6.2831855f;

  engine::Vector3 phase{0, 0, 0};  // horizontal, vertical, rotation
  engine::Vector3 angle{0, 0, 0};  // last 2 pi x phase
  engine::Vector3 wave{0, 0, 0};   // last sin(angle x), cos(2 angle y), sin(angle z)
  float amplitude_x = 0.0f;
  float amplitude_y = 0.0f;
  engine::Vector3 rotation_amplitude{0, 0, 0};
  engine::Vector3 rate{0, 0, 0};
  engine::Vector3 position_offset{0, 0, 0};  // output; z stays 0
  engine::Vector3 rotation_offset{0, 0, 0};  // output (degrees)
  bool suppressed = false;
  float blend_speed = 5.0f;  // glide speed towards the preset and towards zero
  std::array<BobPreset, 3> presets{};  // standing, moving, sprinting

  // Advances by `step` in movement state `state`; `factor` scales the moving and sprinting offsets.
  // The result is the vertical wave (no caller needs it).
  float Evaluate(float step, int state, float factor);
  void Resume() { suppressed = false; }
  void Suppress() { suppressed = true; }

  static const engine::FieldTable<PresetBlender> fields;
};

// A one-shot bob with the same waves, driven by a timer: it starts at full amplitude and dies away.
// Only scene events start it.
class ImpactBob : public engine::Behaviour {
 public:
  float timer = 0.0f;
  bool running = false;
  bool running_shown = false;  // copy of running after each step
  engine::Vector3 phase{0, 0, 0};
  engine::Vector3 angle{0, 0, 0};
  engine::Vector3 wave{0, 0, 0};
  float amplitude_x = 0.0f;
  float amplitude_y = 0.0f;
  float parameter_a = 0.0f;  // stored by SetParameters; not read by the bob
  float parameter_b = 0.0f;
  float parameter_c = 0.0f;
  engine::Vector3 position_offset{0, 0, 0};
  engine::Vector3 rotation_offset{0, 0, 0};
  engine::Vector3 rotation_amplitude{0, 0, 0};
  float duration = 0.0f;
  float relax_speed = 15.0f;
  bool random_sign_x = false;
  float start_amplitude_x = 1.0f;
  float rate_x = 1.0f;
  bool random_sign_y = false;
  float start_amplitude_y = 1.0f;
  float rate_y = 1.0f;
  bool random_sign_rotation = false;
  float rate_z = 1.0f;
  engine::Vector3 start_rotation_amplitude{0, 0, 0};

  void Play();
  void Step(float dt);
  void SetParameters(float a, float b, float c);

  static const engine::FieldTable<ImpactBob> fields;
  static const engine::MessageTable<ImpactBob> messages;
};

}  // namespace game
