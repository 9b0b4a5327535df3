#pragma once
// Weapon types 4 and 17: a continuous beam while the fire input is held, fanned while it is held
// down. Type 4 shows each ray of a shot as a thin line stretched from where the scene placed it to
// the ray's end (type 17 shows none). At the highest level a reload start gives the weapon +50 %
// damage for 3 s.
#include <string>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class LaserLineWeapon : public WeaponBase {
 public:
  static constexpr float kBonusSeconds = 3.0f;
  static constexpr float kLineWidth = 0.01f;

  bool sounds_started = false;
  TimedModifier timed_bonus;
  bool timed_bonus_active = false;
  std::vector<engine::Ref<engine::Transform>> lines;  // one per ray index of a shot
  bool fan_shown = false;  // lines past the first were shown by a fanned shot
  std::string sound_a = "LaserFireA";
  std::string sound_b = "LaserFireB";
  std::string end_sound = "LaserEnd";

  void Fire(bool automatic) override;
  // Stretches line `index` to the ray's end.
  void LaunchVisual(engine::Vector3 from, engine::Vector3 to, float radius, int index) override;
  void OnFiringStopped() override;
  // The framework's frame, then the timed bonus's countdown.
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep_stacks) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;
  void OnReloadStarted() override;

  static const engine::FieldTable<LaserLineWeapon> fields;

 private:
  void HideLines(size_t first);
};

}  // namespace game
