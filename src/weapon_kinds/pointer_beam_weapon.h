#pragma once
// Weapon type 36: a continuous beam shown as one pointer per ray of its fan's row, each turned to
// its ray's end with particles of its own. The highest level adds an armour record that grows
// with condition 14.
#include <string>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class PointerBeamWeapon : public WeaponBase {
 public:
  std::vector<engine::Ref<engine::Transform>> pointers;  // one per place in the fan's row
  std::vector<engine::Ref<engine::ParticleSystem>> pointer_particles;  // same indexes
  bool effects_playing = false;
  ModifierRecord level_bonus;
  std::string fire_sound = "PointerBeam";

  void Fire(bool automatic) override;
  void OnFiringStopped() override;
  void RefreshWeaponModel(bool keep_stacks) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;
  // Each ray of a shot turns the pointer of its place in the row (`column`).
  bool DrawShotVisual(engine::Vector3 from, engine::Vector3 to, engine::Color color, int count, int column) override;

  // Shows pointer `index` (starting its particles) and turns it along the ray.
  void ShowInstance(engine::Vector3 from, engine::Vector3 to, int index);
  // Plays or stops every pointer's particles together.
  void SetParticlesPlaying(bool on);

  static const engine::FieldTable<PointerBeamWeapon> fields;
};

}  // namespace game
