/*
 * Charges and discharges through the base class, passing a fixed range of 10 to the charge cycle.
 * The EnableHitZone message does the work of a swing: it opens the hit window, adds a variant shot
 * at the top level and spawns the trail at the muzzle. DisableHitZone turns the collider off
 * again.
 */
#include "src/weapon_kinds/swing_shot_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "src/scene/pooled_spawner.h"
#include "src/core/game_state.h"
#include "src/scene/player.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

namespace {

constexpr const char* kSwingShotEffect = "SwingTrail";
constexpr float kSwingShotRange = 10.0f;

}  // namespace

const engine::FieldTable<SwingShotWeapon> SwingShotWeapon::fields{RechargingWeapon::fields, {}};
const engine::MessageTable<SwingShotWeapon> SwingShotWeapon::messages{
    RechargingWeapon::messages,
    {{"EnableHitZone", &SwingShotWeapon::EnableHitZone}, {"DisableHitZone", &SwingShotWeapon::DisableHitZone}}};
ENGINE_COMPONENT(SwingShotWeapon);
[[maybe_unused]] static const bool kSwingShotWeaponRegistered =
    WeaponBase::RegisterWeaponKind<SwingShotWeapon>("SwingShotWeapon", {58});

void SwingShotWeapon::Fire(bool /*automatic*/) { DischargeWhenReady(); }

void SwingShotWeapon::Tick(float /*dt*/) { ChargeCycle(kSwingShotRange); }

void SwingShotWeapon::RefreshWeaponModel(bool keep) { RechargingWeapon::RefreshWeaponModel(keep); }

void SwingShotWeapon::EnableHitZone() {
  OpenHitWindow();
  if (level >= level_passive::kMaxLevel) ShootVariant(false, false, true, false);
  // Only the effect needs the muzzle here, so this test stands after the hit window and the shot;
  // placed first, it would cancel both for a weapon without one.
  if (!muzzle) return;
  const engine::Ref<engine::GameObject> effect = PooledSpawner::SpawnAt(kSwingShotEffect, muzzle->position());
  const Player* player = GameState::player.get();
  // Without a player or camera the effect keeps the rotation it was spawned with.
  if (effect && player != nullptr && player->camera_transform)
    effect->transform()->set_rotation(engine::Quaternion::LookRotation(player->camera_transform->forward()));
}

}  // namespace game
