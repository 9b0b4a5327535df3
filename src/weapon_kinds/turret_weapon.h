#pragma once
// The weapon of a turret that the player deploys with the special ability: it stands in the world
// for a limited time and is run by the timed entry list, never by the player's weapon groups.
// It carries what the deployment hands the list: the part that pitches (rays start there), the part
// that yaws, the base lifetime and the target-search radius. It fires with a fixed profile of its
// own in place of a level row, and glows while the special ability runs; it does not fire itself.
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "src/weapons/weapon_base.h"

namespace game {

// The level stats a turret fires with, as the scene sets them.
struct TurretProfile : WeaponLevelStats {
  static const engine::FieldTable<TurretProfile> fields;
};

class TurretWeapon : public WeaponBase {
 public:
  static constexpr std::string_view kGlowProperty = "_GlowAmount";
  static constexpr float kGlowTop = 0.35f;

  engine::Ref<engine::Transform> focus_point;
  engine::Ref<engine::Transform> turret_head;
  engine::Vector2 range_pair{0, 0};  // x: base lifetime in seconds, y: target-search radius
  TurretProfile profile;
  std::vector<engine::Ref<engine::Renderer>> glow_renderers;  // share one glow material
  engine::Ref<engine::ParticleSystem> glow_particles;          // plays while glowing
  engine::Ref<engine::Material> glow_material;                 // this weapon's copy, made at refresh
  bool glowing = false;  // requested by the special ability
  float glow_level = 0.0f;
  float glow_timer = 0.0f;  // seconds left to glow
  engine::Ref<engine::AudioSource> fire_audio;  // the per-shot sound of the firing kinds

  DeploymentValues GetDeploymentValues() const override;
  // Glow for the special ability's duration.
  void StartAbilityGlow(float seconds) override;
  // The base refresh, then the scene's profile over the level stats, the glow request cleared and
  // the glow material re-made with the current level.
  void RefreshWeaponModel(bool keep_stacks) override;
  // The deployed turret's frame: the glow rises while requested and fades after.
  void ExtraHookB(float dt) override;
  // The glow steps of the frame, for kinds that replace the frame with their own.
  void StepGlow(float dt);

  static const engine::FieldTable<TurretWeapon> fields;

 protected:
  void SetGlowParameter();
};

}  // namespace game
