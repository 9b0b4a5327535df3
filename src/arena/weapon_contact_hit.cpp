#include "src/arena/weapon_contact_hit.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/weapons/weapon_base.h"

namespace game {

const engine::FieldTable<WeaponContactHit> WeaponContactHit::fields{{"owner_weapon", &WeaponContactHit::owner_weapon}};
ENGINE_COMPONENT(WeaponContactHit);

void WeaponContactHit::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other || !other->game_object()->CompareTag(EnemyManager::kEnemyTag)) return;
  engine::Ref<EnemyHitbox> hitbox = other->GetComponent<EnemyHitbox>();
  if (!hitbox || !owner_weapon) return;
  HitInfo hit;
  hit.weapon = owner_weapon;
  hit.damage = owner_weapon->ComputeDamage(0);
  hitbox->TakeHit(hit);
  // The hit may have ended the weapon's life too: only a live weapon takes the object back.
  if (owner_weapon) owner_weapon->ReturnToPool(game_object());
}

}  // namespace game
