// The per-frame side of the statuses weapons put on enemies: damage rates and damage over time
// turned into health loss and one batched damage number, the manager's proximity rules, every
// status timer counted down and ended in its own way, the damage pulse, the freeze, the boss kill
// and the delayed deaths of the kill-all timer.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/material_float_controller.h"
#include "src/run/run_modifiers.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/hud_notices.h"
#include "src/scene/player.h"
#include "src/scene/pooled_spawner.h"
#include "src/scene/weapon_view.h"

namespace game {

using engine::Ref;
using engine::Vector3;

namespace {

// An enemy without a separate root is turned, scaled and located through its own transform.
engine::Transform& RootOf(Enemy& e) { return e.root ? *e.root : *e.transform(); }

Vector3 AnchorOf(Enemy& e) { return e.effect_anchor ? e.effect_anchor->position() : e.transform()->position(); }

// Lowers a running timer; true in the one frame in which it stops running.
bool Tick(float& timer, float dt) {
  // A timer already at or below zero reports false, so the end step tied to it runs once for each
  // time it is started. With 0.010 left and a dt of 0.016 it drops to -0.006 and returns true; the
  // next frame returns false at this line.
  if (timer <= 0) return false;
  timer -= dt;
  return timer <= 0;
}

void ReturnEffect(std::string_view name, EffectHandle& handle) {
  if (PooledSpawner* spawner = PooledSpawner::instance.get()) spawner->ReturnToPool(std::string(name), handle);
}

// Yaw only, towards the point from the root.
engine::Quaternion YawTowards(const engine::Transform& root, Vector3 point) {
  // The height difference is left out, so a body never tilts up or down. Yaw is measured from +z:
  // a point straight along +x gives 90 degrees.
  const Vector3 v = point - root.position();
  const float yaw = std::atan2(v.x, v.z) * engine::Mathf::Rad2Deg;
  return engine::Quaternion::Euler(0, yaw, 0);
}

HitInfo PlainHit(float damage) {
  HitInfo hit;
  hit.damage = damage;
  hit.allow_area_effects = true;
  return hit;
}

}  // namespace

// No line here writes health: ApplyContinuousDamage lowers it every frame from the same rates.
// This step gathers what is shown, so its slower ticks set how often numbers appear, not how fast
// the enemy loses health.
void EnemyManager::UpdateDamageIntake(Enemy& e) {
  const float dt = frame_.dt;
  // Rates and damage-over-time ticks become numbers every 0.1 s and every second.
  if (e.continuous_damage_rate > 0) {
    e.rate_tick += dt;
    if (e.is_inactive) {
      e.recent_damage += e.continuous_damage_rate * e.rate_tick;
    } else if (e.rate_tick >= 0.1f) {
      e.recent_damage += e.continuous_damage_rate * e.rate_tick;
      e.rate_tick -= 0.1f;
    }
  } else {
    // With no rate running the partial interval is dropped, so a new rate waits a full 0.1 s for
    // its first number.
    e.rate_tick = 0;
    e.continuous_was_critical = false;
  }
  if (e.dot_per_tick > 0) {
    e.dot_tick += dt;
    if (e.is_inactive) {
      e.recent_damage += e.dot_per_tick * e.dot_tick;
    } else if (e.dot_tick >= 1.0f) {
      // Only whole stacks count, as in ApplyContinuousDamage: 2.7 stacks at 5 per tick give 10 for
      // a tick of exactly one second.
      const float v = std::trunc(e.dot_stacks) * e.dot_tick * e.dot_per_tick;
      Player::damage_dealt_total += static_cast<double>(v);
      e.recent_damage += v;
      e.dot_tick -= 1.0f;
    }
  }
  // All hits of a frame show as one number and one flash.
  if (e.recent_damage > 0) {
    e.PlayHitReaction(e.recent_damage);
    e.ShowDamageNumber(e.recent_damage, e.hit_was_critical || e.continuous_was_critical, e.dot_per_tick > 0,
                       e.hit_was_weak_spot);
    e.recent_damage = 0;
    // Both hit flags belong to the batch just shown and must not colour the next one. The critical
    // flag of the continuous rate stays, because it lasts as long as the rate does.
    e.hit_was_critical = false;
    e.hit_was_weak_spot = false;
    e.UpdateHealthGauge(true);
    e.StartHitFlash(true);
  }
  e.UpdateStatusTint();
  const GameManagerView* gm = GameManagerView::Current();
  if (gm != nullptr && gm->enemy_update_flag) e.ResetDamageNumber();
}

// t2 is a squared distance: it is held against slow_range_sq as it stands and against the aura
// radius squared, so a radius of 5 reaches while t2 is below 25. near_target_slow is one field of
// the manager, overwritten by each enemy that gets this far, so it has to be used before the next
// enemy's call.
void EnemyManager::ApplyProximityRules(Enemy& e, float t2) {
  if (difficulty.empty()) return;
  const EnemyDifficulty& all = difficulty[0];
  if (all.slow_range_sq <= 0 && all.aura_radius <= 0) return;
  near_target_slow = t2 < all.slow_range_sq ? all.slow_percent : 0.0f;
  // Testing dot_remaining keeps the aura from restarting damage over time that still runs; it
  // applies again once that has run out. A maximum health of 500 passes 8 as the first argument.
  if (t2 < all.aura_radius * all.aura_radius && e.dot_remaining <= 0) {
    e.ApplyDamageOverTime(e.GetMaxHealth(-1) * 0.016f, 0.5f, 0);
  }
}

// Returns true only when this frame's damage brought health to zero or below, and by then Die has
// already been called.
bool EnemyManager::ApplyContinuousDamage(Enemy& e) {
  const float dt = frame_.dt;
  e.rate_damage_frame = dt * e.continuous_damage_rate;
  e.dot_damage_frame = std::trunc(e.dot_stacks) * e.dot_per_tick * dt;
  // Leaving here when there is no damage also keeps the hit marker from firing for idle enemies.
  if (e.rate_damage_frame + e.dot_damage_frame <= 0) return false;
  if (e.rate_damage_frame > 0) {
    // The weapon is credited before health is lowered and for no more than the health left: with 3
    // health and 5 damage it is credited with 3.
    if (WeaponView* weapon = WeaponView::Of(e.continuous_weapon))
      weapon->AddSecondaryDamage(std::min(e.rate_damage_frame, std::max(e.health, 0.0f)));
    e.health -= e.rate_damage_frame;
    // While a rate is on the enemy, stacks jump to 1 and then grow by one whole stack per second.
    // This frame's share of the damage over time was worked out above, so the growth counts from
    // the next frame.
    e.dot_stacks = e.dot_stacks < 1 ? 1.0f : e.dot_stacks + dt;
  }
  if (e.dot_damage_frame > 0) e.health -= e.dot_damage_frame;
  HudNotices::hit_marker.Invoke(true, false, false);
  if (e.health > 0) return false;
  e.Die(e.main_hitbox, 0, {}, false, false);
  return true;
}

// The order of the steps matters, since later ones read what earlier ones left: the exposed timer
// counts down before the lingering damage tests it, and the flash fade uses dot_remaining as
// already lowered.
void EnemyManager::UpdateStatusTimers(Enemy& e, float t2) {
  FrameContext& f = frame_;
  const float dt = f.dt;
  Player* player = f.player;
  engine::Transform& root = RootOf(e);
  if (e.execute_cooldown > 0) e.execute_cooldown -= dt;
  if (Tick(e.dot_remaining, dt)) e.EndStatus(13);
  if (e.speed_ramp_max > 0 && e.move_speed < e.speed_ramp_max) e.move_speed += e.speed_ramp_rate * dt;
  if (Tick(e.immobilize_cooldown, dt)) e.immobilize_cooldown = 0;
  if (Tick(e.stun_remaining, dt)) e.stun_remaining = 0;
  if (e.immobilize_remaining > 0) {
    // Counted before the timer is lowered, so the enemy is still included in the frame in which
    // its immobilization ends.
    immobilized_count += 1;
    if (Tick(e.immobilize_remaining, dt)) e.EndStatus(12);
  }
  if (e.chill_time > 0) {
    // The time does not run down in a frame that has chill_counted set.
    if (!e.chill_counted) e.chill_time -= dt;
    if (e.chill_time <= 0) {
      e.chill_time = 0;
      e.chill_slow = 0;
    } else {
      const float period = chill_period > 0 ? chill_period : 1.0f;
      // The slow fades in step with the time left: 0.5 left of a period of 2 with a maximum of 40
      // gives 10. A period of zero or less is replaced by 1, which avoids dividing by zero.
      e.chill_slow = e.chill_time / period * e.chill_slow_max;
    }
  }
  // "Advanced this frame" must not outlive the frame, or the next hit would never count.
  e.chill_counted = false;
  if (e.face_player_remaining > 0) {
    // The rotation is set anew each frame so that the enemy follows a moving target; when the
    // timer ends, the agent's own rotation updates are switched on again.
    root.set_rotation(YawTowards(root, f.body));
    if (Tick(e.face_player_remaining, dt)) {
      e.face_player_remaining = 0;
      if (e.agent) e.agent->set_update_rotation(true);
    }
  }
  if (Tick(e.knockback_duration, dt)) {
    e.knockback_duration = 0;
    // Only an enemy without a behaviour is set moving again here, towards a point 1.75 below the
    // body position.
    if (e.agent && !e.behaviour) {
      if (e.agent->is_stopped()) e.agent->set_is_stopped(false);
      MoveAgentOnLink(e, f.body - Vector3{0, 1.75f, 0});
    }
  }
  if (Tick(e.vulnerable_remaining, dt)) {
    e.vulnerable_remaining = 0;
    e.HideStatusIcon(2);
  }
  if (Tick(e.burst_timer, dt)) e.SpawnDamageBurst(t2);
  if (Tick(e.slow_remaining, dt)) {
    e.slow_remaining = 0;
    e.HideStatusIcon(6);
    e.slow_fraction = 0;
  }
  if (Tick(e.resize_remaining, dt)) {
    e.resize_remaining = 0;
    root.set_local_scale(e.base_scale);
    for (const Ref<engine::Transform>& part : e.resize_parts) {
      if (part) part->set_local_scale(Vector3{1, 1, 1});
    }
    e.move_speed = e.GetMoveSpeed();
  }
  if (Tick(e.lingering_area_remaining, dt)) e.lingering_area_remaining = 0;
  if (Tick(e.flee_remaining, dt)) {
    e.flee_remaining = 0;
    const float c = RunModifiers::GetModifiedStat(0.0f, kModFleeBlastChance, true);
    // The chance is a percentage: a value of 25 passes when the random draw is below 0.25.
    if (c > 0 && engine::Random::value() < c * 0.01f) {
      const Vector3 at = AnchorOf(e);
      WeaponlessDamage::InSphere(at, 6.0f, 200.0f, &e);
      PooledSpawner::SpawnAt(std::string(kFleeEndEffect), at);
    }
    if (e.agent && e.agent->is_on_nav_mesh()) e.agent->set_is_stopped(false);
  }
  if (Tick(e.stack_timer, dt)) {
    e.stack_timer = 0;
    e.stack_hits = 0;
  }
  const bool long_exposure = player != nullptr && player->long_exposure;
  // The boss test comes before Tick, so with long exposure a boss's timer is not lowered at all
  // and the boss stays exposed. For other enemies long exposure turns the end of the timer into
  // death; without it only the effect goes back to the pool.
  if (e.exposed_remaining > 0 && !(e.IsBoss() && long_exposure) && Tick(e.exposed_remaining, dt)) {
    if (long_exposure) {
      e.Die({}, 0, {}, false, false);
    } else {
      ReturnEffect(Enemy::kExposedEffect, e.exposed_effect_handle);
    }
    e.exposed_remaining = 0;
  }
  if (Tick(e.guard_remaining, dt)) e.guard_remaining = 0;
  if (e.lingering_remaining > 0) {
    f.lingering_seen += 1;
    // Each weapon with the trait adds 20 per second. Three give 60, and if the modifiers leave
    // that unchanged, an exposed enemy's figure becomes 72.
    const float w = 20.0f * static_cast<float>(player != nullptr ? player->CountWeaponsWithTrait(kUpgradeLingeringDamage) : 0);
    RunModifiers::PushCondition(24, e.IsBoss() ? 1.0f : 0.0f, 35, static_cast<float>(lingering_count), 0);
    float dps = RunModifiers::GetModifiedStat(w, kModLingeringDamage, true);
    if (e.exposed_remaining > 0) dps *= 1.2f;
    // The damage takes one route or the other: while the area timer runs it goes out as a sphere
    // of radius 2 round the anchor, otherwise straight to the main hitbox.
    if (e.lingering_area_remaining > 0) {
      WeaponlessDamage::InSphere(AnchorOf(e), 2.0f, dps * dt, nullptr);
    } else if (e.main_hitbox) {
      e.main_hitbox->TakeHit(PlainHit(dps * dt));
    }
    if (Tick(e.lingering_remaining, dt)) {
      ReturnEffect(Enemy::kLingeringEffect, e.lingering_effect_handle);
      e.lingering_remaining = 0;
    }
  }
  // The gauge is looked up only when a timer needs it: most enemies' timers are idle.
  if (e.gauge_ease_timer > 0) {
    MaterialFloatController* gauge = e.health_gauge.get();
    // Each frame closes part of the gap between trailing value and health fraction, about 24% at a
    // dt of 0.016. Such steps do not land exactly on the target, so the end of the timer sets the
    // value outright.
    if (gauge != nullptr) gauge->SetValueB(engine::Mathf::Lerp(gauge->value_b, gauge->value_a, dt * 15.0f));
    if (Tick(e.gauge_ease_timer, dt)) {
      e.gauge_ease_timer = 0;
      if (gauge != nullptr) gauge->SetValueB(gauge->value_a);
    }
  }
  // The pulse has to finish before the easing starts. As this comes after the easing step, the 0.5
  // s begin to count in the next frame.
  if (Tick(e.gauge_pulse_timer, dt)) {
    e.gauge_pulse_timer = 0;
    e.gauge_ease_timer = 0.5f;
  }
  // The checks before Tick stop the timer itself for elites and the final boss clone, so it does
  // not hide their gauges.
  if (!e.IsElite() && e.kind_id != kEnemyFinalBossClone && Tick(e.gauge_visible_timer, dt)) {
    e.gauge_visible_timer = 0;
    if (MaterialFloatController* gauge = e.health_gauge.get()) gauge->game_object()->SetActive(false);
  }
  if (Tick(e.flash_hold_timer, dt)) e.flash_hold_timer = 0;
  // A burning body keeps half its tint; everything else fades back to none.
  const float flash_target = e.dot_remaining > 0 ? 0.5f : 0.0f;
  if (e.flash_amount > flash_target) {
    // At 10 per second a full tint on an enemy that is not burning is gone after 0.1 s.
    e.flash_amount -= 10.0f * dt;
    if (e.flash_amount <= 0) e.flash_amount = flash_target;
    e.SetFlashTint(e.flash_amount);
  }
  if (Tick(e.flash_timer, dt)) {
    e.flash_hold_timer = 0.08f;
    e.flash_amount = 1.0f;
  }
  if (Tick(e.hit_reaction_cooldown, dt)) e.hit_reaction_cooldown = 0;
  if (e.tag_remaining > 0) {
    e.tag_remaining -= dt;
    if (e.tag_remaining > 0) {
      // 625 is 25 squared, so tagged enemies closer than 25 are counted.
      if (t2 < 625.0f && player != nullptr) player->tagged_near_count += 1;
    } else {
      e.tag_remaining = 0;
      ReturnEffect(Enemy::kTagEffect, e.tag_effect_handle);
    }
  }
  // The field-wide abilities.
  if (pulse_now && e.main_hitbox && !e.ignores_pulse) {
    // The bonus is a fraction: 0.5 makes the pulse deal 15, and with no player it stays at 10.
    const float bonus = player != nullptr ? player->GetClassDamageBonusC(true) : 0.0f;
    e.main_hitbox->TakeHit(PlainHit(10.0f * (1.0f + bonus)));
  }
  // This is tested per enemy on each update, so one that appears during the freeze is halted as
  // well.
  if (freeze_remaining > 0 && !e.is_halted) {
    e.HaltAgent();
  } else if (freeze_remaining <= 0 && e.is_halted) {
    e.is_halted = false;  // the speed step restores the agent's speed in the next frame
  }
  // The first eligible boss to get here uses up the remaining frames, so one activation kills one
  // boss. The two final kinds are passed over and leave the count running for another.
  if (boss_kill_frames > 0 && e.IsBoss() && e.kind_id != kEnemyFinalBoss && e.kind_id != kEnemyFinalBossClone) {
    e.Die({}, 0, {}, false, false);
    boss_kill_frames = 0;
  }
}

void EnemyManager::UpdateDelayedDeath(Enemy& e) {
  const float dt = frame_.dt;
  const bool exempt = e.kind_id == kEnemyFinalBoss || e.kind_id == kEnemyFinalBossClone;
  if (e.death_delay > 0) {
    e.death_delay -= dt;
    if (e.death_delay <= 0 && !exempt) {
      e.death_delay = 0;
      e.Die({}, 0, {}, false, true);
      PooledSpawner::SpawnAt(std::string(kKillAllEffect), RootOf(e).position());
    }
  }
  // Two seconds after the kill-all pickup every enemy draws its moment of death in the time left.
  if (kill_all_timer > 0 && kill_all_timer < 10.0f && e.death_delay == 0 && !exempt && e.kind_id != kEnemyNoKind) {
    e.death_delay = engine::Random::Range(0.0f, kill_all_timer);
  }
}

}  // namespace game
