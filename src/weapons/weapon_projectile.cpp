/*
 * Drives a pooled projectile from launch to its return to the pool, with the motion mode deciding
 * how it travels. Launch resets the state of the last flight and Propel gives the first push; each
 * unpaused frame Tick then moves it, steers it and counts down its lifetime. Physics callbacks
 * filter contacts by tag and pass them to OnImpact, which deals damage, plays effects and decides
 * between piercing, bouncing, splitting and ending. The owner weapon supplies speed, damage and
 * upgrades and takes the object back, so it must be set before Launch.
 */
#include "src/enemies/enemy_hitbox.h"
#include "src/weapons/weapon_projectile.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_query.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/run/run_modifiers.h"
#include "src/scene/player_camera.h"
#include "src/scene/player_movement.h"
#include "src/scene/player_run_progress.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

constexpr const char* kChainHitEffect = "HitSpark";
constexpr const char* kChainHitSound = "chain_hit";

// The impact sound of an owner type; empty for types without one.
const char* ImpactSound(int type_id) {
  switch (type_id) {
    case kWeaponFanVariant:
    case kWeaponScatterVariantFire:
    case kWeaponVolley:
      return "projectile_impact";
    case kWeaponLandingStrike:
      return "impact_49";
    case kWeaponImpactVariantFire:
      return "impact_50";
    case kWeaponVariantShot:
      return "impact_66";
    case kWeaponCyclingProjectile:
      return "impact_75";
    default:
      return "";
  }
}

// An empty name means no sound, which is what ImpactSound returns for types it does not list.
void PlaySound(const char* name) {
  if (name[0] != '\0' && GameState::sound_player) GameState::sound_player->PlaySound(name, 0, 1.0f);
}

// The result buffer of the projectiles' target searches, made once; searches do not nest.
std::array<engine::Ref<engine::Collider>, 1024>& SearchBuffer() {
  // The chain search in Move and FindNearestTarget both overwrite this buffer, so results must be
  // used before the next search starts.
  static std::array<engine::Ref<engine::Collider>, 1024> buffer{};
  return buffer;
}

// Where homing and chaining aim at an enemy: its hitbox's own transform for kinds 19 and 34.
engine::Vector3 HomingPoint(const EnemyHitbox& hitbox) {
  const Enemy& enemy = *hitbox.owner;
  if (enemy.kind_id == kEnemyBeamBoss || enemy.kind_id == kEnemyNest) return hitbox.transform()->position();
  return WeaponBase::AimPointOf(enemy);
}

}  // namespace

// Must run before the first Launch: the visual's rest position is read here while it is still
// attached, and Launch puts it back there after StopVisual has detached it.
void WeaponProjectile::Awake() {
  cached_transform = transform();
  body = GetComponent<engine::Rigidbody>();
  if (visual) {
    visual_particles = visual->GetComponent<engine::ParticleSystem>();
    visual_rest_position = visual->local_position();
  }
}

// In the weapon-kind map these ids are FanVariantWeapon, VariantFireWeapon, VolleyWeapon and
// RandomModeWeapon. The test is on the id, not the class: 50 and 60 also map to VariantFireWeapon
// but keep their visual.
bool WeaponProjectile::OwnerHidesVisual() const {
  if (!owner) return false;
  const int t = owner->type_id;
  return t == 5 || t == 8 || t == 30 || t == 41;
}

void WeaponProjectile::HideVisualForOneTick() {
  visual_hidden = true;
  if (visual_particles) visual_particles->Stop();
  if (visual) visual->game_object()->SetActive(false);
}

// Objects are reused, so whatever a flight changes has to be reset here or at the end of that
// flight. The hit tracker belongs to the second group: Launch does not clear it.
void WeaponProjectile::Launch() {
  if (OwnerHidesVisual()) HideVisualForOneTick();
  if (owner) {
    speed = owner->GetProjectileValueA();
    lifetime = owner->GetProjectileValueB();
  }
  bounce_count = 0;
  target = {};
  chain_target = {};
  last_chain_target = {};
  if (motion == ProjectileMotion::Chain && owner) chain_jumps_left = owner->UpgradeCount(kUpgradeBounce);
  redirected_in_trigger = false;
  // Applied after speed was read afresh from the owner, so the scale does not build up over
  // reuses. With an owner speed of 40 and a scale of 0.5, a split child flies at 20 on each
  // launch.
  if (is_split_child) speed *= split_speed_scale;
  if (visual) {
    // StopVisual left the visual without a parent at the end of the last flight, so it is attached
    // again and moved to its rest position.
    visual->SetParent(transform(), false);
    visual->set_local_position(visual_rest_position);
    if (visual_particles) visual_particles->Play();
  }
  if (hit_counter) hit_counter->count = 0;
  if (body) {
    body->set_use_gravity(use_gravity);
    if (!body->is_kinematic()) {
      // Propel adds a velocity change on top of the current velocity, so any left from the last
      // flight would bend the new one.
      body->set_velocity(engine::Vector3::zero());
      body->set_angular_velocity(engine::Vector3::zero());
    }
  }
  Propel();
}

