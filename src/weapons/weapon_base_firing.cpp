// The firing routines the kinds call from their Fire hook: hitscan shots over a grid of directions
// and pellets, projectile launches, chained hitscan links and the trail bullets that fly, sweep,
// bounce and split on their own.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/prefetch.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/run/run_modifiers.h"
#include "src/scene/player.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/pooled_shot.h"
#include "src/weapons/weapon_base.h"
#include "src/weapons/weapon_projectile.h"
#include "src/weapons/weapon_recoil.h"

namespace game {

namespace {

// How far a shot's default end point lies from its origin when nothing is hit. It sets where the
// tracer or trail bullet heads, not how far the cast searches; that comes from
// GetProjectileValueB.
constexpr float kRayLength = 200.0f;
constexpr float kShortRayLength = 20.0f;  // type 24
// Applied in Shoot to probes with a shorter reach, so target detection extends to at least 80
// units. The stream and disc throw kinds keep their own reach.
constexpr float kProbeMinimumReach = 80.0f;
constexpr float kMaxCastRadius = 10.0f;
constexpr float kBulletSweepRadius = 0.001f;
constexpr const char* kSplitSound = "fire_48";
constexpr const char* kDropSound = "drop_63";

// The camera the shots start from; the weapon itself stands in outside a run.
struct AimFrame {
  engine::Vector3 position, forward, right, up;
  engine::Quaternion rotation;
};

// Returns a snapshot by value, so every direction and pellet of one shot uses the same axes even
// if the transform moves while hits are handled.
AimFrame CameraFrame(const WeaponBase& weapon) {
  engine::Transform* t = weapon.transform().get();
  if (Player* player = GameState::player.get(); player != nullptr && player->camera_transform) {
    t = player->camera_transform.get();
  }
  return {t->position(), t->forward(), t->right(), t->up(), t->rotation()};
}

// Normalizes after the rotation so rounding does not build up over chained turns. A zero angle
// returns the vector untouched, which keeps the centre direction of a grid exact.
engine::Vector3 Turn(engine::Vector3 v, float degrees, engine::Vector3 axis) {
  if (degrees == 0) return v;
  return (engine::Quaternion::AngleAxis(degrees, axis) * v).normalized();
}

// The yaw and pitch of pellet k of a direction with spread x.
void PelletOffset(int k, int pellets, float x, float& yaw, float& pitch) {
  constexpr float kDiagonal = 0.707f;
  yaw = pitch = 0;
  switch (k) {
    case 0:
      if (pellets == 1) {
        yaw = engine::Random::Range(-x, x);
        pitch = engine::Random::Range(-x, x);
      }
      break;
    case 1: yaw = x; break;
    case 2: yaw = -x; break;
    case 3: pitch = x; break;
    case 4: pitch = -x; break;
    case 5: yaw = kDiagonal * x; pitch = kDiagonal * x; break;
    case 6: yaw = kDiagonal * x; pitch = -kDiagonal * x; break;
    case 7: yaw = -kDiagonal * x; pitch = kDiagonal * x; break;
    case 8: yaw = -kDiagonal * x; pitch = -kDiagonal * x; break;
    default:
      yaw = engine::Random::Range(-x, x);
      pitch = engine::Random::Range(-x, x);
      break;
  }
}

// The all-hits ray of a chain link; the buffer is made once and links do not overlap.
std::span<engine::RaycastHit> ChainRay(engine::Vector3 origin, engine::Vector3 direction, float length) {
  static std::array<engine::RaycastHit, 256> buffer{};
  const int n = engine::Physics::RaycastNonAlloc(origin, direction, buffer, length);
  return {buffer.data(), static_cast<size_t>(n)};
}

// The layer numbers are looked up on the first call and kept, which spares a name lookup for every
// hit.
bool IsEnemyLayer(int layer) {
  static const int enemy = engine::LayerMask::NameToLayer("Enemy");
  static const int part = engine::LayerMask::NameToLayer("EnemyPart");
  return layer == enemy || layer == part;
}

}  // namespace

// The order matters: the first 2n + 1 entries form a symmetric fan, so a loop over rows or columns
// needs no centring. With n = 1 the angles are 0, -5 and 5. Index 0 is the straight shot, and an
// index outside the table also gives 0.
float WeaponBase::GridAngle(int k) {
  static constexpr float kAngles[] = {0, -5, 5, -10, 10, -15, 15};
  return k >= 0 && k < 7 ? kAngles[k] : 0.0f;
}

// The upgrade colours replace the configured one but keep its alpha. The immobilise check comes
// second, so its colour wins when both upgrades are held, unless the suppressing modifier is
// active.
engine::Color WeaponBase::GetTracerColor() {
  engine::Color c{tracer_color.r * tracer_intensity, tracer_color.g * tracer_intensity,
                  tracer_color.b * tracer_intensity, tracer_color.a};
  const bool plain_tracers = GameState::selected_constellation == kConstellationBurstHit;
  if (!plain_tracers && UpgradeCount(kUpgradeDamageOverTime) > 0) c = {22.47f, 0, 0, c.a};
  if (!plain_tracers && UpgradeCount(kUpgradeImmobilise) > 0 && RunModifiers::FindActiveModifier(kModSuppressUpgradeEffects).stat_key == 0) {
    c = {0.15f, 0.35f, 10.0f, c.a};
  }
  return c;
}

// Weakens each shot of a full grid so the total grows only with the square root of the shot count.
// With one row and one column upgrade there are 3 x 3 = 9 shots, each scaled to 1/3, together
// worth 3 plain shots. Without the special fire upgrade, or outside a grid shot, the scale stays
// 1.
float WeaponBase::GetSpreadScale(bool grid) const {
  if (!grid || UpgradeCount(kSpecialFireUpgrade) <= 0) return 1.0f;
  return 1.0f / std::sqrt(static_cast<float>((2 * UpgradeCount(kUpgradeGridRows) + 1) * (2 * UpgradeCount(kUpgradeGridColumns) + 1)));
}

// Works in three modes. A probe only searches and returns the first hitbox struck, with no sound,
// recoil or ammo use. A trail shot uses the casts to find an end point and sends a flying bullet
// there. Otherwise the hits are resolved at once and the shot is drawn. Real shots return an empty
// handle, so the result says nothing about whether they hit.
engine::Ref<EnemyHitbox> WeaponBase::Shoot(bool per_second, float spread, bool probe, bool grid, float extra_radius,
                                           bool trail, int damage_kind, bool silent,
                                           engine::Ref<engine::Transform> source) {
  const bool scale_by_time = UpgradeCount(kUpgradeContinuousFire) >= 1 || per_second;
  Player* player = GameState::player.get();
  // A probe overwrites the caller's extra radius for these two kinds, so their target search is
  // wider than a thin ray.
  if (probe) {
    if (type_id == kWeaponDiscThrow) extra_radius = 6.0f;
    if (type_id == kWeaponStream) extra_radius = 0.75f;
  } else if (!silent) {
    ExpandRecoilLimits();
    if (counter) counter->StartReload();
    if (recoil) recoil->Play();
    PlayFireSound();
    PlayMuzzleParticles();
  }
  // Without the special fire upgrade the column upgrades widen every shot; with it they count only
  // for a grid shot. Two column upgrades give 2 * 2 + 1 = 5 columns, or 1 when the special upgrade
  // is held and grid is false. Rows depend on the grid flag alone.
  const int columns = UpgradeCount(kUpgradeGridColumns) < 1 ? 1 : (UpgradeCount(kSpecialFireUpgrade) < 1 ? 1 : (grid ? 1 : 0)) * UpgradeCount(kUpgradeGridColumns) * 2 + 1;
  const int rows = (grid ? 1 : 0) * UpgradeCount(kUpgradeGridRows) * 2 + 1;
  const int pellets = static_cast<int>(level_stats.shots_per_direction);
  const AimFrame cam = CameraFrame(*this);
  // A given source supplies the origin for every kind, but the joint beam still takes its
  // direction from the camera.
  const bool use_source = source && type_id != kWeaponJointBeam;
  const bool aim_assist = GetHitMask(kUpgradeHoming);
  // This one value serves both as the distance the cast starts ahead of the origin and as the base
  // radius of the sphere.
  const float r = GetInputDeviceFactor();
  int shot_index = 0;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j, ++shot_index) {
      engine::Vector3 base = use_source ? source->forward() : cam.forward;
      // Pitch comes before yaw, both about the camera's axes, so the grid stays aligned with the
      // view even when the base direction comes from a source.
      base = Turn(base, GridAngle(i), cam.right);
      base = Turn(base, GridAngle(j), cam.up);
      // Reset for each grid direction, since the pellet loop raises it. With spread 0.5, pellet 0
      // uses 0.5 and pellets 1 and up use 2 degrees. A spread of 0 skips the offsets, so all
      // pellets share one direction.
      float x = spread;
      for (int k = 0; k < pellets; ++k) {
        engine::Vector3 direction = base;
        if (spread > 0) {
          float yaw = 0;
          float pitch = 0;
          PelletOffset(k, pellets, x, yaw, pitch);
          direction = Turn(Turn(direction, pitch, cam.right), yaw, cam.up);
          if (x < 2.0f) x = 2.0f;  // after the first pellet the spread is at least 2 degrees
        }
        const engine::Vector3 origin = source ? source->position() : cam.position;
        // The search is widened to reach as far as the check: an enemy the check admits past the
        // three plain spheres (13 units) would otherwise get a shot in a random direction.
        if (aim_assist && HasEnemyInRange(20.0f, {}, 50.0f)) direction = FindAimDirection(origin, nullptr, true, 3);
        const engine::Vector3 ray_end = origin + direction * (type_id == kWeaponSegmentBeam ? kShortRayLength : kRayLength);
        const engine::Vector3 start = origin + direction * r;
        float reach = GetProjectileValueB();
        if (probe && type_id != kWeaponStream && type_id != kWeaponDiscThrow && reach < kProbeMinimumReach) reach = kProbeMinimumReach;
        const bool pierce = GetHitMask(kUpgradePierce);
        if (GameState::IsVariantB() && pierce) {
          // Walls stop piercing rays.
          hit_buffer[0] = {};
          if (engine::Physics::SphereCast(start, r, direction, hit_buffer[0], reach, EnemyManager::level_mask())) {
            reach = engine::Vector3::Distance(start, hit_buffer[0].point);
          }
        }
        float radius = r + (extra_radius > 0.01f ? extra_radius : 0.0f);
        // Caps the sum of the base and extra radius at 10 units, whatever the caller passes.
        radius = std::min(radius, kMaxCastRadius);
        hit_buffer.fill({});
        const int count = engine::Physics::SphereCastNonAlloc(start, radius, direction, hit_buffer, reach,
                                                              EnemyManager::enemy_hit_mask());
        engine::Vector3 end = ray_end;
        engine::Ref<Enemy> struck_enemy;
        std::array<int, 2> remembered{};
        engine::Ref<EnemyHitbox> struck = AreaDamage::ResolveRayHits(
            {hit_buffer.data(), static_cast<size_t>(count)}, *this, probe || trail, scale_by_time, end, struck_enemy,
            pierce, remembered, 0, GetSpreadScale(grid), false, false, start);
        // The surface ray is needed only when no enemy stopped the shot. If it finds nothing
        // either, the far end point stays and the tracer runs out to it.
        if (!struck_enemy) {
          const RayImpact impact = AreaDamage::CastImpactRay(*this, engine::Ray{start, direction}, reach, probe || trail);
          if (impact.hit) end = impact.point;
        }
        if (probe) {
          // The first hit in grid order ends the search, so the centre direction is tried before
          // the side ones.
          if (struck && !trail) return struck;
          continue;
        }
        if (trail) {
          // A zero start makes SpawnProjectileAt begin at the mount position. The bullet flies
          // from there to the point the camera ray found, so it converges on the aim point.
          SpawnProjectileAt(end, damage_kind, engine::Vector3::zero(), false, {});
        } else {
          if (GetBounceLimit(nullptr) > 0) {
            // The count passed is the number of links left after this one, hence the minus 1: a
            // limit of 3 runs links with 2, 1 and 0 remaining, three in all.
            FireHitscanChain(end, struck_enemy.get(), GetBounceLimit(struck_enemy.get()) - 1, scale_by_time);
          }
          const engine::Vector3 muzzle_position = GetMountPosition();
          // DrawShotVisual gets the first chance to draw; only when it returns false does the
          // kind's own visual or the plain tracer follow.
          if (!DrawShotVisual(muzzle_position, end, GetTracerColor(), GetBounceLimit(nullptr), j)) {
            switch (type_id) {
              case kWeaponStream:
              case kWeaponChargingBeam:
                LaunchVisual(muzzle_position, end, r, 1);
                break;
              case kWeaponLoopedLaserLine:
                // Uses the running index of the grid direction, so each direction has its own
                // number while pellets of one direction share it.
                LaunchVisual(engine::Vector3::zero(), end, 0, shot_index);
                break;
              case kWeaponTargetBeam:
                if (Enemy* e = struck_enemy.get()) {
                  LaunchVisual(muzzle_position, AimPointOf(*e), r, 1);
                  ExpandRecoilLimits();
                  if (counter) counter->StartReload();
                  if (recoil) recoil->Play();
                  PlayFireSound();
                  PlayMuzzleParticles();
                  ConsumeAmmo(true, scale_by_time ? engine::Time::delta_time() : 1.0f);
                } else {
                  OnShotWithoutTarget();
                }
                break;
              default:
                if (player != nullptr) player->ApplyWeaponTracer(muzzle_position, end, GetTracerColor(), 0.001f, 0.01f);
                break;
            }
          }
        }
      }
    }
  }
  // Probes and silent shots leave before the ammo cost. Other shots pay once for the whole grid,
  // not per pellet. A continuous shot pays the frame time: at 60 frames a second that is about
  // 0.017 per frame, or 1 per second.
  if (probe || silent) return {};
  ConsumeAmmo(true, scale_by_time ? engine::Time::delta_time() : 1.0f);
  return {};
}

