/*
 * Launch starts the base projectile, sets its life and starts its trail and glow;
 * CountDownLifetime then wears that life down. The call that uses it up blasts the area through
 * the owner weapon, ends the visuals through StopVisual and clears the recorded hits.
 */
#include "src/weapon_kinds/delayed_blast_projectile.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// The glow's settings at launch: its intensity, its spread and its core, which matches the intensity.
constexpr const char* kGlowIntensity = "Intensity";
constexpr const char* kGlowSpread = "Spread";
constexpr const char* kGlowCore = "Core";
constexpr float kIntensity = 4.0f;
constexpr float kSpread = 1.5f;

}  // namespace

const engine::FieldTable<DelayedBlastProjectile> DelayedBlastProjectile::fields{
    WeaponProjectile::fields,
    {{"glow", &DelayedBlastProjectile::glow},
     {"trail", &DelayedBlastProjectile::trail},
     {"life_span", &DelayedBlastProjectile::life_span},
     {"blast_sound", &DelayedBlastProjectile::blast_sound}}};
ENGINE_COMPONENT(DelayedBlastProjectile);

void DelayedBlastProjectile::Launch() {
  WeaponProjectile::Launch();
  // Follows the base launch so that a positive life_span has the last word on lifetime.
  if (life_span > 0) lifetime = life_span;
  if (trail) {
    trail->transform()->SetParent(transform(), true);
    trail->transform()->set_position(transform()->position());
    trail->Play();
  }
  if (glow) {
    glow->SetFloat(kGlowIntensity, kIntensity);
    glow->SetFloat(kGlowSpread, kSpread);
    glow->SetFloat(kGlowCore, kIntensity);
  }
}

void DelayedBlastProjectile::CountDownLifetime(float dt) {
  // Spent life returns here, so the blast does not repeat: 0.01 s left less a 0.016 s frame blasts
  // at -0.006, and the next call stops at this line.
  if (lifetime <= 0) return;
  lifetime -= dt;
  if (lifetime > 0) return;
  const engine::Vector3 at = transform()->position();
  if (!impact_effect.empty()) PooledSpawner::SpawnAt(impact_effect, at);
  if (owner) {
    // The factor goes into both damage and area: with value_6 at 0.5 and a computed damage of 10,
    // the damage passed on is 5, or 10 at the highest level.
    const float m = owner->level >= level_passive::kMaxLevel ? 2.0f : 1.0f;
    WeaponBase::DealAreaDamage(owner, nullptr, at, owner->StatsRow().value_6 * owner->ComputeDamage(0) * m,
                               owner->GetAreaValue() * m, false, false, at, AreaDamageCone{});
  }
  StopVisual();
  hit_tracker.ClearHits();
  if (GameState::sound_player) GameState::sound_player->PlaySound(blast_sound, 0, 1.0f);
}

void DelayedBlastProjectile::StopVisual() {
  // Detached before the base stop, so that the trail is no longer under the projectile when that
  // runs; Launch attaches it again.
  if (trail) {
    trail->transform()->SetParent({}, true);
    trail->Stop();
  }
  WeaponProjectile::StopVisual();
}

}  // namespace game
