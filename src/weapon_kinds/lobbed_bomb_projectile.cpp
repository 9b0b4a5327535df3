/*
 * Flies a bomb in two stages: a short wait after launch, then a gravity arc towards an aim point.
 * Launch fixes the aim, StartSlowdown sets the wait, and RestoreVisual calls Throw once the wait
 * is over and adds extra pull on the way down. OnImpact accepts a contact only while the bomb is
 * not rising and is near or below its landing point; it then ends the bomb or, at the highest
 * level, leaves a damaging zone. The thrown and impacted flags keep these stages in order.
 */
#include "src/weapon_kinds/lobbed_bomb_projectile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

constexpr float kThrowSeconds = 1.0f;
// The ground probe starts 6 units behind the bomb along its flight and is 18 long, so it reaches
// 12 units past it.
constexpr float kZoneProbeBack = 6.0f;
constexpr float kZoneProbeLength = 18.0f;

}  // namespace

const engine::FieldTable<LobbedBombProjectile> LobbedBombProjectile::fields{
    WeaponProjectile::fields,
    {{"blast_effects", &LobbedBombProjectile::blast_effects},
     {"marker", &LobbedBombProjectile::marker},
     {"lingering_zone", &LobbedBombProjectile::lingering_zone},
     {"throw_audio", &LobbedBombProjectile::throw_audio},
     {"excluded_tag", &LobbedBombProjectile::excluded_tag},
     {"impact_sound", &LobbedBombProjectile::impact_sound}}};
ENGINE_COMPONENT(LobbedBombProjectile);

bool LobbedBombProjectile::ZoneShown() const { return lingering_zone && lingering_zone->active_self(); }

void LobbedBombProjectile::Launch() {
  WeaponProjectile::Launch();
  thrown = false;
  // Cleared so that a ray that finds nothing cannot leave an earlier flight's aim in place.
  aim_hit = {};
  const Player* player = GameState::player.get();
  if (owner && player != nullptr && player->camera_transform) {
    // The aim is taken here, not at the throw, so turning during the wait does not move a point
    // the ray has found.
    engine::Physics::Raycast(owner->GetMountPosition(), player->camera_transform->forward(), aim_hit, kAimReach,
                             EnemyManager::ground_mask());
  }
  if (lingering_zone) lingering_zone->SetActive(false);
  impacted = false;
  if (marker) marker->SetActive(true);
}

void LobbedBombProjectile::StartSlowdown() {
  travel_elapsed = 0.0f;
  travel_duration = kThrowSeconds;
}

void LobbedBombProjectile::Throw() {
  const Player* player = GameState::player.get();
  // Returning here leaves thrown false, so RestoreVisual can try again on a later frame.
  if (player == nullptr || !player->camera_transform || !body) return;
  engine::Vector3 h = player->camera_transform->forward();
  // Dropping the height before normalising keeps the fallback distance the same however steeply
  // the camera looks.
  h.y = 0;
  h = h.normalized();
  const engine::Vector3 at = transform()->position();
  landing_point = player->transform()->position() + h * kFallbackAhead + engine::Vector3::down() * kFallbackDrop;
  float rise = kRiseHeight;
  engine::Vector3 offset = h * kFallbackAhead;
  float aim_height = 0.0f;
  if (aim_hit.collider) {
    landing_point = aim_hit.point;
    offset = aim_hit.point - at;
    // The top of the arc lies at least kRiseHeight above both the bomb and the aim: an aim 5 units
    // higher gives 5 + kRiseHeight, one 5 units lower gives kRiseHeight.
    rise = std::max(kRiseHeight, aim_hit.point.y - at.y + kRiseHeight);
    aim_height = aim_hit.point.y;
  }
  // The upward speed that gravity uses up exactly at the height of rise.
  const float vy = std::sqrt(2.0f * kGravity * rise);
  // Up to the top of the arc, then down to the aim's height at twice gravity's pull.
  const float fall = std::max(0.0f, 2.0f * (aim_height - (at.y + rise)) / (-2.0f * kGravity));
  // fall is the squared time of the descent, hence the root. With kGravity at 10, a rise of 5 and
  // an aim level with the bomb, vy is 10, the climb takes 1 s, the descent about 0.71 s, and the
  // horizontal offset is spread over 1.71 s.
  const float flight = vy / kGravity + std::sqrt(fall);
  // The arc is gravity's: the slowed first flight had none.
  body->set_use_gravity(true);
  body->set_velocity({offset.x / flight, vy, offset.z / flight});
  thrown = true;
  if (throw_audio) throw_audio->Play();
}

