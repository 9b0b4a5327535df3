/*
 * Throws ground-zone grenades on a charge cycle and keeps the standing ones in live_zones so that
 * later hits can lengthen them. Tick drives the cycle, Fire spends the ready flag, throws and
 * starts the attack, and the next charge start ends that attack. ForgetZone takes a finished
 * grenade out of the list again.
 */
#include "src/weapon_kinds/zone_grenade_weapon.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "src/weapon_kinds/ground_zone_projectile.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

namespace {

constexpr float kZoneGrenadeRange = 20.0f;

}  // namespace

const engine::FieldTable<ZoneGrenadeWeapon> ZoneGrenadeWeapon::fields{
    RechargingWeapon::fields, {{"zone_life_bonus", &ZoneGrenadeWeapon::zone_life_bonus}}};
const engine::MessageTable<ZoneGrenadeWeapon> ZoneGrenadeWeapon::messages{RechargingWeapon::messages, {}};
ENGINE_COMPONENT(ZoneGrenadeWeapon);
[[maybe_unused]] static const bool kZoneGrenadeWeaponRegistered =
    WeaponBase::RegisterWeaponKind<ZoneGrenadeWeapon>("ZoneGrenadeWeapon", {28});

void ZoneGrenadeWeapon::Fire(bool /*automatic*/) {
  if (!ready || !armed) return;
  ready = false;
  const engine::Ref<engine::GameObject> thrown = ShootVariant(false, false, true, false);
  if (thrown) {
    const engine::Ref<GroundZoneProjectile> zone = thrown->GetComponent<GroundZoneProjectile>();
    // A pooled grenade may come back while it is still listed; a second entry would make OnKill
    // lengthen the same zone twice per hit.
    if (zone && std::find(live_zones.begin(), live_zones.end(), zone) == live_zones.end()) live_zones.push_back(zone);
  }
  PlayMuzzleParticles();
  SetAttack(true);
}

void ZoneGrenadeWeapon::Tick(float /*dt*/) { ChargeCycle(kZoneGrenadeRange); }

void ZoneGrenadeWeapon::RefreshWeaponModel(bool keep) {
  needs_line_of_sight = true;
  RechargingWeapon::RefreshWeaponModel(keep);
}

void ZoneGrenadeWeapon::OnChargeStarted() {
  RechargingWeapon::OnChargeStarted();
  SetAttack(false);
}

// Does nothing below the top level or for another weapon's hit. The cap is tested before the bonus
// is added: a zone with a gain of 9.5 is still given the full bonus, one at 10 gets none.
void ZoneGrenadeWeapon::OnKill(engine::Ref<WeaponBase> killing_weapon, engine::Ref<Enemy> /*killed*/) {
  if (level < level_passive::kMaxLevel || killing_weapon.get() != this) return;
  for (const engine::Ref<GroundZoneProjectile>& zone : live_zones) {
    if (zone && zone->stack < kZoneLifeCap) zone->AddLife(zone_life_bonus);
  }
}

engine::Ref<engine::GameObject> ZoneGrenadeWeapon::LaunchDirection(engine::Quaternion rotation, int /*index*/,
                                                                   bool grid) {
  return LaunchFromPool(rotation, grid);
}

// Erasing invalidates iterators, so this must not run while OnKill is walking the list.
void ZoneGrenadeWeapon::ForgetZone(engine::Ref<GroundZoneProjectile> zone) { std::erase(live_zones, zone); }

}  // namespace game