// Picks one launch rotation, pays ammo once, then launches a projectile for each grid direction.
// The kinds that aim first run Shoot as a probe, which finds the target without firing.
engine::Ref<engine::GameObject> WeaponBase::ShootVariant(bool per_second, bool grid, bool no_ammo, bool no_recoil) {
  if (!no_recoil) ExpandRecoilLimits();
  PlayFireSound();
  PlayMuzzleParticles();
  if (Category() == 1) {
    if (counter) counter->StartReload();
    if (recoil) recoil->Play();
  }
  const AimFrame cam = CameraFrame(*this);
  const engine::Vector3 muzzle_position = GetMountPosition();
  engine::Quaternion rotation = cam.rotation;
  bool aimed = false;
  bool arc = false;
  switch (type_id) {
    case kWeaponScatterVariantFire:
    case kWeaponVolley:
      // Moves one hundredth of the way toward a random rotation, a small scatter: a random
      // rotation 90 degrees away turns the shot by 0.9 degrees.
      rotation = engine::Quaternion::Slerp(cam.rotation, engine::Random::rotation(), 0.01f);
      break;
    case kWeaponFanVariant: case kWeaponCritDamageBoost: case kWeaponZoneGrenade: case kWeaponReturningThrow:
    case kWeaponChargedShot: case kWeaponRandomMode: case kWeaponStickyThrow:
      aimed = arc = true;
      break;
    case kWeaponLowHealthGuard:
      aimed = true;
      break;
    default:
      break;
  }
  if (aimed) {
    engine::Ref<EnemyHitbox> hitbox;
    if (GetInputDeviceFactor() > 0.1f) hitbox = Shoot(false, 0, true, false, 0, false, 0, false, {});
    engine::Vector3 target;
    if (hitbox && hitbox->owner) {
      const Enemy& enemy = *hitbox->owner;
      // For these two kinds the aim goes to the hitbox that was struck; for the others it goes to
      // the enemy's common aim point.
      target = enemy.kind_id == kEnemyBeamBoss || enemy.kind_id == kEnemyNest ? hitbox->transform()->position() : AimPointOf(enemy);
      const float d = engine::Vector3::Distance(muzzle_position, target);
      // Raises the aim with distance to make up for a falling flight path. At 30 units the arc
      // adds 3. The low health guard does not arc and gets only 30 / 40 = 0.75. The random mode
      // kind takes back 30 / (6 + 2) = 3.75 after its arc, ending 0.75 below the target.
      if (arc) target.y += d / 10.0f;
      if (type_id == kWeaponLowHealthGuard) target.y += engine::Vector3::Distance(muzzle_position, target) / 40.0f;
      if (type_id == kWeaponRandomMode) target.y -= d / (d * 0.2f + 2.0f);
    } else {
      // With nothing found, aims from the muzzle at a point 20 units along the camera's view, so
      // the projectile still crosses the centre of the screen despite the muzzle's offset.
      target = cam.position + cam.forward * 20.0f;
      if (arc) target.y += 0.5f;
    }
    rotation = engine::Quaternion::LookRotation(target - muzzle_position);
  }
  if (!no_ammo) ConsumeAmmo(per_second, UpgradeCount(kUpgradeContinuousFire) < 1 ? 1.0f : engine::Time::delta_time());
  // As in Shoot, the special fire upgrade restricts the grid to calls that ask for it. Here the
  // rule covers rows as well as columns.
  const int grid_factor = UpgradeCount(kSpecialFireUpgrade) < 1 ? 1 : (grid ? 1 : 0);
  const int columns = UpgradeCount(kUpgradeGridColumns) > 0 ? grid_factor * UpgradeCount(kUpgradeGridColumns) * 2 + 1 : 1;
  const int rows = UpgradeCount(kUpgradeGridRows) > 0 ? grid_factor * UpgradeCount(kUpgradeGridRows) * 2 + 1 : 1;
  int index = 0;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j, ++index) {
      // The right factor acts first: pitch, then yaw, both about camera axes and applied on top of
      // the chosen rotation.
      const engine::Quaternion turn = engine::Quaternion::AngleAxis(GridAngle(j), cam.up) *
                                      engine::Quaternion::AngleAxis(GridAngle(i), cam.right);
      // A non-empty result stops the remaining directions. LaunchDirection in this class returns
      // an empty handle, so with it the whole grid is launched.
      if (engine::Ref<engine::GameObject> launched = LaunchDirection(turn * rotation, index, grid)) return launched;
    }
  }
  return {};
}

