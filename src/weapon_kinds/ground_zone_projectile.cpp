/*
 * Carries a grenade from flight to a standing damage zone. Launch resets it for flight, OnImpact
 * either raises the zone or ends the grenade, RestoreVisual deals damage while the zone stands,
 * and StopVisual hides it and tells the weapon to forget it. Whether the zone object is active
 * separates the two phases, and landing overwrites the inherited lifetime with the zone's. Radius
 * and life come from the owner's level through LevelEntry.
 */
#include "src/weapon_kinds/ground_zone_projectile.h"

#include <algorithm>
#include <string>

#include "engine/app/debug.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_query.h"
#include "engine/physics/rigidbody.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy_manager.h"
#include "src/weapon_kinds/zone_grenade_weapon.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

constexpr const char* kZoneLandingSound = "GrenadeZoneLand";
// The ground is looked for below the landing point: a sphere cast from 3 m above it, 10 m down.
constexpr float kGroundProbeRadius = 0.6f;
// The cast starts 3 above and runs 10, so its sphere centre ends 7 below the impact point;
// starting above keeps ground level with that point in reach.
constexpr float kGroundProbeHeight = 3.0f;
constexpr float kGroundProbeLength = 10.0f;
constexpr float kZoneLift = 0.45f;  // the zone stands this far off the ground

}  // namespace

const engine::FieldTable<GroundZoneLevel> GroundZoneLevel::fields{{"size", &GroundZoneLevel::size},
                                                                 {"life", &GroundZoneLevel::life}};

const engine::FieldTable<GroundZoneProjectile> GroundZoneProjectile::fields{
    WeaponProjectile::fields,
    {{"flight_visual", &GroundZoneProjectile::flight_visual},
     {"zone", &GroundZoneProjectile::zone},
     {"zone_audio", &GroundZoneProjectile::zone_audio},
     {"zone_levels", &GroundZoneProjectile::zone_levels}}};
ENGINE_COMPONENT(GroundZoneProjectile);

void GroundZoneProjectile::Awake() {
  WeaponProjectile::Awake();
  if (static_cast<int>(zone_levels.size()) < kLevelCount) {
    engine::Debug::LogError("ground zone '" + game_object()->name() + "': its level table has " +
                            std::to_string(zone_levels.size()) + " entries, not 5; it leaves no zone");
    // An empty table makes LevelEntry return null, which sends an impact down the branch that ends
    // the grenade.
    zone_levels.clear();
  }
}

// Null means no zone is possible: no table or no owner. Otherwise the level is clamped into the
// table, so with five entries level 7 reads entry 4 and level -1 reads entry 0.
const GroundZoneLevel* GroundZoneProjectile::LevelEntry() const {
  if (zone_levels.empty() || !owner) return nullptr;
  const int i = std::clamp(owner->level, 0, static_cast<int>(zone_levels.size()) - 1);
  return &zone_levels[static_cast<std::size_t>(i)];
}

bool GroundZoneProjectile::ZoneActive() const { return zone && zone->game_object()->active_self(); }

void GroundZoneProjectile::Launch() {
  WeaponProjectile::Launch();
  // A zone still active from an earlier flight would make OnImpact ignore the next landing.
  if (zone) zone->game_object()->SetActive(false);
  if (flight_visual) flight_visual->SetActive(true);
  stack = 0.0f;
}

void GroundZoneProjectile::OnImpact(engine::Ref<engine::Collider> /*other*/, const std::string& tag) {
  // A standing zone has landed: what walks into it is its target, not a new landing.
  if (ZoneActive()) return;
  engine::RaycastHit hit;
  const engine::Vector3 from = transform()->position() + engine::Vector3::up() * kGroundProbeHeight;
  const GroundZoneLevel* entry = LevelEntry();
  const bool ground = entry != nullptr && engine::Physics::SphereCast(from, kGroundProbeRadius, engine::Vector3::down(),
                                                                      hit, kGroundProbeLength,
                                                                      EnemyManager::ground_mask());
  if (ground) {
    // Lifting along the normal, not straight up, keeps the zone 0.45 off a slope's surface too.
    zone_center = hit.point + hit.normal * kZoneLift;
    if (zone) {
      zone->set_rotation(engine::Quaternion::FromToRotation(engine::Vector3::up(), hit.normal));
      zone->set_position(zone_center);
      zone->set_local_scale(engine::Vector3::one() * entry->size);
      zone->game_object()->SetActive(true);
    }
    // Stopped and freed from gravity, the grenade stays put while its zone stands.
    if (body) {
      body->set_velocity(engine::Vector3::zero());
      body->set_use_gravity(false);
    }
    // Replaces what was left of the flight time, so a long flight does not shorten the zone.
    lifetime = entry->life;
    if (zone_audio) zone_audio->Play();
    if (flight_visual) flight_visual->SetActive(false);
  } else {
    SpawnImpactEffect(tag);
    StopVisual();
  }
  if (GameState::sound_player) GameState::sound_player->PlaySound(kZoneLandingSound, 0, 1.0f);
}

void GroundZoneProjectile::RestoreVisual(float dt) {
  WeaponProjectile::RestoreVisual(dt);
  if (!ZoneActive() || !owner) return;
  const GroundZoneLevel* entry = LevelEntry();
  if (entry == nullptr) return;
  // Damage is per second: 40 over a 0.02 s frame deals 0.8.
  const float damage = owner->ComputeDamage(0) * dt;
  WeaponBase::DealAreaDamage(owner, nullptr, zone_center, damage, entry->size, false, false, zone_center,
                             AreaDamageCone{});
}

void GroundZoneProjectile::StopVisual() {
  if (zone) zone->game_object()->SetActive(false);
  // Kept before the base call so the weapon can still be told afterwards, whatever that call does
  // to owner. A null owner or another kind of weapon fails the cast and is skipped.
  const engine::Ref<WeaponBase> weapon = owner;
  WeaponProjectile::StopVisual();
  if (ZoneGrenadeWeapon* grenade = dynamic_cast<ZoneGrenadeWeapon*>(weapon.get())) {
    grenade->ForgetZone(engine::Ref<GroundZoneProjectile>(this));
  }
}

void GroundZoneProjectile::AddLife(float seconds) {
  lifetime += seconds;
  // Counted apart from lifetime, so the added seconds can be told from the level's own life.
  stack += seconds;
}

}  // namespace game
