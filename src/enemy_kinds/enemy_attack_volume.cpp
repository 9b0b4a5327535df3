/*
 * Lets an attack's trigger volume hurt the player at most once per enabling. Entering and staying
 * share Touch, which sets hit_done on a hit, and OnEnable clears it.
 */
#include "src/enemy_kinds/enemy_attack_volume.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "src/enemies/enemy.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/player/player_controller.h"

namespace game {

const engine::FieldTable<EnemyAttackVolume> EnemyAttackVolume::fields{{"owner", &EnemyAttackVolume::owner},
                                                                      {"damage", &EnemyAttackVolume::damage}};
ENGINE_COMPONENT(EnemyAttackVolume);

// A new showing may hit again.
void EnemyAttackVolume::OnEnable() { hit_done = false; }

void EnemyAttackVolume::OnTriggerEnter(engine::Ref<engine::Collider> other) { Touch(other); }

// The player may already stand inside when the volume is shown.
void EnemyAttackVolume::OnTriggerStay(engine::Ref<engine::Collider> other) { Touch(other); }

float EnemyAttackVolume::Amount() const {
  // A positive damage of its own wins: 8 deals 8 whatever the owner has, while 0 falls back to the
  // owner's attack damage, or to 0 without an owner.
  if (damage > 0) return damage;
  return owner ? owner->attack_damage : 0.0f;
}

void EnemyAttackVolume::Touch(engine::Ref<engine::Collider> other) {
  if (hit_done || !other) return;
  if (owner && !owner->is_alive) return;
  if (!other->GetComponent<PlayerController>()) return;
  // Set only once the player is found, so other colliders do not use up the hit.
  hit_done = true;
  melee_kit::HurtPlayer(Amount(), owner);
}

}  // namespace game
