/*
 * Moves pooled enemy shots and settles what they hit. Each frame Update passes the frame time to
 * Move, and the puddle, carrier and wave variants bring their own Move for landing, diving and
 * weaving. OnEnable is the per-use reset: it refills remaining_life and clears flight state,
 * because the same object is enabled again for later shots. Flight ends in Release, reached from a
 * contact, an expired lifetime or, for a carrier, the death of the enemy it carries.
 */
#include "src/enemies/enemy_projectile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"
#include "src/scene/pooled_spawner.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<EnemyProjectile> EnemyProjectile::fields{
    {"owner", &EnemyProjectile::owner},
    {"damage", &EnemyProjectile::damage},
    {"lifetime", &EnemyProjectile::lifetime},
    {"pool_kind", &EnemyProjectile::pool_kind},
    {"speed", &EnemyProjectile::speed},
    {"speed_factor", &EnemyProjectile::speed_factor},
    {"spin_speed", &EnemyProjectile::spin_speed},
    {"experience_drain", &EnemyProjectile::experience_drain},
    {"reflect_on_player", &EnemyProjectile::reflect_on_player},
    {"breaks_on_environment", &EnemyProjectile::breaks_on_environment},
    {"travel_stopped", &EnemyProjectile::travel_stopped},
};
ENGINE_COMPONENT(EnemyProjectile);

const engine::FieldTable<PuddleProjectile> PuddleProjectile::fields{
    EnemyProjectile::fields,
    {{"flight_visual", &PuddleProjectile::flight_visual},
     {"patch_visual", &PuddleProjectile::patch_visual},
     {"patch", &PuddleProjectile::patch},
     {"drop_anchor", &PuddleProjectile::drop_anchor}}};
ENGINE_COMPONENT(PuddleProjectile);

const engine::FieldTable<CarrierProjectile> CarrierProjectile::fields{
    EnemyProjectile::fields,
    {{"carried_enemy", &CarrierProjectile::carried_enemy},
     {"rise_duration", &CarrierProjectile::rise_duration},
     {"rise_height", &CarrierProjectile::rise_height}}};
ENGINE_COMPONENT(CarrierProjectile);

const engine::FieldTable<WaveProjectile> WaveProjectile::fields{EnemyProjectile::fields, {}};
ENGINE_COMPONENT(WaveProjectile);

namespace {

Player* LivePlayer() { return GameState::player.get(); }

// Falls back to the world origin when no player exists, so a homing carrier then steers there.
Vector3 PlayerPosition() {
  const Player* p = LivePlayer();
  return p != nullptr ? p->transform()->position() : Vector3{0, 0, 0};
}

}  // namespace

// ---- EnemyProjectile ----

void EnemyProjectile::Awake() {
  initialised = true;
  cached_transform = transform();
  OnEnable();
}

void EnemyProjectile::OnEnable() {
  if (!initialised) return;
  remaining_life = lifetime;
  speed_factor = 1;
  travel_stopped = false;
}

void EnemyProjectile::Update() {
  if (engine::Time::time_scale() == 0) return;
  Move(engine::Time::delta_time());
}

void EnemyProjectile::Move(float dt) {
  engine::Transform& t = *cached_transform;
  const float m = GameState::IsVariantB() ? 2.0f : 1.0f;
  // Deflection works through the sign: speed 10, factor -1 and dt 0.02 give -0.2 along forward, or
  // -0.4 under variant B, so the shot backs away without turning round.
  if (!travel_stopped) t.set_position(t.position() + t.forward() * (m * speed * speed_factor * dt));
  if (spin_speed > 0) t.Rotate(Vector3{0, 0, dt * spin_speed});
  TickLifetime(dt);
}

void EnemyProjectile::TickLifetime(float dt) {
  // A lifetime of zero or less means no time limit. Once the timer has run out, this also keeps
  // Release from being called again.
  if (remaining_life <= 0) return;
  remaining_life -= dt;
  if (remaining_life <= 0) Release();
}

void EnemyProjectile::Release() {
  if (EnemyManager* em = GameState::enemy_manager.get()) {
    em->ReleaseProjectile(Ref<EnemyProjectile>(this));
  } else {
    engine::Object::Destroy(game_object());
  }
}