engine::Ref<engine::GameObject> WeaponBase::LaunchDirection(engine::Quaternion rotation, int index, bool grid) {
  LaunchFromPool(rotation, grid, index);
  return {};
}

engine::Ref<engine::GameObject> WeaponBase::LaunchFromPool(engine::Quaternion rotation, bool grid, int index) {
  engine::Ref<engine::GameObject> object = SpawnFromPool(GetMountPosition(), rotation);
  if (!object) return {};
  // The order matters: PrepareLaunch must come before InitProjectile, which launches, and the grid
  // scale after it, because InitProjectile resets damage_factor to 1.
  if (engine::Ref<WeaponProjectile> projectile = object->GetComponent<WeaponProjectile>()) {
    PrepareLaunch(*projectile, index);
    InitProjectile(projectile);
    if (grid) projectile->damage_factor = GetSpreadScale(grid);
  } else if (engine::Ref<PooledShot> shot = object->GetComponent<PooledShot>()) {
    // The owner is set before OnLaunched, so the shot knows its weapon when that call runs.
    shot->owner = engine::Ref<WeaponBase>(this);
    shot->OnLaunched();
  }
  return object;
}

// Clears what an earlier use of a pooled projectile may have left behind, then launches it.
// Anything the launch itself needs must be set before this call; an empty handle is ignored.
void WeaponBase::InitProjectile(engine::Ref<WeaponProjectile> projectile) {
  if (!projectile) return;
  projectile->owner = engine::Ref<WeaponBase>(this);
  projectile->is_split_child = false;
  projectile->damage_factor = 1.0f;
  projectile->Launch();
}

