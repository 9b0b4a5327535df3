/*
 * Taps and holds of the fire input take separate paths through Fire. A tap shoots and marks the
 * stream as looping, while LaunchVisual turns the particles and starts the loop sound; a hold
 * fires variant bursts spaced by burst_timer and ends a stream left looping. Tick runs that timer
 * down, so bursts come again only while the weapon is ticked.
 */
#include "src/weapon_kinds/stream_weapon.h"

#include "engine/core/component_registry.h"
#include "src/weapon_kinds/beam_sounds.h"
#include "src/weapon_kinds/fire_input.h"

namespace game {

const engine::FieldTable<StreamWeapon> StreamWeapon::fields{WeaponBase::fields,
                                                            {{"stream_particles", &StreamWeapon::stream_particles},
                                                             {"cast_widening", &StreamWeapon::cast_widening},
                                                             {"loop_sound", &StreamWeapon::loop_sound},
                                                             {"end_sound", &StreamWeapon::end_sound},
                                                             {"cue_sound", &StreamWeapon::cue_sound}}};
ENGINE_COMPONENT(StreamWeapon);
[[maybe_unused]] static const bool kStreamWeaponRegistered =
    WeaponBase::RegisterWeaponKind<StreamWeapon>("StreamWeapon", {15});

void StreamWeapon::Fire(bool /*automatic*/) {
  if (!fire_input::Held()) {
    Shoot(true, 0, false, false, cast_widening, false, 0, false, {});
    looping = true;
    return;
  }
  // The timer restarts at 0.5 with nothing carried over from below zero: at 0.2 s frames it goes
  // 0.3, 0.1, -0.1, and the third frame allows the next burst.
  if (burst_timer <= 0) {
    ShootVariant(true, true, false, false);
    burst_timer = kBurstInterval;
  }
  SetFiring(false, true);
  // Without the looping test, each call with the input held would play the end sound again.
  if (looping) OnFiringStopped();
}

void StreamWeapon::LaunchVisual(engine::Vector3 from, engine::Vector3 to, float radius, int /*index*/) {
  if (!stream_transform && stream_particles) stream_transform = stream_particles->transform();
  ExpandRecoilLimits();
  if (stream_particles) stream_particles->Play();
  // Shots repeat while the stream runs; the test keeps each one from starting the loop sound over.
  if (!beam_sounds::IsPlaying(loop_sound)) beam_sounds::Play(loop_sound);
  beam_sounds::Stop(end_sound, false);
  if (!stream_transform) return;
  const engine::Vector3 along =
      radius > kAimedStreamRadius ? (to - from).normalized() : (muzzle ? muzzle->forward() : transform()->forward());
  stream_transform->set_forward(along);
}

void StreamWeapon::OnFiringStopped() {
  looping = false;
  if (stream_particles) stream_particles->Stop();
  beam_sounds::Stop(loop_sound, true);
  beam_sounds::Play(end_sound);
}

void StreamWeapon::Tick(float dt) {
  WeaponBase::Tick(dt);
  if (burst_timer > 0) burst_timer -= dt;
}

void StreamWeapon::PlayCue() { beam_sounds::Play(cue_sound); }

}  // namespace game
