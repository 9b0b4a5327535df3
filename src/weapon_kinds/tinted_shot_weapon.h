#pragma once
// Weapon type 3: trail shots with a small spread. Its body shows the look of the last of upgrades
// 12 and 13 it received, upgrade 12 brings muzzle particles of its own, and the highest level adds
// a damage bonus for the weapon's single hits.
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class TintedShotWeapon : public WeaponBase {
 public:
  static constexpr int kTintUpgradeA = 12;
  static constexpr int kTintUpgradeB = 13;

  engine::Ref<engine::Material> upgrade12_material;
  engine::Ref<engine::Material> upgrade13_material;
  engine::Ref<engine::Renderer> body_renderer;
  engine::Ref<engine::ParticleSystem> upgrade12_particles;  // optional
  ModifierRecord level_bonus;
  // The threshold of the level bonus's condition 3, set in the scene: 1 makes it count for the
  // weapon's single hits.
  int condition_value = 0;

  void ApplyUpgrade(int index) override;
  void Fire(bool automatic) override;
  // Upgrade 12's particles in place of the muzzle's, and the muzzle turned back against the view
  // animation's kick so the next shot goes where the view looks.
  void PlayMuzzleParticles() override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;

  static const engine::FieldTable<TintedShotWeapon> fields;
};

}  // namespace game
