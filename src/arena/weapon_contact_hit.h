#pragma once
// On a small pooled object a weapon releases into the world (a drone, a shard, a bolt): the first
// enemy its trigger touches takes one hit of the weapon's damage, and the object goes back to the
// weapon's pool.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace game {

class WeaponBase;

class WeaponContactHit : public engine::Behaviour {
 public:
  engine::Ref<WeaponBase> owner_weapon;  // set in the prefab: the weapon that owns and pools it

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<WeaponContactHit> fields;
};

}  // namespace game