// Fires one link and calls itself for the next, starting where this one ended. The link does not
// stop at the first enemy: it damages every accepted hitbox on the ray except those of the
// excluded enemy, the one the previous link ended on.
void WeaponBase::FireHitscanChain(engine::Vector3 origin, const Enemy* excluded, int remaining, bool per_second) {
  const engine::Vector3 direction = GetSpreadDirection(origin, excluded);
  engine::Vector3 end = origin + direction * kRayLength;
  const Enemy* hit_enemy = nullptr;
  const int effect_layer = engine::LayerMask::NameToLayer("Effect");
  const int ignored_layer = AreaDamage::ignored_layer();
  for (const engine::RaycastHit& hit : ChainRay(origin, direction, GetProjectileValueB())) {
    engine::Collider* collider = hit.collider.get();
    if (collider == nullptr) continue;
    const int layer = collider->game_object()->layer();
    if (layer == ignored_layer) continue;
    if (layer == effect_layer) {
      AreaDamage::SpawnRayHitEffect(hit.point, this);
    } else if (IsEnemyLayer(layer)) {
      engine::Ref<EnemyHitbox> hitbox = collider->GetComponent<EnemyHitbox>();
      if (!hitbox || !hitbox->owner || hitbox->owner.get() == excluded) continue;
      // The last accepted hit in buffer order sets the end point and the enemy that the next link
      // leaves out.
      end = hit.point;
      hit_enemy = hitbox->owner.get();
      const float factor = per_second ? engine::Time::delta_time() : 1.0f;
      float falloff = 1.0f;
      if (GameState::IsVariantB()) {
        // Halves the damage for each link already used. With a bounce limit of 3, the first link
        // has 2 remaining and gets 0.5, then 0.25 and 0.125.
        const int power = GetBounceLimit(nullptr) - remaining;
        if (power >= 1) falloff = std::pow(0.5f, static_cast<float>(power));
      }
      HitInfo info;
      info.weapon = engine::Ref<WeaponBase>(this);
      info.damage = ComputeDamage(engine::Vector3::Distance(origin, hit.point)) * factor * falloff;
      hitbox->TakeHit(info);
    } else if ((hit.point - origin).sqr_magnitude() > 0.9f) {
      end = hit.point;
    }
  }
  // Must follow the loop: the next link overwrites the static buffer this loop reads. It also
  // means the tracers are drawn from the last link back to the first.
  if (remaining > 0) FireHitscanChain(end, hit_enemy, remaining - 1, per_second);
  if (DrawShotVisual(origin, end, GetTracerColor(), remaining, 0)) return;
  if (Player* player = GameState::player.get()) {
    player->ApplyWeaponTracer(origin, end, GetTracerColor(), 0.001f, 0.01f);
  }
}

