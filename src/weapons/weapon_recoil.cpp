/*
 * Turns shots into motion offsets for a weapon model in two independent ways. Play sizes a kick
 * from the profile and the group's crowding, and Tick then plays it as sines whose amplitudes
 * shrink to zero. AddKick instead pushes a spring that Tick integrates alongside. Init has to run
 * while the model is at rest, because the recorded depth decides when a kick's second half starts.
 * Results are left in kick_offset, kick_angles and spring_angles; nothing here moves the model.
 */
#include "src/weapons/weapon_recoil.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/run/character_stats.h"
#include "src/scene/player.h"

namespace game {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// A jump of 100 seconds keeps a sine continuous when its frequency is a multiple of 0.01.
float Wrap(float phase) { return phase > 100.0f ? phase - 100.0f : phase; }

}  // namespace

void WeaponRecoil::Init(int group) {
  own_transform = transform();
  if (kicked) {
    rest_position = kicked->local_position();
    rest_euler = kicked->local_euler_angles();
  }
  group_index = group;
}

void WeaponRecoil::LoadProfile() { profile = CharacterStats::GetPassiveTailBlock(GameState::selected_character_id); }

// The clamp at 0 stops a long frame from flipping the sign: rate 2 and dt 0.1 give a step of 0.4,
// so 0.5 falls to 0.1 and then to 0.
float WeaponRecoil::Decay(float rate, float value, float dt) {
  const float step = rate * rate * dt;
  if (value > 0) return std::max(value - step, 0.0f);
  if (value < 0) return std::min(value + step, 0.0f);
  return 0.0f;
}

// Starts only the phase_a axes. The y offset and the pitch wait for Tick to end the first stroke,
// so what the previous kick left on them keeps decaying until then.
void WeaponRecoil::Play() {
  if (cooldown_timer > 0) return;
  int n = 1;
  if (Player* player = GameState::player.get()) {
    if (group_index >= 0 && group_index < Player::kGroupCount) {
      n = player->group_count[static_cast<size_t>(group_index)];
    }
  }
  // The firing weapon belongs to the group, so a group is never empty when it kicks.
  n = std::max(n, 1);
  // Three weapons give 0.9 with linear falloff, which bottoms out at 0.5 from eleven on; otherwise
  // three give a third.
  intensity = profile.linear_falloff ? std::max(1.0f - static_cast<float>(n - 1) * 0.05f, 0.5f)
                                     : 1.0f / static_cast<float>(n);
  intensity *= GameState::options.weapon_motion_scale;
  settling = true;
  phase_a = 0.0f;
  cooldown_timer = profile.cooldown;
  kick_offset = engine::Vector3::zero();
  kick_angles = engine::Vector3::zero();
  position_amplitude_now.x = profile.position_amplitude.x * intensity;
  position_amplitude_now.z = profile.position_amplitude.z * intensity;
  rotation_amplitude_now.y = profile.rotation_amplitude.y * intensity;
  // The random sign tilts the model either way, which is why Decay handles negative values.
  rotation_amplitude_now.z =
      engine::Random::Range(-profile.rotation_amplitude.z, profile.rotation_amplitude.z) * intensity;
  // The shake is the profile's own, unscaled by the group's crowding.
  if (profile.shake.duration > 0) {
    if (Player* player = GameState::player.get()) player->TriggerCameraShake(profile.shake, false);
  }
}

void WeaponRecoil::Tick(float dt) {
  phase_a = Wrap(phase_a + dt);
  phase_b = Wrap(phase_b + dt);
  if (cooldown_timer > 0) cooldown_timer -= dt;
  // Last tick's depth, read before it is overwritten, so the stroke ends one tick after the
  // crossing.
  const float previous = kick_offset.z;
  const engine::Vector3& pd = profile.position_decay;
  const engine::Vector3& pf = profile.position_frequency;
  position_amplitude_now.x = Decay(pd.x, position_amplitude_now.x, dt);
  kick_offset.x = std::sin(kTwoPi * pf.x * phase_a) * position_amplitude_now.x;
  position_amplitude_now.y = Decay(pd.y, position_amplitude_now.y, dt);
  kick_offset.y = std::sin(kTwoPi * pf.y * phase_b) * position_amplitude_now.y;
  position_amplitude_now.z = Decay(pd.z, position_amplitude_now.z, dt);
  kick_offset.z = std::sin(kTwoPi * pf.z * phase_a) * position_amplitude_now.z;
  // The first stroke ends once the kick passes back behind the model's rest depth. The
  // component sits on the mount, whose own depth is the mount's place in the rig, so the
  // model's recorded rest is the reference.
  if (settling && previous < rest_position.z) {
    // Restarting phase_b with fresh amplitudes makes y and pitch swing up from zero. The y offset
    // was already computed above, so it follows on the next tick.
    phase_b = 0.0f;
    settling = false;
    position_amplitude_now.y = intensity * profile.position_amplitude.y;
    rotation_amplitude_now.x = intensity * profile.rotation_amplitude.x;
  }
  const engine::Vector3& rd = profile.rotation_decay;
  const engine::Vector3& rf = profile.rotation_frequency;
  rotation_amplitude_now.x = Decay(rd.x, rotation_amplitude_now.x, dt);
  kick_angles.x = std::sin(kTwoPi * rf.x * phase_b) * rotation_amplitude_now.x;
  rotation_amplitude_now.y = Decay(rd.y, rotation_amplitude_now.y, dt);
  kick_angles.y = std::sin(kTwoPi * rf.y * phase_a) * rotation_amplitude_now.y;
  rotation_amplitude_now.z = Decay(rd.z, rotation_amplitude_now.z, dt);
  kick_angles.z = std::sin(kTwoPi * rf.z * phase_a) * rotation_amplitude_now.z;
  // Velocity is updated before the angle. From rest at velocity 60 with stiffness 400, damping 20
  // and dt 0.01, velocity drops to 48 and the angle reaches 0.42.
  auto spring = [&](float& angle, float& velocity) {
    const float a = -stiffness * angle - damping * velocity;
    const float dv = a * dt;
    velocity += dv;
    angle += dv * dt * 0.5f + velocity * dt;
  };
  spring(spring_angles.x, spring_velocity.x);
  spring(spring_angles.y, spring_velocity.y);
}

// Adds to velocity, so the angles change only at the next Tick. The clamp keeps repeated pushes
// bounded: 50 plus 20 gives 60.
void WeaponRecoil::AddKick(float pitch, float yaw, float new_stiffness, float new_damping) {
  spring_velocity.x = std::clamp(spring_velocity.x + pitch, -60.0f, 60.0f);
  spring_velocity.y = std::clamp(spring_velocity.y + yaw, -60.0f, 60.0f);
  stiffness = new_stiffness;
  damping = new_damping;
}

// Limits never shrink: from (2, -2), 5 gives (5, -5) and returns -2, and a later 3 changes
// nothing.
float WeaponRecoil::ExpandLimits(float x) {
  const float old_lower = limits.y;
  limits.x = std::max(limits.x, x);
  limits.y = std::min(limits.y, -x);
  return old_lower;
}

ENGINE_COMPONENT(WeaponRecoil);

const engine::FieldTable<WeaponRecoil> WeaponRecoil::fields{{"stiffness", &WeaponRecoil::stiffness},
                                                            {"damping", &WeaponRecoil::damping},
                                                            {"kicked", &WeaponRecoil::kicked},
                                                            {"profile", &WeaponRecoil::profile},
                                                            {"hand", &WeaponRecoil::hand}};

}  // namespace game
