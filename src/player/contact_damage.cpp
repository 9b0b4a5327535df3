/*
 * Turns trigger contacts with the player into damage and a push, at most once per cooldown.
 * OnTouch filters the contact, applies both effects and clears ready; Tick counts the time and
 * sets ready again.
 */
#include "src/player/contact_damage.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/player_controller.h"

namespace game {

const engine::FieldTable<ContactDamage> ContactDamage::fields{
    {"push_force", &ContactDamage::push_force},   {"damage", &ContactDamage::damage},
    {"push_from_enemy", &ContactDamage::push_from_enemy}, {"owner_behaviour", &ContactDamage::owner_behaviour},
    {"cooldown", &ContactDamage::cooldown},
};
ENGINE_COMPONENT(ContactDamage);

void ContactDamage::OnTouch(engine::Ref<engine::Collider> other) {
  if (!ready || !other || !other->game_object() || !other->game_object()->CompareTag(EnemyManager::kPlayerTag)) return;
  PlayerController* player = PlayerController::Current();
  // Leaving here keeps ready set, so a touch that goes on can hurt as soon as the invulnerability
  // ends.
  if (player == nullptr || player->IsInvulnerable()) return;
  EnemyBehaviour* behaviour = owner_behaviour.get();
  engine::Ref<Enemy> enemy = behaviour != nullptr ? behaviour->owner : engine::Ref<Enemy>{};
  const float amount = enemy ? enemy->GetAttackDamage(damage) : damage;
  if (damage > 0) {
    player->TakeDamage({.amount = amount, .attacker = enemy});
    if (enemy) enemy->hit_player = true;
  }
  if (push_force > 0) {
    const engine::Ref<engine::Transform> origin = push_from_enemy && enemy ? enemy->transform() : transform();
    // The direction is normalised in three dimensions and its height dropped afterwards, so a
    // height difference weakens the push: an offset of (3, 4, 0) with force 10 pushes by 6.
    const engine::Vector3 d = (player->transform()->position() - origin->position()).normalized();
    const auto force = static_cast<float>(push_force);
    player->SetExternalPush(engine::Vector3{d.x * force, 0.0f, d.z * force}, kPushSeconds);
    if (behaviour != nullptr) behaviour->OnContactHit();
  }
  ready = false;
}

void ContactDamage::Tick() {
  if (ready) return;
  timer += engine::Time::delta_time();
  // The comparison is strict, so a cooldown of 0 is over at the first tick with a positive frame
  // time.
  if (cooldown < timer) {
    ready = true;
    timer = 0.0f;
  }
}

}  // namespace game
