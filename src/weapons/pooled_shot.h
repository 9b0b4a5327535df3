#pragma once
// A shot of a weapon's pool that is no WeaponProjectile: it flies and strikes by its own engine
// messages. The weapon that takes it from its pool binds it (owner) and launches it; its end gives
// it back to that pool.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace game {

class EnemyHitbox;
class WeaponBase;

class PooledShot : public engine::Behaviour {
 public:
  engine::Ref<WeaponBase> owner;

  // Run by the weapon at each launch, once owner is set.
  virtual void OnLaunched() {}
  // Back to the owner's pool (the object is only deactivated without an owner).
  void EndShot();
  // The owner's hit on the hitbox, its damage by the hitbox's distance from the camera; nothing
  // for a hitbox without its enemy.
  void StrikeHitbox(EnemyHitbox& hitbox);
  // Whether a contact's tag is an enemy's: its body or one of its parts (the head's hitbox).
  static bool IsEnemyTag(std::string_view tag);

  static const engine::FieldTable<PooledShot> fields;
};

}  // namespace game
