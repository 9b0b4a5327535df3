// Hits that move or stop an enemy: knockback, flee, stun, halt and resize, and the turning and
// knockback movement the enemy update drives.
#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/weapon_hit_stats.h"
#include "src/profile/unlock_registry.h"
#include "src/scene/player_movement.h"
#include "src/scene/player_run_progress.h"
#include "src/scene/weapon_view.h"

namespace game {

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace {

constexpr std::string_view kResizeSound = "EnemyResize";

// Variant B's rules for the agent hold for a variant-A enemy on a carrier too (`on_carrier`).
bool VariantBManager() {
  const EnemyManager* em = GameState::enemy_manager.get();
  return em != nullptr && em->is_variant_b;
}

// Gives the world origin when there is no current player, so callers then measure their direction
// from (0, 0, 0).
Vector3 PlayerBody() {
  const PlayerMovement* player = CurrentPlayerMovement();
  if (player == nullptr) return Vector3{0, 0, 0};
  return player->body ? player->body->position() : CurrentPlayerTransform()->position();
}

}  // namespace

void Enemy::ApplyKnockback(Ref<WeaponBase> weapon, bool strong, Vector3 point, DamageKind damage_kind) {
  if (GameState::IsVariantB() && (on_link || IsBoss())) return;
  // A behaviour with a factor of 0 or less opts its enemy out before any knockback field is
  // written.
  if (behaviour && behaviour->knockback_factor <= 0) return;
  float h = 0;
  if (const WeaponView* view = WeaponView::Of(weapon)) {
    const WeaponStatsRecord& row = weapon_hit_stats::Of(view->TypeId());
    knockback_strength = weapon_hit_stats::KnockbackStrength(row);
    knockback_duration = weapon_hit_stats::KnockbackDuration(row);
    h = weapon_hit_stats::KnockbackSpeed(row);
  }
  if (!agent || !agent->is_on_nav_mesh()) return;
  // A strong hit overrides the weapon's own values: speed 30 falling by 25 per second reaches 0
  // after 1.2 s, about 18 units of travel.
  if (strong) {
    knockback_duration = 1.2f;
    knockback_speed = 30.0f;
    knockback_deceleration = -30.0f / 1.2f;
  } else if (h != 0) {
    // A push without a duration moves nothing (it would stop within its first step anyway).
    knockback_speed = knockback_duration > 0 ? h : 0.0f;
    knockback_deceleration = knockback_duration > 0 ? -h / knockback_duration : 0.0f;
  }
  // Only the speed is scaled, not the deceleration, so the push also ends sooner. A strong hit
  // with factor 0.5 starts at 15 and stops after 0.6 s, having covered about 4.5 units instead of
  // 18. A HalvedKnockback hit uses 0.5 in place of the behaviour's factor.
  if (behaviour) {
    knockback_speed *= damage_kind == DamageKind::HalvedKnockback ? 0.5f : behaviour->knockback_factor;
  } else {
    agent->set_is_stopped(true);
  }
  const Vector3 here = root ? root->position() : transform()->position();
  // A point at the origin counts as no point given: the direction then runs from the player to the
  // enemy. Otherwise it runs from the enemy to the point. Height is dropped, and the length
  // doesn't matter because UpdateKnockback normalises it.
  if (point.sqr_magnitude() < 1e-10f) {
    const Vector3 player = PlayerBody();
    knockback_direction = Vector3{here.x - player.x, 0, here.z - player.z};
  } else {
    knockback_direction = Vector3{point.x - here.x, 0, point.z - here.z};
  }
  PlayerRunProgress* player = CurrentPlayerRunProgress();
  if (player == nullptr) return;
  player->enemy_event_count += 1.0f;
  if (GameState::selected_character == kCharacterArmoured && GameState::IsConstellationActive(kConstellationSharedEffects) &&
      player->enemy_event_count > GameState::stats.stat_60 && !UnlockRegistry::IsUnlocked(kUnlockKnockbackCount)) {
    GameState::stats.stat_60 = player->enemy_event_count;  // the best knockback count
    if (GameState::stats.stat_60 >= static_cast<float>(UnlockRegistry::GetThreshold(kUnlockKnockbackCount))) {
      UnlockRegistry::Unlock(kUnlockKnockbackCount);
    }
  }
}

// Moves at the current speed first and slows down afterwards, so the first step gets the full
// starting speed. Clamping at 0 keeps the deceleration from turning the push around. The duration
// is not counted down here.
void Enemy::UpdateKnockback(float dt) {
  const Vector3 d = knockback_direction.normalized();
  if (agent && agent->is_on_nav_mesh()) agent->Move(d * dt * knockback_speed);
  if (knockback_speed > 0) knockback_speed = std::max(knockback_speed + dt * knockback_deceleration, 0.0f);
}

// Repeated calls add up their seconds, and the time is added even when the agent can't take a
// direction now. The heading is straight away from the player, turned by up to 90 degrees to
// either side, so it doesn't lead back towards them.
void Enemy::ApplyFlee(float seconds) {
  if (IsBoss() || IsElite()) return;
  flee_remaining += seconds;
  if (!agent || !agent->is_on_nav_mesh() || on_link) return;
  const Vector3 here = root ? root->position() : transform()->position();
  const Vector3 player = PlayerBody();
  const Vector3 away = Vector3{here.x - player.x, 0, here.z - player.z}.normalized();
  const float turn = static_cast<float>(engine::Random::Range(-90, 90));
  flee_direction = Quaternion::AngleAxis(turn, Vector3{0, 1, 0}) * away;
  agent->set_is_stopped(true);
}

// The speed has to be zeroed here because the manager's agent update leaves it alone while
// stun_remaining is above 0; once the stun is over, that update sees the difference and sets the
// walking speed again.
void Enemy::ApplyStun(float seconds) {
  stun_remaining += seconds;
  if ((VariantBManager() || on_carrier) && agent) {
    agent->set_speed(0);
    if (animator) animator->SetFloat(kMoveSpeedId, 0);
  }
}

void Enemy::HaltAgent() {
  if (!(VariantBManager() || on_carrier) || !agent || IsBoss() || IsElite() || kind_id == kEnemyNoKind) return;
  agent->set_speed(0);
  if (animator) animator->SetFloat(kMoveSpeedId, 0);
  is_halted = true;
}

void Enemy::ApplyResize() {
  // A running resize blocks another, so the speed bonus can't stack while the timer is set.
  if (resize_remaining != 0) return;
  if (root) root->set_local_scale({0.4f, 0.4f, 0.4f});
  for (const Ref<engine::Transform>& part : resize_parts) {
    if (part) part->set_local_scale({3, 3, 3});
  }
  resize_remaining = 20.0f;
  move_speed += 0.6f * GetMoveSpeed();
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kResizeSound, 1, 1.0f);
}

void Enemy::RotateTowards(float dt, Vector3 direction) {
  Vector3 d = direction.normalized();
  d.y = 0;
  if (d.sqr_magnitude() < 1e-10f || !root) return;
  const Quaternion target = Quaternion::LookRotation(d);
  const Quaternion current = root->rotation();
  const float a = Quaternion::Dot(current, target) > 0.999999f ? 0.0f : Quaternion::Angle(current, target);
  if (a == 0) return;
  // Turns at 120 degrees per second: with 90 degrees to go and dt 0.02 the fraction is 2.4 / 90, a
  // step of 2.4 degrees. The cap at 1 prevents overshooting, and the return above avoids dividing
  // by a zero angle.
  root->set_rotation(Quaternion::Slerp(current, target, std::min(1.0f, 120.0f * dt / a)));
}

}  // namespace game
