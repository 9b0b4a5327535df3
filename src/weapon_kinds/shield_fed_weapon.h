#pragma once
// The prefab kind of weapon id 68: it grants the player shield layers on its level's interval and
// shoots only while he has shield, each shot costing one point; its counter shows the shield in
// place of a magazine. Each level may add a damage record that counts once condition 19 reaches
// the level's threshold.
#include <string>
#include <vector>

#include "engine/core/field_table.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

// One level's values, as the scene sets them.
struct ShieldLevelEntry {
  float shield_amount = 0.0f;
  float shield_interval = 0.0f;  // seconds between grants; the layer lasts as long
  float threshold = 0.0f;        // of condition 19; 0: no record at this level
  float percent = 0.0f;          // on stat 3
  float interval_bonus = 0.0f;   // seconds AddIntervalBonus puts on the grant timer
  static const engine::FieldTable<ShieldLevelEntry> fields;
};

class ShieldFedWeapon : public WeaponBase {
 public:
  static constexpr int kHundredsShown = 100;

  std::vector<ShieldLevelEntry> level_table;  // one entry per level
  bool shield_shown = false;  // the counter shows a shield
  float shield_timer = 0.0f;
  std::string shot_sound = "ShieldShot";

  // A shot only while the player has shield: one point a shot.
  void Fire(bool automatic) override;
  // The framework's frame, the shield grants and the counter's look.
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep_stacks) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;
  // Each reload's end puts the level's interval bonus on the grant timer.
  void OnReloadFinished() override { AddIntervalBonus(); }

  ModifierRecord BuildRecord(int index) const;
  void AddIntervalBonus();

  static const engine::FieldTable<ShieldFedWeapon> fields;

 private:
  const ShieldLevelEntry* Entry(int index) const;
  static float Shield();
};

}  // namespace game