// Only the direction to the target is used; the speed comes from the item record, or 100 when that
// has none. A start at the origin of the world stands for "use the mount position".
void WeaponBase::SpawnProjectileAt(engine::Vector3 target, int damage_kind, engine::Vector3 start, bool grid,
                                   std::array<int, 2> remembered) {
  float speed = ItemRecord().projectile_speed;
  if (speed <= 0) speed = 100.0f;
  if (start.sqr_magnitude() < 1e-10f) start = GetMountPosition();
  const engine::Vector3 velocity = (target - start).normalized() * speed;
  // Sized at the first bullet: most weapon models never fire one.
  if (active_bullets.capacity() == 0) ReserveBulletLists();
  Trail_Bullet bullet;
  bullet.life = bullet_lifetime;
  bullet.damage_kind = damage_kind;
  bullet.grid = grid;
  bullet.remembered_ids = remembered;
  bullet.go = TakeBulletObject(bullet.prefab_index);
  if (bullet.go) bullet.shown = bullet.go->transform();
  // Set back by up to one frame of flight, because the bullet is moved before it is swept. At
  // speed 100 and a 0.01 s frame it starts 1 unit behind, and an equal first step brings it to the
  // start point.
  bullet.position = start - velocity * std::min(0.02f, engine::Time::delta_time());
  bullet.velocity = velocity;
  if (bullet.shown) bullet.shown->set_position(bullet.position);
  active_bullets.push_back(bullet);
  // Counts bullets with and without a visible object. TakeBulletObject reads this number to thin
  // out new objects.
  ++live_bullets;
}

