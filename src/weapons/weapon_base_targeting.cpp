// Target finding: every search is a sphere overlap on the enemy layers whose colliders lead to
// enemies through their hitboxes; growing spheres stop at the first radius that finds one.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "src/core/game_state.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player_camera.h"
#include "src/scene/player_movement.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// The result buffer of the searches, made once, so that searching allocates nothing. Searches do
// not nest.
std::span<engine::Ref<engine::Collider>> Overlap(engine::Vector3 center, float radius) {
  // The returned span looks into this buffer, so the next call overwrites it: finish with one
  // result before starting another search. At most 1024 colliders are reported; slots past n may
  // still hold older results, which is why the span ends at n.
  static std::array<engine::Ref<engine::Collider>, 1024> buffer{};
  const int n = engine::Physics::OverlapSphereNonAlloc(center, radius, buffer, EnemyManager::enemy_hit_mask());
  return {buffer.data(), static_cast<size_t>(n)};
}

// The enemy of a collider with a live hitbox, unless it is the excluded one.
Enemy* EnemyOf(const engine::Ref<engine::Collider>& collider, const Enemy* excluded) {
  // Exclusion compares the owning enemy, not the collider, so all hitboxes of the excluded enemy
  // are skipped together.
  engine::Collider* c = collider.get();
  if (c == nullptr) return nullptr;
  engine::Ref<EnemyHitbox> hitbox = c->GetComponent<EnemyHitbox>();
  if (!hitbox) return nullptr;
  Enemy* enemy = hitbox->owner.get();
  if (enemy == nullptr || enemy == excluded) return nullptr;
  return enemy;
}

// Ranks by squared distance, which gives the same order without a root, and measures to the
// enemy's aim point, not to the collider that was found.
engine::Ref<Enemy> NearestIn(std::span<engine::Ref<engine::Collider>> found, engine::Vector3 origin,
                             const Enemy* excluded) {
  float best = FLT_MAX;
  Enemy* nearest = nullptr;
  for (const auto& collider : found) {
    Enemy* enemy = EnemyOf(collider, excluded);
    if (enemy == nullptr) continue;
    const float d = (WeaponBase::AimPointOf(*enemy) - origin).sqr_magnitude();
    if (d < best) {  // ties keep the earlier collider
      best = d;
      nearest = enemy;
    }
  }
  return nearest != nullptr ? engine::Ref<Enemy>(nearest) : engine::Ref<Enemy>{};
}

}  // namespace

engine::Vector3 WeaponBase::AimPointOf(const Enemy& enemy) {
  return enemy.aim_point ? enemy.aim_point->position() : enemy.transform()->position();
}

// Takes the first enemy collider of the smallest sphere that has one, which need not be the
// nearest. If no sphere finds any, or steps is 0 without extended, the direction is random.
engine::Vector3 WeaponBase::FindAimDirection(engine::Vector3 origin, const Enemy* excluded, bool extended, int steps) {
  const int total = steps + (extended ? 3 : 0);
  for (int i = 0; i < total; ++i) {
    for (const auto& collider : Overlap(origin, GrowingSphereRadius(i))) {
      if (EnemyOf(collider, excluded) == nullptr) continue;
      // The collider can be used unchecked, since EnemyOf returns null for an empty one.
      return (collider->transform()->position() - origin).normalized();
    }
  }
  return engine::Random::insideUnitSphere().normalized();
}

// Compares only enemies found in the same sphere and returns an empty reference when every step
// fails. With steps = 3, extended tries the radii of steps 0 to 5.
engine::Ref<Enemy> WeaponBase::FindNearestEnemy(engine::Vector3 origin, const Enemy* excluded, bool extended,
                                                int steps) {
  const int total = steps + (extended ? 3 : 0);
  for (int i = 0; i < total; ++i) {
    if (engine::Ref<Enemy> e = NearestIn(Overlap(origin, GrowingSphereRadius(i)), origin, excluded)) return e;
  }
  return {};
}

engine::Ref<Enemy> WeaponBase::FindNearestEnemyInRadius(engine::Vector3 origin, const Enemy* excluded, float radius) {
  return NearestIn(Overlap(origin, radius), origin, excluded);
}

// Tries the radii 8, 28, 48, 68, 88 and 108. A close enemy is found by a small, cheap query, and
// one match is enough.
bool WeaponBase::AnyEnemyNearby(engine::Vector3 origin, const Enemy* excluded) {
  for (float r = 8.0f; r < 128.0f; r += 20.0f) {
    for (const auto& collider : Overlap(origin, r)) {
      if (EnemyOf(collider, excluded) != nullptr) return true;
    }
  }
  return false;
}

