// An enemy hurts the player by touching him. One handler decides between the stomp (the player
// lands on the enemy and kills it), the burst of a resized enemy, the enemy's contact damage, and
// for big enemies the push-back and the ram with the special ability; it also plays the contact
// sound, grants the enemy's weapon power-up, removes one-touch enemies and pushes the player off
// enemies that push.

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/shake_profile.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/damage_direction_arrows.h"
#include "src/scene/player.h"
#include "src/scene/screen_splat_pool.h"

namespace game {

using engine::Ref;
using engine::Vector3;

namespace {

void Play(std::string_view name, int variant = 0) {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(name, variant, 1.0f);
}

void PlayContactSound(const Enemy& enemy) {
  const int kind = enemy.kind_id;
  if (enemy.IsShellKind()) {
    Play(EnemyHitbox::kContactSoundC);
  } else if (enemy.IsPlainContactKind()) {
    Play(EnemyHitbox::kContactSound);
  } else if (enemy.IsBasicKind()) {
    Play(EnemyHitbox::kContactSoundA1);
    Play(EnemyHitbox::kContactSoundA2);
  } else if (kind == kEnemyHeraldGunner || kind == kEnemyWindUpMelee) {
    Play(EnemyHitbox::kContactSoundE);
  } else if (kind == kEnemyDormantChaser) {
    Play(EnemyHitbox::kContactSoundF);
  } else if (kind == kEnemyGateMinion) {
    Play(EnemyHitbox::kContactSoundG, 1);
  } else if (kind == kEnemyWebDormantChaser) {
    Play(EnemyHitbox::kContactSoundH);
  } else if (kind == kEnemySummonedStriker) {
    Play(EnemyHitbox::kContactSoundI);
  } else if (kind == kEnemyHeraldLeaper) {
    Play(EnemyHitbox::kContactSoundJ);
  } else if (enemy.resize_remaining > 0) {
    Play(EnemyHitbox::kResizedContactSound1);
    Play(EnemyHitbox::kResizedContactSound2);
  } else {
    Play(EnemyHitbox::kContactSound);
  }
}

// The windows in which a hit on the player is ignored. A lasting touch is tried again only once
// they are over: inside them it would replay the touch's sound, splat and shake every physics step
// for no damage.
bool HitsIgnored(const Player& p) {
  return p.hit_invuln_timer > 0 || p.item_invuln_timer > 0 || p.cycle_effect_timer > 0 || p.attachment_timer > 0 ||
         p.ability_invuln_timer > 0;
}

}  // namespace

void EnemyHitbox::OnTriggerEnter(Ref<engine::Collider> other) { OnPlayerContact(other); }

void EnemyHitbox::OnTriggerStay(Ref<engine::Collider> other) {
  const Player* player = GameState::player.get();
  if (player == nullptr || HitsIgnored(*player)) return;
  OnPlayerContact(other);
}

void EnemyHitbox::OnPlayerContact(Ref<engine::Collider> other) {
  if (!other || !other->game_object() || !other->game_object()->CompareTag(EnemyManager::kPlayerTag)) return;
  if (CompareTag(EnemyManager::kEnemyPartTag) || CompareTag(EnemyManager::kEnemyShieldTag)) return;
  Enemy* enemy = owner.get();
  Player* player = GameState::player.get();
  if (enemy == nullptr || player == nullptr || enemy->kind_id == kEnemyNoKind) return;
  // A dead body no longer hurts; its colliders are on their way out.
  if (enemy->is_inactive) return;
  if (enemy->behaviour && !enemy->behaviour->ContactEnabled()) return;
  if (player->IsInvulnerable()) return;
  const Vector3 player_at = player->transform()->position();
  // Stomp: a falling player with ability charge lands on the enemy.
  if (player->stomp_enabled && player->ability_charge > 0 && player->velocity_y < 0 &&
      player_at.y > transform()->position().y) {
    player->SetVelocity(Vector3{0, 7, 0});
    player->SetExternalPush(Vector3{0, 1, 0}, 0.1f);
    enemy->Die({}, 0, {}, false, false);
    return;
  }
  PlayContactSound(*enemy);
  const float factor = enemy->is_weakened ? 0.8f : 1.0f;
  if (enemy->resize_remaining > 0) {
    // The resized enemy bursts and the player takes nothing.
    enemy->Die({}, 0, {}, false, false);
  } else {
    player->TakeDamage({.amount = factor * enemy->attack_damage, .attacker = Ref<Enemy>(enemy)});
    if (ScreenSplatPool* splats = GameState::image_pool.get()) splats->Spawn(1, true);
    player->TriggerCameraShake(ShakeProfile{}, false);
    if (GameState::IsVariantB()) DamageDirectionArrows::AddIntensity(enemy->transform()->position(), 1.0f);
  }
  if (enemy->contact_powerup_seconds > 0) player->StartWeaponPowerup(enemy->contact_powerup_seconds);
  if (!enemy->stays_after_contact) {
    enemy->is_inactive = true;
  } else if (enemy->shows_boss_bar) {
    Vector3 f = player->camera_transform ? player->camera_transform->forward() : player->transform()->forward();
    player->SetExternalPush(Vector3{-f.x * 1000.0f, 0, -f.z * 1000.0f}, 0.3f);
    if (player->ability_active) {
      if (enemy->execute_cooldown <= 0) {
        HitInfo ram;
        ram.damage = 0.25f * enemy->GetMaxHealth(-1);
        ram.allow_area_effects = true;
        TakeHit(ram);
        enemy->execute_cooldown = 2.0f;
      }
      player->StopAbilityEffect(false);
    }
  }
  if (enemy->contact_push > 0 && !player->ability_active) {
    const Vector3 from = enemy->root ? enemy->root->position() : enemy->transform()->position();
    const Vector3 to = player_at - from;
    const Vector3 d = to.magnitude() < 1e-5f ? Vector3{0, 0, 0} : to.normalized();
    player->SetExternalPush(Vector3{d.x * enemy->contact_push, 0, d.z * enemy->contact_push}, 0.4f);
  }
}

}  // namespace game
