#pragma once
// Weapon type 24: a continuous short beam (its rays end 20 units out) drawn as one object of four
// points per segment of its chain: the ray from the muzzle and each link to a further target. At
// the highest level each reload gives the weapons of its group the first value of its level row on
// stat 102 while the reload lasts.
#include <string>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class SegmentBeamWeapon : public WeaponBase {
 public:
  // One beam object per chain segment index; child 0 of each holds the four points.
  std::vector<engine::Ref<engine::Transform>> beams;
  bool sounds_started = false;
  TimedModifier timed_bonus;
  bool timed_bonus_active = false;
  float hide_delay = 0.15f;  // the beams stay this long after firing stops, with the fire-input option on
  float hide_elapsed = 0.0f;
  bool hide_pending = false;
  std::string sound_a = "SegmentBeamA";
  std::string sound_b = "SegmentBeamB";
  std::string end_sound = "SegmentBeamEnd";

  void Fire(bool automatic) override;
  void OnFiringStopped() override;
  // The framework's frame, the timed bonus, then the delayed hiding of the beams.
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep_stacks) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;
  void OnReloadStarted() override;
  // Each ray and chain link of a shot places the beam of its segment: `count` is the segment index.
  bool DrawShotVisual(engine::Vector3 from, engine::Vector3 to, engine::Color color, int count, int column) override;

  // Puts beam `index`'s points along the segment, while the weapon fires and does not reload.
  void PlaceInstance(engine::Vector3 from, engine::Vector3 to, engine::Color color, int index);

  static const engine::FieldTable<SegmentBeamWeapon> fields;

 private:
  void HideBeams();
};

}  // namespace game
