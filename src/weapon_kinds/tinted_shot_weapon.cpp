/*
 * Shows two upgrades on a plain shot weapon: ApplyUpgrade swaps the body's material, and
 * PlayMuzzleParticles chooses its particles by whether the first of them is held. Reaching the top
 * level adds a modifier record, kept in level_bonus so that OnLevelRemoved can take it out.
 */
#include "src/weapon_kinds/tinted_shot_weapon.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/weapon_ammo_counter.h"

namespace game {

const engine::FieldTable<TintedShotWeapon> TintedShotWeapon::fields{
    WeaponBase::fields,
    {{"upgrade12_material", &TintedShotWeapon::upgrade12_material},
     {"upgrade13_material", &TintedShotWeapon::upgrade13_material},
     {"body_renderer", &TintedShotWeapon::body_renderer},
     {"upgrade12_particles", &TintedShotWeapon::upgrade12_particles},
     {"condition_value", &TintedShotWeapon::condition_value}}};
ENGINE_COMPONENT(TintedShotWeapon);
[[maybe_unused]] static const bool kTintedShotWeaponRegistered =
    WeaponBase::RegisterWeaponKind<TintedShotWeapon>("TintedShotWeapon", {3});

void TintedShotWeapon::ApplyUpgrade(int index) {
  WeaponBase::ApplyUpgrade(index);
  // The base has already applied the upgrade by this point, so a missing renderer costs only the
  // new material.
  if (!body_renderer) return;
  if (index == kTintUpgradeA && upgrade12_material) body_renderer->set_material(upgrade12_material);
  if (index == kTintUpgradeB && upgrade13_material) body_renderer->set_material(upgrade13_material);
}

void TintedShotWeapon::Fire(bool /*automatic*/) { Shoot(false, 0.2f, false, false, 0, true, 0, false, {}); }

void TintedShotWeapon::PlayMuzzleParticles() {
  if (GetHitMask(kTintUpgradeA)) {
    // With this upgrade the base particles are not played, even when no replacement is set.
    if (upgrade12_particles) upgrade12_particles->Play();
  } else {
    WeaponBase::PlayMuzzleParticles();
  }
  if (muzzle && counter && counter->weapon_transform) {
    // The muzzle takes the inverse of the weapon transform's local rotation: a turn of 30 degrees
    // there becomes -30 about the same axis here. It is refreshed each time the muzzle particles
    // are played.
    muzzle->set_local_rotation(engine::Quaternion::Inverse(counter->weapon_transform->local_rotation()));
  }
}

bool TintedShotWeapon::OnLevelApplied(int level) {
  if (level < level_passive::kMaxLevel) return false;
  level_bonus = ModifierRecord(3, 0.0f, GameState::IsVariantB() ? 15.0f : 50.0f, 0, 3,
                               static_cast<float>(condition_value), 0, 2, 1.0f);
  RunModifiers::AddModifier(level_bonus);
  return false;
}

void TintedShotWeapon::OnLevelRemoved(int /*old_level*/) { level_passive::RemoveAndClear(level_bonus); }

}  // namespace game
