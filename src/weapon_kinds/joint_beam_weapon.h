#pragma once
// Weapon type 73: a continuous bent beam. The muzzle turns to the target point and the beam runs
// along a fixed chain of joints under it; each frame of firing small spheres are cast along the
// chain's segments, and the first enemy met takes a frame's share of the damage while the beam's
// shader and end marker stop at the hit. The highest level adds a damage record of the variant.
#include <string>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "src/core/ids.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace game {

class JointBeamWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = kWeaponJointBeam;
  static constexpr float kCastRadius = 0.25f;
  static constexpr float kViewReach = 20.0f;    // the aim point along the view without a target
  static constexpr float kProbeFactor = 0.1f;   // aim assist above this probes for a target
  static constexpr float kRaisePerUnit = 1.0f / 40.0f;  // a probed target's aim rises with its distance

  std::vector<engine::Ref<engine::Transform>> joints;  // segment i runs from joint i to joint i + 1
  engine::Ref<engine::Renderer> beam_renderer;
  engine::Ref<engine::Transform> beam_end;
  engine::Ref<engine::GameObject> firing_extra_a;
  engine::Ref<engine::GameObject> firing_extra_b;
  engine::Ref<engine::ParticleSystem> beam_particles;
  engine::Ref<engine::Material> beam_material;  // the renderer's first material
  std::vector<float> segment_lengths;
  float total_length = 0.0f;
  bool effects_playing = false;
  ModifierRecord level_bonus;
  std::string progress_property = "_Progress";  // how far along the chain the beam reaches, 0 to 1
  std::string sound_a = "JointBeamA";
  std::string sound_b = "JointBeamB";

  void Start() override;
  void Fire(bool automatic) override;
  void OnFiringStopped() override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;

  // Measures the chain: each segment's length and their sum; takes the beam's material.
  void MeasureChain();
  // Where the beam aims: a probed enemy (with aim assist on) or the point ahead of the view.
  engine::Vector3 TargetPoint();
  // The beam's frame along the chain: the first enemy-layer object met stops it and is struck.
  void CastAlongChain();

  static const engine::FieldTable<JointBeamWeapon> fields;
};

}  // namespace game