// A reach bonus of 2 gives a slowdown of 1 second. Without an owner the duration is 0, which Move
// treats as already over.
void WeaponProjectile::StartSlowdown() {
  travel_elapsed = 0.0f;
  travel_duration = owner ? 0.5f * owner->level_stats.reach_bonus : 0.0f;
}

// Homing only picks a target here and is carried by Move; Chain and Free get no push at all. Aimed
// and Slowing are thrown along the current forward direction.
void WeaponProjectile::Propel() {
  if (motion == ProjectileMotion::Homing) {
    FindNearestTarget(true, 120);
    return;
  }
  if (motion != ProjectileMotion::Aimed && motion != ProjectileMotion::Slowing) return;
  engine::Vector3 v = transform()->forward() * speed;
  if (lift > 0 && !is_split_child) {
    v += engine::Vector3::up() * lift;
    const PlayerCamera* player = CurrentPlayerCamera();
    if (player != nullptr && player->camera_transform && body) {
      const engine::Vector3 c = player->camera_transform->forward();
      // The player's horizontal velocity along the camera is carried into the throw.
      const PlayerMovement* movement = CurrentPlayerMovement();
      // A dot product on the ground plane, where the y of horizontal_velocity is world z. Moving
      // at (3, 4) with a camera forward of (0.6, 0, 0.8) gives 1.8 + 3.2 = 5. Moving backwards
      // gives a negative value, which is ignored so that it does not weaken the throw.
      const float s = movement->horizontal_velocity.x * c.x + movement->horizontal_velocity.y * c.z;
      if (s > 0) body->set_velocity(c * s);
    }
    // Faces the lifted direction, so the projectile points along the start of its arc.
    transform()->set_rotation(engine::Quaternion::LookRotation(v));
  }
  // Comes after the carried velocity is set, because setting a velocity would replace this push,
  // while the push adds to it.
  if (body) body->AddForce(v, engine::ForceMode::VelocityChange);
  if (motion == ProjectileMotion::Slowing) StartSlowdown();
}

void WeaponProjectile::Update() {
  PlayerRunProgress* player = CurrentPlayerRunProgress();
  if (player == nullptr) return;
  // Checked before the pause test, so the sound is paused even when the game is paused as well.
  if (player->run_ending && owner && owner->type_id == kWeaponEvolvingStrike) {
    if (auto source = GetComponent<engine::AudioSource>()) source->Pause();
  }
  if (!player->paused) Tick();
}

// Home runs after Move, so a turn shows in the next frame's movement. The lifetime comes last
// because its end gives the object back to the pool.
void WeaponProjectile::Tick() {
  const float dt = engine::Time::delta_time();
  Move(dt);
  if (motion == ProjectileMotion::Homing) Home();
  RestoreVisual(dt);
  CountDownLifetime(dt);
}