// Returns a pooled object if the chosen prefab has one, otherwise may create one. An empty result
// is normal: the bullet still flies and hits, only unseen. prefab_index tells the caller which
// pool the object must go back to.
engine::Ref<engine::GameObject> WeaponBase::TakeBulletObject(uint8_t& prefab_index) {
  prefab_index = 0;
  const size_t prefabs = projectile_prefabs.size();
  if (prefabs == 0) return {};
  if (projectile_pools.size() < prefabs) projectile_pools.resize(prefabs);
  const uint8_t index = static_cast<uint8_t>(next_prefab_index % prefabs);
  // Prefabs are used in turn, and the turn advances even when no object is handed out. The tinted
  // shot stays on its current prefab up to level 2.
  if (!(type_id == kWeaponTintedShot && level <= 2)) next_prefab_index = static_cast<uint8_t>((index + 1) % prefabs);
  BulletObjects& free_list = projectile_pools[index];
  while (!free_list.empty() && !free_list.back()) free_list.pop_back();  // destroyed elsewhere
  if (!free_list.empty()) {
    engine::Ref<engine::GameObject> object = free_list.back();
    free_list.pop_back();
    object->SetActive(true);
    prefab_index = index;
    return object;
  }
  // Many bullets alive: fewer of the new ones get a visible object.
  const int n = live_bullets;
  int chance = 1;
  if (n > 2000) return {};
  if (n > 1200) {
    chance = 20;
  } else if (n > 400) {
    chance = 5;
  } else if (n > 200) {
    chance = 4;
  } else if (n > 100) {
    chance = 3;
  } else if (n > 50) {
    chance = 2;
  }
  if (chance > 1 && engine::Random::Range(0, chance) != 0) return {};
  if (!projectile_prefabs[index]) return {};
  prefab_index = index;
  return engine::Object::Instantiate(projectile_prefabs[index]);
}

// Turns the splits queued during the last update into real bullets before moving the list, so they
// fly from this call on.
void WeaponBase::FireQueued(float dt) {
  for (const Trail_Bullet& queued : queued_bullets) {
    SpawnProjectileAt(queued.position + queued.velocity, queued.damage_kind, queued.position, false,
                      queued.remembered_ids);
  }
  queued_bullets.clear();
  if (!active_bullets.empty()) UpdateBullets(dt);
}

