/*
 * Counts one timer down and, once it is spent and an enemy is within SweepRadius, damages that
 * radius in a single call around the player's body. GetCooldown then refills the timer. The fire
 * input and the base Tick take no part, so Tick has to do all of the weapon's per-frame work
 * itself.
 */
#include "src/weapon_kinds/cone_sweep_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "src/scene/pooled_spawner.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/scene/player.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/area_damage.h"

namespace game {

const engine::FieldTable<ConeSweepWeapon> ConeSweepWeapon::fields{WeaponBase::fields,
                                                                  {{"animator", &ConeSweepWeapon::animator}}};
ENGINE_COMPONENT(ConeSweepWeapon);
[[maybe_unused]] static const bool kConeSweepWeaponRegistered =
    WeaponBase::RegisterWeaponKind<ConeSweepWeapon>("ConeSweepWeapon", {ConeSweepWeapon::kTypeId});

void ConeSweepWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  // A refresh that keeps the stacks leaves the running cooldown alone, so it cannot be used to
  // shorten or restart the wait.
  if (!keep_stacks) reload_timer = kFreshStartDelay;
}

void ConeSweepWeapon::Tick(float dt) {
  reload_timer -= dt;
  AddActiveTime(dt);
  if (reload_timer > 0.0f) return;
  Player* player = GameState::player.get();
  if (player == nullptr) return;
  const engine::Ref<engine::Transform> body = player->body ? player->body : player->transform();
  const float r = SweepRadius();
  // Without an enemy near, the timer stays spent: the sweep comes in the first frame one is.
  if (!HasEnemyInRange(r, body, 0.0f)) return;
  const engine::Vector3 at = body->position();
  // The threshold is a cosine: 0.5 is the cosine of 60 degrees, measured from the view direction.
  float threshold = kFrontCone;
  if (level >= level_passive::kMaxLevel) {
    threshold = 0.0f;
    // The scale is a diameter: a reach_bonus of 12 gives r = 6 and a ring scaled to 12.
    if (const engine::Ref<engine::GameObject> ring = PooledSpawner::SpawnAt(std::string(kRingEffect), at, body))
      ring->transform()->set_local_scale(engine::Vector3::one() * (2.0f * r));
  }
  const engine::Vector3 forward = player->camera_transform ? player->camera_transform->forward() : body->forward();
  DealAreaDamage(engine::Ref<WeaponBase>(this), nullptr, at, ComputeDamage(0.0f), r, false, false, at,
                 AreaDamageCone{threshold, forward, at});
  PlayMuzzleParticles();
  // Assigned, not added: time spent below zero waiting for an enemy does not shorten the next
  // cooldown.
  reload_timer = GetCooldown();
  if (animator) animator->SetTrigger(kAttackTrigger);
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(std::string(kSweepSound), 0, 1.0f);
}

}  // namespace game