void WeaponProjectile::Move(float dt) {
  if (motion == ProjectileMotion::Slowing) {
    // The ratio is taken before the clock advances; a zero duration never slows.
    const float r = travel_duration > 0 ? travel_elapsed / travel_duration : 2.0f;
    if (r <= 1.0f) {
      travel_elapsed += dt;
      if (!keep_speed && body) {
        // A quarter circle that rises from 0 to 1, so speed drops steeply at first and then levels
        // out. At a speed of 20 the projectile starts at 20, is at about 2.7 halfway (e = 0.866)
        // and stops at r = 1. The clamps keep rounding from giving the root a negative input.
        const float e = std::clamp(std::sqrt(std::max(0.0f, 1.0f - (r - 1.0f) * (r - 1.0f))), 0.0f, 1.0f);
        body->set_velocity(body->velocity().normalized() * speed * (1.0f - e));
      }
    }
  } else if (motion == ProjectileMotion::Chain) {
    // Without a target the projectile flies straight and searches within 6 units each frame. Once
    // the jumps are used up it ends here, on the first frame after its last strike.
    if (!chain_target) {
      transform()->set_position(transform()->position() + transform()->forward() * speed * dt);
      if (chain_jumps_left < 1) {
        StopVisual();
        return;
      }
      auto& around = SearchBuffer();
      const int count = engine::Physics::OverlapSphereNonAlloc(transform()->position(), 6.0f, around,
                                                               engine::LayerMask::GetMask({"Enemy"}));
      float best = FLT_MAX;
      engine::Ref<Enemy> chosen;
      for (int i = 0; i < count; ++i) {
        const auto& collider = around[static_cast<size_t>(i)];
        if (!collider) continue;
        engine::Ref<EnemyHitbox> hitbox = collider->GetComponent<EnemyHitbox>();
        // Skipping the last target stops the chain from striking one enemy twice in a row, though
        // it may go back and forth between two.
        if (!hitbox || !hitbox->owner || hitbox->owner == last_chain_target) continue;
        const float d = (WeaponBase::AimPointOf(*hitbox->owner) - transform()->position()).sqr_magnitude();
        if (d < best) {
          best = d;
          chosen = hitbox->owner;
        }
      }
      chain_target = chosen;
      // Also stores an empty result, so after a search that finds nobody the previous enemy can be
      // chosen again.
      last_chain_target = chain_target;
    }
    if (Enemy* enemy = chain_target.get()) {
      const engine::Vector3 aim = WeaponBase::AimPointOf(*enemy);
      const float d = engine::Vector3::Distance(transform()->position(), aim);
      // The arrival distance grows with speed so that a step does not jump past the enemy. At
      // speed 30 it is 0.9 units, while one step at 60 frames per second is 30 * 0.7 / 60 = 0.35.
      if (d <= speed * 0.03f) {
        const float factor = ChainFactor(*enemy);
        PooledSpawner::SpawnAt(kChainHitEffect, transform()->position());
        PlaySound(kChainHitSound);
        if (auto hitbox = enemy->game_object()->GetComponentInChildren<EnemyHitbox>(); hitbox && owner) {
          HitInfo hit;
          hit.weapon = owner;
          hit.damage = owner->ComputeDamage(0) * factor;
          hitbox->TakeHit(hit);
        }
        // The jump is spent even if the enemy had no hitbox to strike, so the chain is sure to run
        // out.
        --chain_jumps_left;
        chain_target = {};
      } else {
        const engine::Vector3 step = (aim - transform()->position()).normalized() * speed * 0.7f * dt;
        transform()->set_position(transform()->position() + step);
      }
    }
  } else if (motion != ProjectileMotion::Free && !use_gravity) {
    // Through the kept transform: the object itself is not read on the way.
    engine::Transform* t = cached_transform.get();
    if (t == nullptr) t = transform().get();
    t->set_position(t->position() + t->forward() * speed * dt);
  }
  // A zero velocity has no direction to face, so the last rotation is kept.
  if (use_gravity && face_velocity && body && body->velocity() != engine::Vector3::zero()) {
    transform()->set_forward(body->velocity());
  }
  if (spin != engine::Vector3::zero() && transform()->child_count() > 0) {
    // Only the first child turns; spinning the projectile itself would change the forward
    // direction that Move follows.
    transform()->GetChild(0)->Rotate(spin * dt);
  }
}

void WeaponProjectile::RestoreVisual(float /*dt*/) { ReturnHiddenVisual(); }

void WeaponProjectile::ReturnHiddenVisualNow() {
  // The first call after hiding raises the count to 1 and so shows the visual at once. With
  // nothing hidden the count stays 0 and nothing happens.
  if (visual_hidden) ++hidden_frames;
  if (hidden_frames >= 1) {
    if (visual) visual->game_object()->SetActive(true);
    if (visual_particles) visual_particles->Play();
    visual_hidden = false;
    hidden_frames = 0;
  }
}

// A lifetime of 0 or less at launch means no time limit. It also makes the end run once, since the
// expired value stops the next call at the first line.
void WeaponProjectile::CountDownLifetime(float dt) {
  if (lifetime <= 0) return;
  lifetime -= dt;
  if (lifetime <= 0) {
    StopVisual();
    // Without this, the next flight of the reused object would pass through enemies this one had
    // hit.
    hit_tracker.ClearHits();
  }
}