void WeaponBase::UpdateBullets(float dt) {
  const int pierce = UpgradeCount(kUpgradePierce);
  for (const Trail_Bullet& queued : queued_bullets) {
    SpawnProjectileAt(queued.position + queued.velocity, queued.damage_kind, queued.position, false, {});
  }
  queued_bullets.clear();
  const bool collect = GetHitMask(kUpgradePierce);
  // Asked once for the frame's bullets: no hit handled in the loop changes it (scene loads and
  // destruction wait for the frame's end).
  const bool variant_b = GameState::IsVariantB();
  // The index advances only when the bullet survives. Erasing moves the next bullet into slot j,
  // and stepping on would skip it.
  for (size_t j = 0; j < active_bullets.size();) {
    // Each bullet's shown transform is an object of its own, far from the list and from the
    // others: the handles of the next bullets are asked for, and the next one's object, while this
    // one sweeps. Hints only.
    if (j + 2 < active_bullets.size()) active_bullets[j + 2].shown.PrefetchSlot();
    if (j + 1 < active_bullets.size()) {
      if (const engine::Transform* next = active_bullets[j + 1].shown.get())
        engine::detail::PrefetchLines(next, sizeof(engine::Transform));
    }
    // Works on a copy, because resolving hits can empty the list and would leave a reference
    // dangling. A surviving bullet is written back at the end of the loop body.
    Trail_Bullet bullet = active_bullets[j];
    const engine::Vector3 old = bullet.position;
    bullet.position += bullet.velocity * dt;
    if (bullet.shown) bullet.shown->set_position(bullet.position);
    bullet.life -= dt;
    const engine::Vector3 moved = bullet.position - old;
    const float length = moved.magnitude();
    const engine::Vector3 direction = length > 0 ? moved / length : bullet.velocity.normalized();
    // No clearing of the hit buffer: the casts write every entry they report, and only those are read.
    int count = 0;
    // Sweeps the whole path of this step, so a fast bullet cannot jump over a thin target: at
    // speed 100 and 0.016 s it covers 1.6 units. Without pierce the single nearest hit is enough;
    // with it all hits on the path are collected.
    if (length > 0) {
      if (pierce > 0) {
        count = engine::Physics::SphereCastNonAlloc(old, kBulletSweepRadius, direction, hit_buffer, length,
                                                    EnemyManager::enemy_hit_mask());
      } else if (engine::Physics::SphereCast(old, kBulletSweepRadius, direction, hit_buffer[0], length,
                                             EnemyManager::enemy_hit_mask())) {
        count = 1;
      }
    }
    // In this variant each bounce halves the damage: after two bounces the factor is 0.25. Pierced
    // enemies raise the same count.
    const float falloff = variant_b ? std::pow(0.5f, static_cast<float>(bullet.bounce_count)) : 1.0f;
    engine::Vector3 end = bullet.position;
    engine::Ref<Enemy> struck;
    AreaDamage::ResolveRayHits({hit_buffer.data(), static_cast<size_t>(count)}, *this, false, false, end, struck,
                               collect, bullet.remembered_ids, bullet.damage_kind,
                               GetSpreadScale(bullet.grid) * falloff, false, false, old);
    // A hit may end the run's weapons and recycle this weapon's bullets.
    if (j >= active_bullets.size()) break;
    RayImpact impact;
    if (!struck && length > 0) impact = AreaDamage::CastImpactRay(*this, engine::Ray{old, direction}, length, false);
    if (Enemy* e = struck.get(); type_id == kWeaponBurst && e != nullptr && (bullet.damage_kind == 0 || bullet.damage_kind == 6)) {
      // The split bullets: sideways from the struck enemy, splitting once more from level 4.
      const int kind = bullet.damage_kind == 0 && level >= 4 ? 6 : 5;
      for (float angle : {90.0f, -90.0f}) {
        Trail_Bullet split;
        split.position = AimPointOf(*e);
        // Only the direction of this velocity survives the queue: SpawnProjectileAt takes a point
        // along it and sets the speed anew.
        split.velocity = engine::Quaternion::AngleAxis(angle, engine::Vector3::up()) * bullet.velocity;
        split.remembered_ids = bullet.remembered_ids;
        split.damage_kind = kind;
        // Queued instead of added to active_bullets, so the splits are not moved and swept within
        // the same pass.
        queued_bullets.push_back(split);
      }
      if (GameState::sound_player) GameState::sound_player->PlaySound(kSplitSound, 0, 1.0f);
    }
    if (type_id == kWeaponLevelScaledBonus && (impact.hit || struck)) {
      const engine::Vector3 point = struck ? AimPointOf(*struck) : impact.point;
      const float heading = static_cast<float>(engine::Random::Range(0, 360));
      const float distance = static_cast<float>(engine::Random::Range(2, 8));
      const engine::Vector3 offset = engine::Quaternion::Euler(0, heading, 0) * engine::Vector3::forward() * distance;
      // The drop starts 10 units above the hit and a few units to a random side, then is turned to
      // face the hit point, so it comes in at a slant.
      const engine::Vector3 from = point + engine::Vector3::up() * 10.0f + offset;
      if (engine::Ref<engine::GameObject> drop =
              SpawnFromPool(from, engine::Quaternion::LookRotation(point - from))) {
        InitProjectile(drop->GetComponent<WeaponProjectile>());
      }
      if (GameState::sound_player) GameState::sound_player->PlaySound(kDropSound, 0, 1.0f);
    }
    // Three things end a flight: a surface, an enemy when there is no pierce, or a spent lifetime.
    // An ended flight becomes a bounce while any are left, so a bullet that times out in the open
    // also turns toward a new direction.
    const bool ends = (impact.hit && !struck) || (struck && pierce < 1) || bullet.life < 0;
    if (ends) {
      // With a limit of 2 the bullet is redirected at its first two ends and removed at the third;
      // with 0 it goes at the first.
      if (bullet.bounce_count >= GetBounceLimit(nullptr)) {
        if (bullet.go) {
          bullet.go->SetActive(false);
          if (projectile_pools.size() <= bullet.prefab_index) projectile_pools.resize(bullet.prefab_index + 1u);
          projectile_pools[bullet.prefab_index].push_back(bullet.go);
        }
        active_bullets.erase(active_bullets.begin() + static_cast<std::ptrdiff_t>(j));
        live_bullets = std::max(live_bullets - 1, 0);
        continue;
      }
      ++bullet.bounce_count;
      const float speed = bullet.velocity.magnitude();
      // Keeps the speed and restarts the lifetime, so each bounce gets a full flight. The struck
      // enemy is passed along so the new direction can leave it out.
      bullet.velocity = GetSpreadDirection(bullet.position, struck.get()) * speed;
      bullet.life = bullet_lifetime;
    }
    // Piercing an enemy uses up a bounce, so a bullet that has gone through several has fewer
    // redirections left.
    if (pierce >= 1 && struck) ++bullet.bounce_count;
    active_bullets[j] = bullet;
    ++j;
  }
}

