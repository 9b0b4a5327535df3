/*
 * Turns trigger contacts with the player into spaced hits. Entering and staying both lead to
 * Touch, which hurts, optionally pushes, and disarms; Update then counts the delay and arms again.
 * OnEnable resets both the flag and the timer.
 */
#include "src/enemy_kinds/contact_strike.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/player_controller.h"

namespace game {

const engine::FieldTable<ContactStrike> ContactStrike::fields{
    {"knockback", &ContactStrike::knockback}, {"damage", &ContactStrike::damage},
    {"useEnemyAnchor", &ContactStrike::useEnemyAnchor}, {"owner", &ContactStrike::owner},
    {"rearmDelay", &ContactStrike::rearmDelay}};
ENGINE_COMPONENT(ContactStrike);

// A pooled enemy's new life starts armed.
void ContactStrike::OnEnable() {
  armed = true;
  rearmTimer = 0.0f;
}

void ContactStrike::Update() {
  // The timer runs only while disarmed, so time spent armed never shortens the next delay.
  if (armed) return;
  rearmTimer += engine::Time::delta_time();
  if (rearmTimer >= rearmDelay) {
    armed = true;
    rearmTimer = 0.0f;
  }
}

void ContactStrike::OnTriggerEnter(engine::Ref<engine::Collider> other) { Touch(other); }

// A player still inside when the strike re-arms is struck again: the delay is what spaces the hits.
void ContactStrike::OnTriggerStay(engine::Ref<engine::Collider> other) { Touch(other); }

void ContactStrike::Touch(engine::Ref<engine::Collider> other) {
  if (!armed || !other || !other->CompareTag(EnemyManager::kPlayerTag)) return;
  PlayerController* player = PlayerController::Current();
  // These exits leave the strike armed, so a player still inside is hit as soon as he can be hurt.
  if (player == nullptr || player->IsInvulnerable()) return;
  // The owner is a behaviour, and its own owner is the enemy; either may be absent, and the strike
  // then uses its own damage.
  engine::Ref<Enemy> enemy = owner ? owner->owner : engine::Ref<Enemy>{};
  if (enemy && !enemy->is_alive) return;
  player->TakeDamage({.amount = enemy ? enemy->GetAttackDamage(0) : damage, .attacker = enemy});
  if (enemy) enemy->hit_player = true;
  if (knockback > 0 && Player::special_mode == 0) {
    const engine::Vector3 from = useEnemyAnchor && enemy ? enemy->transform()->position() : transform()->position();
    engine::Vector3 d = player->transform()->position() - from;
    // Dropping the height keeps the push horizontal: an offset of (3, 2, 4) becomes (0.6, 0, 0.8)
    // before the knockback scales it.
    d.y = 0;
    d = d.normalized();
    player->SetExternalPush(d * knockback, kPushSeconds);
  }
  armed = false;
  rearmTimer = 0.0f;
}

}  // namespace game