void WeaponProjectile::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other) return;
  const std::string& tag = other->game_object()->tag();
  // An empty tag list accepts every contact. With a list, kAlwaysHitTag counts as a match whatever
  // the entries are.
  bool impact = hit_tags.empty();
  for (const std::string& entry : hit_tags) {
    if (tag == entry || tag == kAlwaysHitTag) {
      impact = true;
      break;
    }
  }
  if (impact) OnImpact(other, tag);
}

void WeaponProjectile::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.collider()) return;
  const std::string tag = collision.game_object() ? collision.game_object()->tag() : std::string();
  bool impact = hit_tags.empty();
  for (const std::string& entry : hit_tags) {
    if (tag == entry || tag == kAlwaysHitTag) {
      impact = true;
      break;
    }
  }
  if (impact) OnImpact(collision.collider(), tag);
}

// Allows the next bounce. Until a trigger is left, further impacts do not use up another one.
void WeaponProjectile::OnTriggerExit(engine::Ref<engine::Collider> /*other*/) { redirected_in_trigger = false; }

void WeaponProjectile::Home() {
  if (EnemyHitbox* hitbox = target.get(); hitbox != nullptr && hitbox->owner) {
    if (owner) WeaponBase::AimTowards(*owner, HomingPoint(*hitbox), *cached_transform);
    // A dead target is dropped after this last turn; a new search follows on the next frame only
    // if the owner has the homing upgrade.
    if (hitbox->owner->health <= 0) target = {};
  } else if (owner && owner->GetHitMask(kUpgradeHoming)) {
    FindNearestTarget(true, 120);
  }
}

// The order matters: the hit tracker comes first, so a repeated contact with the same enemy has no
// damage, sound, bounce or end. Contacts without an enemy hitbox, such as floors, skip that check
// and always go on.
void WeaponProjectile::OnImpact(engine::Ref<engine::Collider> other, const std::string& tag) {
  if (OwnerHidesVisual()) HideVisualForOneTick();
  engine::Ref<EnemyHitbox> hitbox = other ? other->GetComponent<EnemyHitbox>() : engine::Ref<EnemyHitbox>{};
  if (hitbox && hitbox->owner) {
    const int id = hitbox->owner->spawn_id;
    if (!hit_tracker.CanHit(id)) return;
    hit_tracker.AddHit(id);
  }
  // Saved before AimAt, which may set the velocity to zero for a bounce.
  if (body) impact_velocity = body->velocity();
  target = {};
  DealDamage(hitbox);
  if (!owner) return;
  PlaySound(ImpactSound(owner->type_id));
  SpawnImpactEffect(tag);
  const bool surface = tag == kFloorTag || tag == kPropsTag;
  // Computed only for a burst: every damage computation rolls a critical hit.
  auto burst_damage = [&] { return owner->StatsRow().value_6 * owner->ComputeDamage(0) * damage_factor; };
  if (owner->GetHitMask(kUpgradeBlast) && surface) {
    WeaponBase::DealAreaDamage(owner, nullptr, transform()->position(), burst_damage(), owner->GetAreaValue(), false,
                               false, transform()->position(), AreaDamageCone{});
  }
  if (owner->type_id == kWeaponJointBeam) {
    // Unlike the blast upgrade above, this needs no floor or prop contact. Both can run on one
    // impact, and each then rolls its own damage.
    WeaponBase::DealAreaDamage(owner, nullptr, transform()->position(), burst_damage(), 3.5f, false, false,
                               transform()->position(), AreaDamageCone{});
  }
  bool ends = !owner->GetHitMask(kUpgradePierce);
  // With a limit of 2, the first two redirects keep the projectile alive and the next impact ends
  // it unless it pierces. An impact that comes before the trigger is left also keeps it alive, but
  // neither counts nor turns it again.
  if (owner->GetHitMask(kUpgradeBounce) && bounce_count < owner->GetBounceLimit(nullptr)) {
    ends = false;
    if (!redirected_in_trigger) {
      ++bounce_count;
      AimAt(hitbox && hitbox->owner ? hitbox->owner.get() : nullptr);
      redirected_in_trigger = true;
    }
  }
  // Runs before the projectile is given back, because the children are placed from its transform.
  if (owner->GetHitMask(kUpgradeImpactBurst)) Burst();
  if (ends && !persistent) {
    StopVisual();
    hit_tracker.ClearHits();
  }
}