void LobbedBombProjectile::RestoreVisual(float dt) {
  WeaponProjectile::RestoreVisual(dt);
  // The test for a positive duration comes before the division. Once thrown is set, the throw does
  // not repeat.
  if (!thrown && !impacted && travel_duration > 0 && travel_elapsed / travel_duration > 1.0f) Throw();
  if (thrown && !impacted && body) {
    engine::Vector3 v = body->velocity();
    if (v.y < 0) {
      // The body's own gravity supplies the other half of the pull. Throw's flight time counts on
      // this doubling, so changing one without the other makes the bomb miss its landing point.
      v.y -= kGravity * dt;  // it falls twice as fast as it rose
      body->set_velocity(v);
    }
  }
  // Scaling by dt keeps the zone's damage per second independent of the frame rate.
  if (ZoneShown() && owner) {
    WeaponBase::DealAreaDamage(owner, nullptr, transform()->position(), kZoneDamagePerSecond * dt,
                               owner->GetAreaValue(), false, false, transform()->position(), AreaDamageCone{});
  }
}

void LobbedBombProjectile::OnImpact(engine::Ref<engine::Collider> other, const std::string& tag) {
  // Contacts during the wait or the climb are ignored, so the bomb does not burst on things beside
  // the thrower; after the impact further contacts do nothing.
  if (impacted || !thrown || !body || body->velocity().y > 0) return;
  const engine::Vector3 at = transform()->position();
  // Both conditions must hold for the bomb to pass on: once it is below the landing point's
  // height, a contact counts at any distance.
  if (engine::Vector3::Distance(at, landing_point) >= kLandingReach && at.y >= landing_point.y) {
    // Far from its landing point the bomb passes what it touches, but the floor it would sink
    // through ends it there, without a blast: it would fall for the rest of its life and leave the
    // weapon's later bombs to new objects.
    if (tag == kFloorTag) {
      StopVisual();
      hit_tracker.ClearHits();
    }
    return;
  }
  // Read before the velocity is zeroed below, because the ground probe needs the direction of
  // flight.
  const engine::Vector3 flight = body->velocity().normalized();
  WeaponProjectile::OnImpact(other, tag);
  if (GameState::sound_player) GameState::sound_player->PlaySound(impact_sound, 0, 1.0f);
  if (marker) marker->SetActive(false);
  body->set_velocity(engine::Vector3::zero());
  body->set_use_gravity(false);
  impacted = true;
  if (owner && owner->level >= level_passive::kMaxLevel && tag != excluded_tag) {
    engine::RaycastHit ground;
    // Starting behind the bomb lets the ray meet the surface from outside even if the bomb has
    // already sunk into it.
    const bool found = engine::Physics::Raycast(at - flight * kZoneProbeBack, flight, ground, kZoneProbeLength,
                                                EnemyManager::ground_mask());
    if (lingering_zone) {
      lingering_zone->SetActive(true);
      // If the probe finds no ground, the zone lies level at the planned landing point.
      const engine::Vector3 base = found ? ground.point : landing_point;
      const engine::Vector3 normal = found ? ground.normal : engine::Vector3::up();
      lingering_zone->transform()->set_position(base + engine::Vector3::up() * kZoneLift);
      lingering_zone->transform()->set_rotation(engine::Quaternion::FromToRotation(engine::Vector3::up(), normal));
    }
    // The bomb object carries the zone, so it stays alive for the zone's time instead of being
    // stopped now.
    lifetime = kZoneSeconds;
  } else {
    StopVisual();
    hit_tracker.ClearHits();
  }
}

engine::Ref<engine::GameObject> LobbedBombProjectile::SpawnImpactEffect(const std::string& /*tag*/) {
  // An empty list must leave here, since size() - 1 below would wrap round to a huge index.
  if (blast_effects.empty()) return {};
  std::size_t pick = 0;
  const int blasts = owner ? owner->UpgradeCount(kUpgradeBlast) : 0;
  if (blasts == 2) pick = 1;
  if (blasts == 3) pick = 2;
  // With a single effect in the list, three blast upgrades still pick entry 0.
  pick = std::min(pick, blast_effects.size() - 1);
  return PooledSpawner::SpawnAt(blast_effects[pick], transform()->position());
}

}  // namespace game
