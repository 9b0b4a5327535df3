#pragma once
// The hit-boost kinds: a shot with a spread; from the highest level on, every kill gives the weapon
// a bonus that lasts a while after the last one. This class is weapon type 1, the third
// character's starting weapon (a slight spread, stat 65 for 3 s); WideHitBoostWeapon is the same
// weapon with its own numbers.
#include "engine/core/field_table.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class HitBoostWeapon : public WeaponBase {
 public:
  // All that tells the hit-boost kinds apart.
  struct Tuning {
    float spread;   // degrees
    int stat_key;   // the stat the kill bonus raises
    float flat;
    float percent;
    float seconds;  // how long the bonus outlasts the last kill
  };
  static constexpr Tuning kTuning{0.4f, 65, 25.0f, 0.0f, 3.0f};

  TimedModifier passive;  // its elapsed is the time left
  bool passive_active = false;

  HitBoostWeapon() : HitBoostWeapon(kTuning) {}

  void Fire(bool automatic) override;
  void Tick(float dt) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;
  void OnKill(engine::Ref<WeaponBase> killing_weapon, engine::Ref<Enemy> killed) override;

  static const engine::FieldTable<HitBoostWeapon> fields;

 protected:
  explicit HitBoostWeapon(const Tuning& tuning) : tuning_(tuning) {}

 private:
  Tuning tuning_;
};

}  // namespace game