// Object memory keeps blocks up to 8 KiB; a larger list would go to the heap.
static_assert(WeaponBase::kReservedBullets * sizeof(Trail_Bullet) <= 8192);

// Called by SpawnProjectileAt while active_bullets has no capacity. Sizing the lists up front
// avoids reallocations during play until a reserve is exceeded.
void WeaponBase::ReserveBulletLists() {
  active_bullets.reserve(kReservedBullets);
  queued_bullets.reserve(kReservedQueuedBullets);
  if (projectile_pools.size() < projectile_prefabs.size()) projectile_pools.resize(projectile_prefabs.size());
  for (BulletObjects& free_list : projectile_pools) free_list.reserve(kReservedBulletObjects);
}

// Hides the visible objects and returns them to the pool of their prefab for later bullets instead
// of destroying them. Bullets without an object are simply dropped.
void WeaponBase::RecycleActiveBullets() {
  if (projectile_pools.size() < projectile_prefabs.size()) projectile_pools.resize(projectile_prefabs.size());
  for (const Trail_Bullet& bullet : active_bullets) {
    if (!bullet.go) continue;
    bullet.go->SetActive(false);
    if (projectile_pools.size() <= bullet.prefab_index) projectile_pools.resize(bullet.prefab_index + 1u);
    projectile_pools[bullet.prefab_index].push_back(bullet.go);
  }
  // The recycled bullets leave the count of live ones, which throttles new bullet objects.
  live_bullets = std::max(live_bullets - static_cast<int>(active_bullets.size()), 0);
  active_bullets.clear();
}

void WeaponBase::DealAreaDamage(engine::Ref<WeaponBase> weapon, const Enemy* excluded, engine::Vector3 center,
                                float damage, float radius, bool skip_secondary, bool distance_scaled,
                                engine::Vector3 source, const AreaDamageCone& cone) {
  // A burst's hits run no on-hit effects of the weapon: those could burst again.
  AreaDamage::DamageInSphere(center, radius, weapon, damage, distance_scaled, true, false, excluded, 0,
                             skip_secondary, false, 0, source, cone, false);
}

void WeaponBase::DealBurstDamage(const Enemy* excluded, engine::Vector3 center, float damage, float radius,
                                 engine::Vector3 source) {
  DealAreaDamage(engine::Ref<WeaponBase>(this), excluded, center, damage, radius, false, false, source,
                 AreaDamageCone{});
}

// Only probes: it reports whether an enemy is under the aim while fire is held and no reload is
// running, and spends nothing. The caller has to fire.
bool WeaponBase::TryShootHeld() {
  if (!IsHoldFireEngaged() || reload_timer > 0) return false;
  return static_cast<bool>(Shoot(false, 0, true, false, 0, false, 0, false, {}));
}

// Fires a single trail bullet per direction and pellet, with the usual recoil, sound and ammo
// cost. The handle it returns is empty, as the bullet hits later in UpdateBullets.
engine::Ref<EnemyHitbox> WeaponBase::ShootFromEvent() { return Shoot(false, 0, false, false, 0, true, 0, false, {}); }

}  // namespace game
