#pragma once
// The view animator and ammunition counter every weapon holds: a three-drum counter (hundreds,
// tens, units) that shows up to 999 and counts up to the magazine while the weapon reloads, a kick
// of the weapon's local pose on each shot, a sway spring the player's look excites, and two
// material signals (the reloading counter body and the ready glow). Every operation but the engine
// messages does nothing while the component is disabled.
#include <array>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"
#include "src/core/weapon_tables.h"

namespace game {

class WeaponBase;

class WeaponAmmoCounter : public engine::Behaviour {
 public:
  static constexpr int kMaxShown = 999;
  // Glow copies made with the first counter of a scene, for the counters of the weapons a run adds
  // (about fifteen in a long run; a copy is a material of well under 1 KiB).
  static constexpr int kKeptGlowCopies = 32;
  static constexpr std::string_view kGlowParameter = "_Glow";

  int count_target = 0;
  int count_current = 0;
  int count_span = 0;
  float step_time = 0;     // seconds per counted unit
  float step_elapsed = 0;  // seconds into the current unit
  int shown_value = 0;
  bool counting = false;
  bool tens_rolling = false;
  bool hundreds_rolling = false;
  engine::Quaternion tens_rotation = engine::Quaternion::identity();
  engine::Quaternion units_rotation = engine::Quaternion::identity();
  engine::Quaternion hundreds_rotation = engine::Quaternion::identity();
  engine::Vector3 tens_from{0, 0, 0};
  engine::Vector3 tens_to{0, 0, 0};
  engine::Vector3 units_from{0, 0, 0};
  engine::Vector3 units_to{0, 0, 0};
  engine::Vector3 hundreds_from{0, 0, 0};
  engine::Vector3 hundreds_to{0, 0, 0};
  engine::Vector3 rest_position{0, 0, 0};
  engine::Quaternion rest_rotation = engine::Quaternion::identity();
  engine::Ref<engine::Transform> weapon_transform;
  engine::Ref<WeaponBase> weapon;
  engine::Vector2 sway_angles{0, 0};  // degrees
  engine::Vector2 sway_velocity{0, 0};
  float sway_stiffness = 0;
  float sway_damping = 0;
  float ease_rate = 1.0f;        // hundreds and tens drums
  float units_ease_rate = 3.0f;  // units drum
  engine::Vector3 digit_zero_euler{0, 0, 0};  // drum angles that show 0
  engine::Vector3 digit_step_euler{0, 0, 0};  // angles subtracted per digit
  engine::Ref<engine::Transform> hundreds_drum;
  engine::Ref<engine::Transform> tens_drum;
  engine::Ref<engine::Transform> units_drum;
  engine::Ref<engine::Renderer> body_renderer;         // its second material shows reloading or normal
  engine::Ref<engine::Renderer> second_body_renderer;  // optional, treated like body_renderer
  std::array<engine::Ref<engine::Transform>, 3> spin_parts{};
  WeaponViewProfile view_profile;
  float kick_scale = 0;
  engine::Ref<engine::Renderer> glow_renderer;  // its third material carries the glow parameter
  bool glow_state = false;
  bool kicking = false;
  float phase_a = 0;
  float kick_timer = 0;
  float phase_b = 0;
  engine::Vector3 position_amplitudes{0, 0, 0};
  engine::Vector3 rotation_amplitudes{0, 0, 0};
  engine::Vector3 position_offset{0, 0, 0};
  engine::Vector3 rotation_offset{0, 0, 0};  // degrees
  // The special fire's charge display: its charge, or what is left of it while it runs.
  float charge_fill = 0;

  // Binds the counter to its weapon and shows the amount at once.
  void Bind(int amount, engine::Ref<WeaponBase> weapon);
  // Shows a value (at most 999); store_only lets the drums ease there instead of jumping.
  void SetCounterValue(int value, bool store_only);
  // True when a reload starts (the count-up, unless the reload waits for its delay), false when it ends.
  void RefreshCounterDigits(bool reloading);
  // During a reload; the count-up runs on its own clock, so this changes nothing.
  void RefreshCounter(float reload_fraction);
  // The ready glow: on when the fire timer is full, off while it runs.
  void SetVisualState(bool on);
  // The kick of one shot; a new one only after the profile's kick duration.
  void StartReload();
  // The player's look movement, fed every frame: the sway velocities (each within -60..60).
  void AccumulateRecoil(float kick_x, float kick_y, float stiffness, float damping);
  void SetChargeDisplay(float fill) {
    if (enabled()) charge_fill = fill;
  }

  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;

  // Moves a positive amplitude down by rate x rate x dt, not below 0 (a negative one up, not above 0).
  static float DecayAmplitude(float rate, float amplitude, float dt);
  static float Wave(float amplitude, float time, float frequency);
  // The hundreds, the tens and the units of a shown value (at most 999).
  static std::array<int, 3> Digits(int value);

  static const engine::FieldTable<WeaponAmmoCounter> fields;

 private:
  engine::Vector3 DigitEuler(int digit) const { return digit_zero_euler - digit_step_euler * static_cast<float>(digit); }
  void ReplaceGlowMaterial();
  engine::Ref<engine::Material> own_glow;  // this counter's copy of the glow, kept again when it goes
  void EaseDigits();
  void CountUp(float dt);
  // A drum's last easing step: from where, toward what and how far, and where it came out. A drum
  // that has settled eases from where it came out, toward the same digit, every fixed step.
  struct EaseStep {
    engine::Quaternion from{}, to{}, out{};
    float t = 0;
    bool known = false;
    bool Repeats(engine::Quaternion now, engine::Quaternion target, float along) const;
  };
  EaseStep hundreds_step, tens_step, units_step;
};

}  // namespace game