void EnemyProjectile::OnTriggerEnter(Ref<engine::Collider> other) {
  if (!other) return;
  const Ref<engine::GameObject> go = other->game_object();
  if (!go) return;
  bool released = false;
  if (go->CompareTag(kPlayerTag)) {
    Player* player = LivePlayer();
    if (reflect_on_player) {
      speed_factor = -1;
    } else if (player == nullptr || player->IsInvulnerable()) {
      // The projectile flies on.
      return;
    } else {
      // With an owner the damage goes through its GetAttackDamage; a shot without one deals its
      // raw damage.
      const bool owned = static_cast<bool>(owner);
      const float d = owned ? owner->GetAttackDamage(damage) : damage;
      // The hit names its shooter, as every enemy's hit on the player does.
      player->TakeDamage({.amount = d, .no_hit_effect = owned, .attacker = owner});
      Release();
      released = true;
      if (experience_drain > 0) Player::AdjustExperience(-experience_drain);
    }
  } else if (go->CompareTag(kEnemyTag)) {
    // Only a deflected projectile hurts enemies; the hit goes through the hit routine, so a
    // body brought to zero health dies like any other.
    if (speed_factor == -1) {
      if (Ref<EnemyHitbox> hitbox = go->GetComponent<EnemyHitbox>()) {
        HitInfo hit;
        hit.damage = damage;
        hit.allow_area_effects = false;
        hit.ignore_weak_spot = true;
        hitbox->TakeHit(hit);
      }
      Release();
      released = true;
    }
  } else if (go->CompareTag(kDeflectorTag)) {
    // Assigned rather than negated, so touching a second deflector does not turn the shot back to
    // its first course.
    speed_factor = -1;
  } else if (breaks_on_environment && (go->CompareTag(kObstacleTag) || go->CompareTag(kGroundTag))) {
    const Vector3 at = cached_transform ? cached_transform->position() : transform()->position();
    Release();
    released = true;
    if (pool_kind == kImpactEffectKind) PooledSpawner::SpawnAt(std::string(kImpactEffect), at);
  }
  // This kind breaks on obstacles even with breaks_on_environment off; with it on, the branch
  // above has already released it.
  if (!released && pool_kind == kBreaksOnObstacleKind && go->CompareTag(kObstacleTag)) Release();
}

// ---- PuddleProjectile ----

void PuddleProjectile::OnEnable() {
  EnemyProjectile::OnEnable();
  if (flight_visual) flight_visual->SetActive(true);
  if (patch_visual) patch_visual->SetActive(false);
  landed = false;
}

// Replaces the base contact rules: only the ground counts here, and the player is hurt by the
// landed patch in Move.
void PuddleProjectile::OnTriggerEnter(Ref<engine::Collider> other) {
  // The time flown is lifetime minus remaining_life; ground touched before kArmingTime has passed
  // is ignored.
  if (lifetime - remaining_life < kArmingTime) return;
  if (!other || !other->game_object() || !other->game_object()->CompareTag(kGroundTag)) return;
  // Starts 3 units above the anchor and sweeps down 10, so ground slightly above the shot is found
  // as well as ground about 7 below. If nothing is found, the shot keeps flying.
  const Vector3 from = (drop_anchor ? drop_anchor->position() : transform()->position()) + Vector3{0, 3, 0};
  engine::RaycastHit hit;
  if (!engine::Physics::SphereCast(from, 0.6f, Vector3{0, -1, 0}, hit, 10.0f, EnemyManager::level_mask())) return;
  if (patch) {
    patch->set_forward(hit.normal);
    patch->set_position(hit.point);
  }
  if (patch_visual) patch_visual->SetActive(true);
  // The patch gets a full lifetime of its own: with lifetime 5, a shot landing after 2 seconds
  // lasts 7 in all.
  remaining_life = lifetime;
  landed = true;
  if (flight_visual) flight_visual->SetActive(false);
  travel_stopped = true;
}

void PuddleProjectile::Move(float dt) {
  EnemyProjectile::Move(dt);
  if (!landed || !patch || !game_object()->active_self()) return;
  const int found = engine::Physics::OverlapBoxNonAlloc(patch->position(), patch->local_scale() * 0.5f, overlap_buffer,
                                                        patch->rotation(), EnemyManager::player_mask());
  if (found < 1 || !overlap_buffer[0] || !overlap_buffer[0]->transform()) return;
  // Damage here is per second of contact: damage 10 at dt 0.02 takes 0.2 this frame.
  if (Player* player = LivePlayer()) player->TakeDamage({.amount = dt * damage, .attacker = owner});
}

