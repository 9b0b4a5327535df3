/*
 * Ends a pooled shot and turns its contacts into hits that carry the owning weapon and the damage
 * it computes by range.
 */
#include "src/weapons/pooled_shot.h"

#include "src/core/game_state.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"
#include "src/weapons/weapon_base.h"

namespace game {

const engine::FieldTable<PooledShot> PooledShot::fields{{"owner", &PooledShot::owner}};

void PooledShot::EndShot() {
  if (owner) owner->ReturnToPool(game_object());
  // Reached with or without an owner; an object already inactive by now is not deactivated again.
  if (game_object()->active_self()) game_object()->SetActive(false);
}

bool PooledShot::IsEnemyTag(std::string_view tag) {
  return tag == EnemyManager::kEnemyTag || tag == EnemyManager::kEnemyPartTag;
}

void PooledShot::StrikeHitbox(EnemyHitbox& hitbox) {
  if (!owner || !hitbox.owner) return;
  // Without a player or camera the range is taken from the shot's own position.
  const Player* player = GameState::player.get();
  const engine::Vector3 eye = player != nullptr && player->camera_transform ? player->camera_transform->position()
                                                                            : transform()->position();
  HitInfo hit;
  hit.weapon = owner;
  hit.damage = owner->ComputeDamage(engine::Vector3::Distance(eye, hitbox.transform()->position()));
  hitbox.TakeHit(hit);
}

}  // namespace game
