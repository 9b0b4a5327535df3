#pragma once
// Trigger zones on weapon colliders that give the enemies inside them contact damage: an enemy
// entering adds the owner's damage to its contact-damage rate (per second, applied by the enemy in
// ticks); leaving, or the zone's release, sets that enemy's rate back to 0. The rate belongs to the
// enemy, so an exit from either of two zones ends all of its contact damage. No hit-once tracker:
// an enemy that leaves and comes back gets the damage added again.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"

namespace engine {
class CapsuleCollider;
class Collider;
}  // namespace engine

namespace game {

class EnemyHitbox;
class WeaponBase;

// The list of hitboxes a zone added contact damage to, with the shared enter, exit and release.
struct ContactZoneList {
  std::vector<engine::Ref<EnemyHitbox>> inside;

  // A live hitbox of the collider gets `damage` added to its enemy's rate and is listed.
  void Enter(const engine::Collider& other, WeaponBase& owner, float damage);
  // A live hitbox of the collider loses its enemy's contact damage, listed or not.
  void Exit(const engine::Collider& other);
  // Every listed enemy's contact damage ends; the list empties (its storage kept).
  void Release();
};

// Shows or hides its parent object on request (the weapon's animation events); hiding releases.
class ToggledHitZone : public engine::Behaviour {
 public:
  engine::Ref<WeaponBase> owner;
  ContactZoneList zone;

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
  void ShowParent();
  void HideParent();

  static const engine::FieldTable<ToggledHitZone> fields;
};

// Plays its sound on request; its release also hides its parent object.
class SoundHitZone : public engine::Behaviour {
 public:
  engine::Ref<WeaponBase> owner;
  std::string sound_name;
  ContactZoneList zone;

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
  void PlayHitSound();
  void ReleaseAndHide();

  static const engine::FieldTable<SoundHitZone> fields;
  // Both operations are entries of the zone's own clip.
  static const engine::MessageTable<SoundHitZone> messages;
};

// A stream's reach: its capsule runs from the zone's origin along its forward axis for the owner's
// projectile value B; only colliders with one of its two tags count, and its damage is the owner's
// at the collider's distance from the player.
class CapsuleHitZone : public engine::Behaviour {
 public:
  engine::Ref<WeaponBase> owner;
  engine::Ref<engine::CapsuleCollider> capsule;
  std::string accepted_tag_a = "Enemy";
  std::string accepted_tag_b = "EnemyPart";
  ContactZoneList zone;

  // Sized before the first trigger message can arrive, and again each time it is shown.
  void OnEnable() override { Configure(); }
  void OnDisable() override { ReleaseAll(); }
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
  // Resizes the capsule from the owner. The enemies listed so far are released first: forgetting
  // them would leave their contact damage running for ever.
  void Configure();
  void ReleaseAll() { zone.Release(); }

  static const engine::FieldTable<CapsuleHitZone> fields;

 private:
  bool Accepts(const engine::Collider& other) const;
};

}  // namespace game
