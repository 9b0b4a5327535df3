// The statuses weapon hits put on an enemy and the look they give it.
#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/weapon_hit_stats.h"
#include "src/profile/unlock_registry.h"
#include "src/run/run_modifiers.h"
#include "src/run/stat_effect.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"
#include "src/scene/pooled_spawner.h"
#include "src/scene/status_icon_holder.h"
#include "src/scene/weapon_view.h"

namespace game {

using engine::Color;
using engine::Ref;
using engine::Vector3;

namespace {

constexpr std::string_view kBurstEffect = "DamageBurst";
constexpr std::string_view kSelfBurstEffect = "DamageBurstSelf";
const Color kImmobilizedTint{0, 0.75f, 1, 1};
const Color kLingeringTint{0.4f, 0.15f, 0.6f, 1};
const Color kDotTint{0.9f, 0.6f, 0, 1};
const Color kWhite{1, 1, 1, 1};

bool Active(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }

// Variant B's rules for the agent hold for a variant-A enemy on a carrier too (`on_carrier`).
bool VariantBManager() {
  const EnemyManager* em = GameState::enemy_manager.get();
  return em != nullptr && em->is_variant_b;
}

// The option of what hits show: 0 flash and numbers, 1 flash only, 2 numbers only.
int HitFeedback() { return GameState::options.option_value_38; }

// Puts a material into one slot of the renderer's shared materials, when the slot exists.
void SetSlot(engine::Renderer& renderer, int slot, Ref<engine::Material> material) {
  std::vector<Ref<engine::Material>> slots = renderer.shared_materials();
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return;
  slots[static_cast<std::size_t>(slot)] = material;
  renderer.set_shared_materials(slots);
}

void StopParticles(const Ref<engine::GameObject>& object) {
  if (!object) return;
  if (Ref<engine::ParticleSystem> ps = object->GetComponent<engine::ParticleSystem>()) ps->Stop(true);
}

}  // namespace

void Enemy::ShowStatusIcon(int k) {
  if (status_icons) status_icons->Show(k);
}

void Enemy::HideStatusIcon(int k) {
  if (status_icons) status_icons->Hide(k);
}

// Leaves an effect alone while its handle is alive, so renewing a status does not stack copies of
// its visual. Without effect_anchor it appears at the enemy's own position.
void Enemy::SpawnStatusEffect(std::string_view name, EffectHandle& handle) {
  PooledSpawner* spawner = PooledSpawner::instance.get();
  if (spawner == nullptr) return;
  const std::string key(name);
  if (spawner->IsHandleAlive(key, handle)) return;
  const Vector3 at = effect_anchor ? effect_anchor->position() : transform()->position();
  Ref<engine::GameObject> out;
  spawner->SpawnPooled(key, at, effect_anchor, 1.0f, out, handle, false);
}

// Starts or renews the damage-over-time status; the timer restarts instead of adding up. Under
// variant B the per_tick argument has no effect and repeated hits build dot_stacks, which
// EndStatus later takes off one at a time.
void Enemy::ApplyDamageOverTime(float per_tick, float duration, float stack_add) {
  if (is_inactive) return;
  dot_per_tick = std::max(per_tick, 1.0f);
  if (GameState::IsVariantB()) {
    // The first hit counts as a full stack whatever stack_add is: with stack_add 0.5, two hits
    // give 1, then 1.5. The cap is 10 before its modifier.
    dot_stacks += dot_stacks < 1 ? 1.0f : stack_add;
    dot_stacks = std::min(RunModifiers::GetModifiedStat(10.0f, kModDotStackCap, true), dot_stacks);
    // With no kModDotDamage change this comes to 15, or 18 on an exposed enemy; with the status
    // boost and a burst charge, 16.5 and 19.8.
    dot_per_tick = Active(kModStatusBoost) && burst_charges > 0 ? 16.5f : 15.0f;
    dot_per_tick = RunModifiers::GetModifiedStat(dot_per_tick, kModDotDamage, true);
    if (exposed_remaining > 0) dot_per_tick *= 1.2f;
  }
  dot_remaining = duration;
  dot_duration = duration;
  ShowStatusIcon(1);
  if (body_renderer && material_slot_a >= 0 &&
      material_slot_a < static_cast<int>(body_renderer->shared_materials().size())) {
    if (engine::Material* m = TintMaterial()) {
      m->SetFloat(kTintAmount, 0.5f);
      m->SetFloat(kOverlayB, 1.0f);
      m->SetFloat(kOverlayA, 0.0f);
    }
  }
  if (immobilize_remaining > 0) UnlockRegistry::Unlock(kUnlockDotOnImmobilised);
}

void Enemy::ApplyImmobilize(float duration, float immunity) {
  if (kind_id == kEnemyPartBoss) return;
  const bool variant_b = GameState::IsVariantB();
  // The cooldown is set in EndStatus, when an immobilise ends, so a hit during a running one can
  // still renew it.
  if (immobilize_cooldown <= 0) {
    // The bonus second also feeds immobilize_strength below: a duration of 2 becomes 3 for both.
    if (Active(kModStatusBoost) && dot_remaining > 0) duration += 1.0f;
    immobilize_remaining = duration;
    immobilize_strength = RunModifiers::GetModifiedStat(duration, kModImmobiliseStrength, true);
    immobilize_immunity = immunity;
    if ((VariantBManager() || on_carrier) && !IsBoss() && !IsElite()) {
      if (agent) agent->set_speed(0);
      if (animator) animator->SetFloat(kMoveSpeedId, 0);
    }
    particle_wait = particle_interval;
    particle_phase = particle_play_time;
    if (cycle_particles) cycle_particles->Stop(true);
    ShowStatusIcon(4);
    if (!variant_b && immobilize_effect_object) {
      if (kind_id == kEnemyNoKind || kind_id == kEnemyChaseBoss || kind_id == kEnemyBeamBoss) {
        if (Ref<engine::ParticleSystem> ps = immobilize_effect_object->GetComponent<engine::ParticleSystem>()) ps->Play();
      } else {
        immobilize_effect_object->SetActive(true);
      }
    }
  }
  // The cyan look shows even while the enemy is immune.
  if (body_renderer) {
    body_renderer->set_shared_materials(body_renderer->shared_materials());
    if (engine::Material* m = TintMaterial()) {
      m->SetFloat(kTintAmount, 1.0f);
      m->SetColor(kTintColor, kImmobilizedTint);
    }
    if (!variant_b && immobilize_effect_object) immobilize_effect_object->SetActive(true);
  }
}

void Enemy::AccumulateChill(int weapon_type_id) {
  // Calls made while the flag is set add nothing, so several hits before it is cleared count the
  // frame time once.
  if (chill_counted) return;
  chill_counted = true;
  chill_time += engine::Time::delta_time();
  const WeaponStatsRecord& row = weapon_hit_stats::Of(weapon_type_id);
  chill_slow_max = weapon_hit_stats::ChillSlow(row);
  const EnemyManager* em = GameState::enemy_manager.get();
  const float period = em != nullptr ? em->chill_period : 4.0f;
  if (period > 0 && chill_time >= period) {
    // Subtracting keeps the surplus: 4.01 seconds against a period of 4 leaves 0.01. The period is
    // spent even if ApplyImmobilize turns the hit down during its cooldown.
    chill_time -= period;
    ApplyImmobilize(weapon_hit_stats::ImmobilizeDuration(row), weapon_hit_stats::ImmobilizeImmunity(row));
  }
}

// Ends one status: 12 is the immobilise, 13 the damage over time. It clears the numbers, hides the
// icon and restores the look by enemy kind, because some bosses go back to current_material
// instead of the stored slot materials.
void Enemy::EndStatus(int which) {
  if (which == 12) {
    if (kind_id == kEnemyPartBoss) return;
    if ((VariantBManager() || on_carrier) && agent && animator) animator->SetFloat(kMoveSpeedId, 1.0f);
    immobilize_cooldown = immobilize_immunity;
    immobilize_remaining = 0;
    immobilize_strength = 0;
    HideStatusIcon(4);
    if (kind_id == kEnemyChaseBoss || kind_id == kEnemyBeamBoss) {
      if (body_renderer) SetSlot(*body_renderer, material_slot_b, current_material);
      StopParticles(immobilize_effect_object);
    } else {
      if (body_renderer) SetSlot(*body_renderer, material_slot_b, slot_b_material);
      if (immobilize_effect_object) immobilize_effect_object->SetActive(false);
    }
  } else if (which == 13) {
    if (GameState::IsVariantB()) {
      // Under variant B each expiry takes one stack and restarts the timer: 2.5 stacks go to 1.5,
      // then to 0.5, which is below 1 and ends the status after two durations.
      dot_remaining = dot_duration;
      dot_stacks -= 1.0f;
      if (dot_stacks >= 1.0f) return;
    }
    dot_remaining = 0;
    dot_duration = 0;
    dot_per_tick = 0;
    dot_stacks = 0;
    HideStatusIcon(1);
    if (kind_id == kEnemyChaseBoss || kind_id == kEnemyPartBoss) {
      if (body_renderer) SetSlot(*body_renderer, material_slot_a, current_material);
      StopParticles(dot_effect_object);
    } else if (kind_id == kEnemyBeamBoss) {
      if (body_renderer) {
        const std::vector<Ref<engine::Material>> slots = body_renderer->shared_materials();
        if (material_slot_a >= 0 && material_slot_a < static_cast<int>(slots.size()) &&
            slots[static_cast<std::size_t>(material_slot_a)]) {
          slots[static_cast<std::size_t>(material_slot_a)]->SetFloat(kFrostAmount, 0);
        }
      }
      if (dot_effect_object) dot_effect_object->SetActive(false);
    } else {
      if (body_renderer) SetSlot(*body_renderer, material_slot_a, slot_a_material);
      if (dot_effect_object) dot_effect_object->SetActive(false);
    }
  }
  if (body_renderer) body_renderer->set_shared_materials(body_renderer->shared_materials());
}

// A new value replaces what is left, even when it is smaller. Enemies of kEnemyNoKind get the
// value but no effect object.
void Enemy::ApplyLingeringDamage(float value) {
  lingering_remaining = value;
  if (kind_id != kEnemyNoKind) SpawnStatusEffect(kLingeringEffect, lingering_effect_handle);
}

void Enemy::ApplyMark(float value) {
  // A weaker mark does not lower a stronger one: 0.3 followed by 0.2 stays 0.3.
  mark_value = std::max(mark_value, value);
  ShowStatusIcon(0);
  SpawnStatusEffect(kMarkEffect, mark_effect_handle);
}

void Enemy::ApplyTag() {
  tag_remaining = 3.0f;
  SpawnStatusEffect(kTagEffect, tag_effect_handle);
}

void Enemy::ApplyExposed() {
  if (kind_id == kEnemyNoKind) return;
  const Player* player = GameState::player.get();
  // Set before the stats below are worked out, so their getters run with the exposure already in
  // place.
  exposed_remaining = player != nullptr && player->long_exposure ? 20.0f : 5.0f;
  attack_damage = GetAttackDamage(0);
  move_speed = GetMoveSpeed();
  max_health = GetMaxHealth(-1);
  // If max_health falls from 100 to 80, a health of 90 drops to 80 while 50 stays as it is.
  health = std::min(health, max_health);
  SpawnStatusEffect(kExposedEffect, exposed_effect_handle);
}

void Enemy::ApplySlow(float duration, float fraction) {
  // Under variant B a slow needs a variant-B manager and an agent, and bosses are exempt; outside
  // variant B none of these conditions applies.
  if (GameState::IsVariantB() && (!VariantBManager() || !agent || IsBoss())) return;
  // The latest slow wins, even over a stronger one: 0.5 followed by 0.2 leaves 0.2.
  slow_remaining = duration;
  slow_duration = duration;
  slow_fraction = fraction;
  ShowStatusIcon(6);
}

void Enemy::ArmBursts() {
  // Arms only an enemy with no charges, so further hits neither refill the two charges nor push
  // back the five-second timer.
  if (burst_charges != 0) return;
  burst_timer = 5.0f;
  burst_charges = 2;
}

// Fires one burst around the enemy and returns the charges left. Needs at least one charge: from 0
// the count would go to -1, and ArmBursts arms from 0 alone.
int Enemy::SpawnDamageBurst(float player_distance_sq) {
  const Vector3 anchor = effect_anchor ? effect_anchor->position() : transform()->position();
  PooledSpawner::SpawnAt(std::string(kBurstEffect), anchor);
  Player* player = GameState::player.get();
  // At level 10 this gives 7, or 7.7 with the status boost on an immobilised enemy; without a
  // player it comes to 0.
  float c = 0.7f * static_cast<float>(player != nullptr ? player->level : 0);
  if (Active(kModStatusBoost) && immobilize_remaining > 0) c *= 1.1f;
  WeaponlessDamage::InSphere(anchor, 5.0f, c, nullptr);
  // The burst charges the kills release while the player holds it; its gauge shows the charge.
  const StatEffect* release = RunModifiers::FindOwnerOfType<StatEffect>();
  if (player != nullptr && release != nullptr && release->type == StatEffectType::ReleaseKills) {
    ++player->kill_charge;
    if (HudView* hud = player->hud_view()) {
      hud->SetGaugeFill(Player::kKillChargeGauge, static_cast<float>(player->kill_charge), Player::kKillChargeGauge);
    }
  }
  // The cast drops fractions, so 0.9 gives no self hit, while 1 gives 100 damage and 2 gives 150.
  // The 400 below is the square of 20 units.
  const int b = static_cast<int>(RunModifiers::GetModifiedStat(0.0f, kModBurstHit, true));
  if (b > 0 && player_distance_sq < 400.0f && main_hitbox) {
    HitInfo hit;
    hit.damage = 50.0f * static_cast<float>(b + 1);
    main_hitbox->TakeHit(hit);
    PooledSpawner::SpawnAt(std::string(kSelfBurstEffect), anchor);
  }
  // Spent after the self hit, so an ArmBursts call made during that hit still finds a charge and
  // does nothing. The count goes 2, 1, 0, and the timer is set again only while a charge is left.
  burst_charges -= 1;
  burst_timer = burst_charges > 0 ? 5.0f : 0.0f;
  return burst_charges;
}

void Enemy::UpdateStatusTint() {
  // Every live enemy runs this every frame: unchanged values are not written again, and the
  // properties go by id, not by name.
  const int state = lingering_remaining > 0 ? 1 : dot_remaining > 0 ? 2 : immobilize_remaining > 0 ? 3 : 0;
  if (state == written_tint_state_ || !body_renderer) return;
  engine::Material* m = TintMaterial();
  if (m == nullptr) return;
  // Stored only once a material has been found, so a missing one is tried again on the next call.
  written_tint_state_ = state;
  static const int tint_amount = engine::Shader::PropertyToID(kTintAmount);
  static const int overlay_a = engine::Shader::PropertyToID(kOverlayA);
  static const int overlay_b = engine::Shader::PropertyToID(kOverlayB);
  static const int tint_color = engine::Shader::PropertyToID(kTintColor);
  if (lingering_remaining > 0) {
    m->SetFloat(tint_amount, 1);
    m->SetFloat(overlay_a, 0);
    m->SetColor(tint_color, kLingeringTint);
  } else if (dot_remaining > 0) {
    // tint_amount and overlay_b are not written here and keep their last values;
    // ApplyDamageOverTime sets them to 0.5 and 1.
    m->SetFloat(overlay_a, 0.5f);
    m->SetColor(tint_color, kDotTint);
  } else if (immobilize_remaining > 0) {
    m->SetFloat(tint_amount, 1);
    m->SetFloat(overlay_a, 1);
    m->SetFloat(overlay_b, 0);
    m->SetColor(tint_color, kImmobilizedTint);
  } else {
    m->SetFloat(tint_amount, 0);
    m->SetFloat(overlay_a, 0);
    m->SetColor(tint_color, kWhite);
  }
}

void Enemy::SetFlashTint(float amount) {
  static const int tint_amount = engine::Shader::PropertyToID(kTintAmount);
  if (engine::Material* m = TintMaterial()) m->SetFloat(tint_amount, amount);
}

void Enemy::StartHitFlash(bool strong) {
  if (!GameState::IsVariantB() || kind_id == kEnemyNoKind) return;
  const int feedback = HitFeedback();
  if (feedback != 0 && feedback != 1) return;
  // A running flash is neither restarted nor lengthened, so rapid hits do not stretch it.
  if (flash_timer > 0 || flash_hold_timer > 0) return;
  flash_timer = strong ? 0.2f : 0.1f;
  engine::Material* m = TintMaterial();
  if (m == nullptr) return;
  m->SetFloat(kTintAmount, 1);
  m->SetFloat(kOverlayA, 1);
  m->SetFloat(kOverlayB, 1);
  // Immobilise comes first here, whereas UpdateStatusTint puts lingering damage and damage over
  // time ahead of it; an enemy with all three flashes cyan.
  if (immobilize_remaining > 0) {
    m->SetFloat(kOverlayB, 0);
    m->SetFloat(kOverlayA, 0);
    m->SetColor(kTintColor, kImmobilizedTint);
  } else if (lingering_remaining > 0) {
    m->SetFloat(kOverlayA, 1);
    m->SetColor(kTintColor, kLingeringTint);
  } else if (dot_remaining > 0) {
    m->SetFloat(kOverlayB, 1);
    m->SetFloat(kOverlayA, 0);
    m->SetColor(kTintColor, kDotTint);
  } else {
    m->SetColor(kTintColor, kWhite);
  }
}

}  // namespace game
