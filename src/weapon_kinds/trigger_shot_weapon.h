#pragma once
// The prefab kind of weapon id 71: launches through the variant routine (fanned while the fire
// input is held, and as an aimed turret), hides its loaded shot and plays its attack.
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "src/weapons/weapon_base.h"

namespace game {

class TriggerShotWeapon : public WeaponBase {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> hide_on_fire;  // the loaded shot the hand shows
  std::string attack_trigger = "Attack";

  void Fire(bool automatic) override;
  // As an aimed turret it always fans.
  void ExtraHookA() override { FireAlternate(); }
  void FireAlternate();

  static const engine::FieldTable<TriggerShotWeapon> fields;
};

}  // namespace game