// ---- CarrierProjectile ----

void CarrierProjectile::OnEnable() {
  EnemyProjectile::OnEnable();
  if (!initialised) return;
  rise_elapsed = 0;
  if (!carried_enemy) return;
  carried_enemy->game_object()->SetActive(true);
  // The enemy joins live_enemies once for the life of this object; adding it at every reuse would
  // list it repeatedly.
  if (!registered) {
    registered = true;
    if (EnemyManager* em = GameState::enemy_manager.get()) em->live_enemies.push_back(carried_enemy);
    carried_enemy->root = carried_enemy->transform();
  }
  carried_enemy->ResetForSpawn();
  carried_enemy->health = kCarriedHealth;
  dive_locked = false;
  rise_height = 10.0f;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(transform()->position(), Vector3{0, 1, 0}, hit, 10.0f, EnemyManager::enemy_level_mask()) &&
      hit.collider) {
    rise_height = hit.distance;
  }
}

void CarrierProjectile::Move(float dt) {
  engine::Transform& t = *cached_transform;
  // A rise_duration of zero skips the climb. With duration 2, height 10 and 1 second elapsed, r is
  // 0.5 and the carrier sits 4.5 above rise_start.
  const float r = rise_duration > 0 ? rise_elapsed / rise_duration : 1.0f;
  if (r < 1) {
    rise_elapsed += dt;
    t.set_position(rise_start + Vector3{0, 1, 0} * (rise_height - 1) * std::clamp(r, 0.0f, 1.0f));
  } else {
    Vector3 v;
    float n = 1;
    if (dive_locked) {
      v = dive_direction;
    } else {
      const Vector3 player = PlayerPosition();
      v = player - t.position();
      n = v.magnitude();
      // Within 3 units the heading is frozen and the carrier stops following the player. A zero
      // distance gets a fixed direction instead of a division by zero.
      if (n < 3) {
        dive_locked = true;
        dive_direction = n > 0 ? v / n : Vector3{0, 0, 1};
      }
      // n keeps the full distance although the height is dropped, so the level approach is slower:
      // an offset of (6, 8, 0) gives n = 10 and moves at 0.6 of kDiveSpeed.
      if (player.y > t.position().y || std::sqrt(v.x * v.x + v.z * v.z) > 10.0f) v.y = 0;
    }
    if (n > 0) t.set_position(t.position() + v * (dt * kDiveSpeed / n));
  }
  // Counts down here instead of in TickLifetime because expiry must also switch off the carried
  // enemy; the return avoids a second Despawn.
  if (remaining_life > 0) {
    remaining_life -= dt;
    if (remaining_life <= 0) {
      Despawn();
      return;
    }
  }
  if (carried_enemy && carried_enemy->health <= 0) Despawn();
}

void CarrierProjectile::Despawn() {
  Release();
  if (carried_enemy) carried_enemy->game_object()->SetActive(false);
}

// ---- WaveProjectile ----

void WaveProjectile::OnEnable() {
  EnemyProjectile::OnEnable();
  if (!initialised) return;
  // The pose at enabling becomes the axis of the whole flight, so the shot must be placed and
  // turned beforehand. Move later turns the transform along the curve, so the axis cannot be read
  // from it then.
  launch_rotation = engine::Quaternion::LookRotation(transform()->forward());
  launch_origin = transform()->position();
  travelled = 0;
  wave_angle = 0;
}

// Places the wave from the launch pose: travelled runs along the axis and s sideways, reaching
// kAmplitude at 90 degrees. speed, speed_factor and travel_stopped play no part, so a deflector
// does not change its course.
void WaveProjectile::Move(float dt) {
  engine::Transform& t = *cached_transform;
  const Vector3 p0 = t.position();
  travelled += kAdvanceSpeed * dt;
  const float s = kAmplitude * std::sin(wave_angle * engine::Mathf::Deg2Rad);
  t.set_position(launch_origin + launch_rotation * Vector3{s, 0, travelled});
  const Vector3 step = t.position() - p0;
  if (step.sqr_magnitude() > 1e-12f) t.set_rotation(engine::Quaternion::LookRotation(step));
  wave_angle += kDegreesPerSecond * dt;
  // Without this a wave that hits nothing would fly for ever and keep its pool slot.
  TickLifetime(dt);
}

}  // namespace game
