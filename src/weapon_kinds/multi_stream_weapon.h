#pragma once
// Weapon type 45: continuous fire shown as streams of particles, one more stream driven per level,
// each turned along its own ray, with a loop sound while it fires and a salvo of projectiles every
// two seconds of firing. The more of these weapons the player fires at once, the thinner each
// one's streams.
#include <string>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "src/weapons/weapon_base.h"

namespace game {

class MultiStreamWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = 45;
  static constexpr float kSalvoInterval = 2.0f;
  static constexpr int kMaxDrivenStreams = 5;

  std::vector<engine::Ref<engine::Transform>> streams;  // one per stream, hidden until first aimed
  std::vector<engine::Ref<engine::ParticleSystem>> stream_particles;  // same order
  bool started = false;
  bool stop_requested = false;
  float salvo_timer = 0.0f;
  bool needs_count = true;  // not yet counted among the player's firing stream weapons
  std::string loop_sound = "MultiStreamLoop";

  void Fire(bool automatic) override;
  void OnFiringStopped() override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep_stacks) override;
  // Each ray of a shot turns the stream of its place in the fan's row (`column`).
  bool DrawShotVisual(engine::Vector3 from, engine::Vector3 to, engine::Color color, int count, int column) override;

  // Shows stream `index` (starting its particles) and turns it along the ray.
  void ShowInstance(engine::Vector3 from, engine::Vector3 to, int index);

  static const engine::FieldTable<MultiStreamWeapon> fields;

 private:
  void StopStreams();
};

}  // namespace game