// The distance given to ComputeDamage runs from the camera to the hitbox, not along the flight
// path. Without a camera the projectile's own position stands in.
void WeaponProjectile::DealDamage(engine::Ref<EnemyHitbox> hitbox) {
  if (!hitbox || !owner) return;
  const PlayerCamera* player = CurrentPlayerCamera();
  const engine::Vector3 cam = player != nullptr && player->camera_transform ? player->camera_transform->position()
                                                                            : transform()->position();
  HitInfo hit;
  hit.weapon = owner;
  hit.damage = owner->ComputeDamage(engine::Vector3::Distance(cam, hitbox->transform()->position())) * damage_factor;
  hit.ignore_weak_spot = use_hitbox_multiplier == 0;
  hit.damage_kind = static_cast<DamageKind>(damage_kind);
  hit.source_position = transform()->position();
  hitbox->TakeHit(hit);
  // Read after TakeHit, so it sees the enemy's state as the hit left it.
  if (hitbox->owner && !hitbox->owner->can_take_hits) OnRejectedHit();
}

engine::Ref<engine::GameObject> WeaponProjectile::SpawnImpactEffect(const std::string& tag) {
  // An empty impact_effect turns the effect off for every tag, not just the floor.
  if (impact_effect.empty()) return {};
  const std::string& name = tag == kFloorTag ? impact_effect : other_impact_effect;
  return PooledSpawner::SpawnAt(name, transform()->position());
}

// Turns a bouncing projectile towards a new enemy. Homing searches again and does not use exclude;
// modes other than Homing and Aimed keep their course.
void WeaponProjectile::AimAt(const Enemy* exclude) {
  if (motion == ProjectileMotion::Homing) {
    FindNearestTarget(true, 120);
    return;
  }
  if (motion != ProjectileMotion::Aimed || !owner) return;
  if (aim_direct) {
    engine::Ref<Enemy> e = owner->FindNearestEnemy(transform()->position(), exclude, true, 3);
    if (!e) return;
    // Cleared so that enemies struck before the bounce can be struck again. If no enemy was found,
    // both the record and the heading stay as they were.
    hit_tracker.ClearHits();
    transform()->set_rotation(
        engine::Quaternion::LookRotation((WeaponBase::AimPointOf(*e) - transform()->position()).normalized()));
    if (body && !body->is_kinematic()) body->set_velocity(engine::Vector3::zero());
    return;
  }
  const engine::Vector3 dir = owner->FindAimDirection(transform()->position(), exclude, false, 3);
  transform()->set_rotation(engine::Quaternion::LookRotation(dir));
  // Under gravity the body's velocity carries the projectile, so it is stopped and thrown again
  // along the new heading. Without gravity the rotation is enough, because Move follows the
  // forward direction.
  if (use_gravity && body) {
    if (!body->is_kinematic()) body->set_velocity(engine::Vector3::zero());
    body->AddForce(transform()->forward() * owner->GetProjectileValueA(), engine::ForceMode::VelocityChange);
  }
}

void WeaponProjectile::Burst() { Split(5, split_mode); }

void WeaponProjectile::Split(int count, int mode) {
  // Children never split again, so one burst adds at most count projectiles.
  if (is_split_child || !owner) return;
  for (int i = 0; i < count; ++i) {
    const int a = engine::Random::Range(0, 360);
    const int b = engine::Random::Range(0, 360);
    const int c = engine::Random::Range(0, 360);
    const engine::Quaternion q = engine::Quaternion::Euler(static_cast<float>(a), static_cast<float>(b),
                                                           static_cast<float>(c));
    // A randomly turned unit vector, which puts each child 1 unit away from this projectile.
    const engine::Vector3 position = transform()->position() + q * engine::Vector3::right();
    engine::Ref<engine::GameObject> obj = owner->SpawnFromPool(position, transform()->rotation());
    if (!obj) continue;
    if (mode == 1) {
      const float heading = static_cast<float>(engine::Random::Range(0, 360));
      // Points the child 15 degrees off straight up with a random heading, so the children fan out
      // in a narrow cone. In other modes they keep this projectile's rotation.
      obj->transform()->set_forward(engine::Quaternion::Euler(15.0f, heading, 0.0f) * engine::Vector3::up());
    }
    obj->transform()->set_position(obj->transform()->position() + split_offset);
    engine::Ref<WeaponProjectile> child = obj->GetComponent<WeaponProjectile>();
    if (!child) continue;
    child->owner = owner;
    child->is_split_child = true;
    // The two parts add up to a share of normal damage: 0.2 from the modifiers and 0.3 from the
    // stats row make each hit deal half. Owner and is_split_child are set before Launch because it
    // reads both.
    child->damage_factor = RunModifiers::GetModifiedStat(0, kModSplitDamage, true) + owner->StatsRow().value_23;
    child->Launch();
  }
}