// Each collider must pass the sight test, if the weapon needs one, then the hitbox test, then the
// cone. A cone of 0 or less accepts enemies in every direction.
bool WeaponBase::HasEnemyInRange(float radius, engine::Ref<engine::Transform> origin, float cone) {
  const engine::Vector3 center = origin ? origin->position() : transform()->position();
  PlayerCamera* player = CurrentPlayerCamera();
  const engine::Ref<engine::Transform> camera = player != nullptr ? player->camera_transform : engine::Ref<engine::Transform>{};
  for (const auto& collider : Overlap(center, radius)) {
    engine::Collider* c = collider.get();
    if (c == nullptr) continue;
    // The ray runs from the camera and tests only the level mask, so enemies do not hide each
    // other. Without a camera the sight test is skipped.
    if (needs_line_of_sight && camera) {
      const engine::Vector3 from = camera->position();
      const engine::Vector3 to = c->transform()->position();
      const float distance = engine::Vector3::Distance(from, to);
      if (engine::Physics::Raycast(from, (to - from).normalized(), distance, EnemyManager::level_mask())) continue;
    }
    engine::Ref<EnemyHitbox> hitbox = c->GetComponent<EnemyHitbox>();
    if (!hitbox || !hitbox->owner) continue;
    if (cone <= 0) return true;
    // Without a camera there is no forward direction to measure from, so a cone search then finds
    // nothing.
    if (player == nullptr || !camera) continue;
    // The cone's first edge: half the angle to the left of the camera's forward; an enemy counts
    // when it lies between 0 and the full angle from that edge.
    const engine::Vector3 edge = engine::Quaternion::AngleAxis(-cone * 0.5f, engine::Vector3::up()) * camera->forward();
    const PlayerMovement* movement = CurrentPlayerMovement();
    // The angle is measured from the player's body, though the sphere may be centred elsewhere.
    const engine::Vector3 body = movement->body ? movement->body->position() : CurrentPlayerTransform()->position();
    const engine::Vector3 to_enemy = hitbox->owner->transform()->position() - body;
    const float a = engine::Vector3::SignedAngle(edge, to_enemy, engine::Vector3::up());
    // For a cone of 60 the edge lies 30 to the left: an enemy 10 to the right measures 40 and
    // counts, one 40 to the right measures 70 and does not, and one 40 to the left measures -10
    // and does not.
    if (a > 0 && a < cone) return true;
  }
  return false;
}

// A roll of 0 passes no steps, so FindAimDirection skips the search and answers with a random
// direction; the other rolls search three spheres.
engine::Vector3 WeaponBase::GetSpreadDirection(engine::Vector3 origin, const Enemy* excluded) {
  const int r = engine::Random::Range(0, 5);
  const engine::Vector3 d = FindAimDirection(origin, excluded, false, r != 0 ? 3 : 0);
  const float yaw = engine::Random::Range(-0.2f, 0.2f);
  const float pitch = engine::Random::Range(-0.2f, 0.2f);
  PlayerCamera* player = CurrentPlayerCamera();
  const engine::Ref<engine::Transform> camera = player != nullptr ? player->camera_transform : engine::Ref<engine::Transform>{};
  const engine::Vector3 up = camera ? camera->up() : engine::Vector3::up();
  const engine::Vector3 right = camera ? camera->right() : engine::Vector3::right();
  // The product applies the pitch first and then the yaw, both about the camera's axes, or the
  // world's when there is no camera.
  const engine::Quaternion turn =
      engine::Quaternion::AngleAxis(yaw, up) * engine::Quaternion::AngleAxis(pitch, right);
  return (turn * d).normalized();
}

// Turns t towards the target by a limited angle per frame, and faster the closer the target is.
void WeaponBase::AimTowards(WeaponBase& weapon, engine::Vector3 target, engine::Transform& t) {
  const engine::Vector3 v = target - t.position();
  const engine::Quaternion desired = engine::Quaternion::LookRotation(v);
  const float distance = v.magnitude();
  // Leaves before the division below; at zero distance there is also no direction to turn to.
  if (distance <= 0) return;
  const float rate = weapon.GetProjectileValueA() * weapon.StatsRow().value_25 / distance;
  const float step = rate * engine::Time::delta_time();
  const engine::Quaternion current = t.rotation();
  const float angle = engine::Quaternion::Angle(current, desired);
  // Converts the step into a share of the remaining angle: a step of 0.06 with 0.6 left turns a
  // tenth of the way. The cap at 1 is needed because the unclamped slerp would swing past the
  // target, and an angle of 0 would divide by zero.
  if (angle != 0) t.set_rotation(engine::Quaternion::SlerpUnclamped(current, desired, std::min(step / angle, 1.0f)));
}

}  // namespace game
