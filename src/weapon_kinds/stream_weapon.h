#pragma once
// Weapon type 15: a continuous stream of particles along each shot, with a loop sound, while the
// fire input is tapped; held down, it fires a burst through the variant routine at most every
// 0.5 s and stops a running stream.
#include <string>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "src/weapons/weapon_base.h"

namespace game {

class StreamWeapon : public WeaponBase {
 public:
  static constexpr float kBurstInterval = 0.5f;
  // An aim-assist radius at or below this aims the stream along the muzzle, not along the ray.
  static constexpr float kAimedStreamRadius = 0.1f;

  bool looping = false;  // a plain shot started the stream and nothing stopped it since
  engine::Ref<engine::ParticleSystem> stream_particles;
  engine::Ref<engine::Transform> stream_transform;  // of stream_particles, taken on first use
  float burst_timer = 0.0f;
  float cast_widening = 0.75f;  // extra radius of the shot's cast
  std::string loop_sound = "StreamLoop";
  std::string end_sound = "StreamEnd";
  std::string cue_sound = "StreamCue";

  void Fire(bool automatic) override;
  // Points the stream along the traced shot and keeps it and its loop sound playing.
  void LaunchVisual(engine::Vector3 from, engine::Vector3 to, float radius, int index) override;
  void OnFiringStopped() override;
  // The framework's frame, then the burst timer.
  void Tick(float dt) override;
  // The kind's further sound, played at each reload's end.
  void OnReloadFinished() override { PlayCue(); }
  void PlayCue();

  static const engine::FieldTable<StreamWeapon> fields;
};

}  // namespace game