void WeaponProjectile::FindNearestTarget(bool random_pick, int max_angle) {
  float best = FLT_MAX;
  const engine::Vector3 origin = transform()->position();
  // The cone's edge lies 60 degrees to one side of forward, and angles are measured from there.
  // With max_angle 120, an enemy straight ahead measures 60 and passes, while enemies 70 degrees
  // off to either side measure 130 and -10 and fail.
  const engine::Vector3 edge = engine::Quaternion::Euler(0, 60, 0) * transform()->forward();
  auto& found = SearchBuffer();
  // The radius goes 20, 70, 120 and stops growing as soon as a target is set, so distant enemies
  // matter only when nothing closer was chosen.
  for (float r = 20.0f; r < 170.0f; r += 50.0f) {
    const int count = engine::Physics::OverlapSphereNonAlloc(origin, r, found, EnemyManager::enemy_hit_mask());
    for (int i = 0; i < count; ++i) {
      const auto& collider = found[static_cast<size_t>(i)];
      if (!collider) continue;
      engine::Ref<EnemyHitbox> hitbox = collider->GetComponent<EnemyHitbox>();
      if (!hitbox || !hitbox->owner) continue;
      const Enemy& enemy = *hitbox->owner;
      const int k = enemy.kind_id;
      const engine::Vector3 to_enemy = enemy.transform()->position() - origin;
      const float q = to_enemy.sqr_magnitude();
      const float a = engine::Vector3::SignedAngle(to_enemy, edge, engine::Vector3::up());
      // Kind 34 must be inside the cone but need not be the closest, and finding one ends the
      // whole search.
      if (!((q < best || best == 0 || k == 34) && a > 0 && a < static_cast<float>(max_angle))) continue;
      if (random_pick) {
        // The draw is among all colliders found at this radius, so the target need not be the
        // enemy that just passed the test.
        const auto& pick = found[static_cast<size_t>(engine::Random::Range(0, count))];
        target = pick ? pick->GetComponent<EnemyHitbox>() : engine::Ref<EnemyHitbox>{};
      } else {
        target = hitbox;
      }
      best = q;
      if (k == 34) return;
    }
    if (target) return;
  }
}

// Detaches the visual in place, so particles already in the air can fade there while the
// projectile goes back to the pool. Launch attaches it again.
void WeaponProjectile::StopVisual() {
  if (visual) {
    visual->SetParent({}, true);
    if (visual_particles) visual_particles->Stop();
  }
  if (owner) owner->ReturnToPool(game_object());
}

ENGINE_COMPONENT(ProjectileHitCounter);
ENGINE_COMPONENT(WeaponProjectile);

const engine::FieldTable<ProjectileHitCounter> ProjectileHitCounter::fields{{"count", &ProjectileHitCounter::count}};

// Owner, speed and lifetime are not listed because they are set in code: Launch reads the last two
// from the owner, and Split passes the owner to each child.
const engine::FieldTable<WeaponProjectile> WeaponProjectile::fields{
    {"motion", &WeaponProjectile::motion},
    {"split_mode", &WeaponProjectile::split_mode},
    {"use_gravity", &WeaponProjectile::use_gravity},
    {"face_velocity", &WeaponProjectile::face_velocity},
    {"lift", &WeaponProjectile::lift},
    {"keep_speed", &WeaponProjectile::keep_speed},
    {"persistent", &WeaponProjectile::persistent},
    {"damage_kind", &WeaponProjectile::damage_kind},
    {"split_speed_scale", &WeaponProjectile::split_speed_scale},
    {"split_offset", &WeaponProjectile::split_offset},
    {"aim_direct", &WeaponProjectile::aim_direct},
    {"spin", &WeaponProjectile::spin},
    {"impact_effect", &WeaponProjectile::impact_effect},
    {"alternate_impact_effect", &WeaponProjectile::alternate_impact_effect},
    {"other_impact_effect", &WeaponProjectile::other_impact_effect},
    {"use_hitbox_multiplier", &WeaponProjectile::use_hitbox_multiplier},
    {"visual", &WeaponProjectile::visual},
    {"hit_tags", &WeaponProjectile::hit_tags},
    {"hit_counter", &WeaponProjectile::hit_counter},
    {"kind_number", &WeaponProjectile::kind_number}};

}  // namespace game
