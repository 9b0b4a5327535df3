/*
 * Moves a projectile over the floor and deals its damage by proximity instead of by contact.
 * Launch flattens the heading, looks for the floor and resets the turning state; Move then
 * advances along heading_local turned by current_rotation. RestoreVisual corrects the height,
 * eases current_rotation towards a randomly drawn target_rotation and applies the burn, so
 * steering and damage depend on it running every frame.
 */
#include "src/weapon_kinds/crawler_projectile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/math/random.h"
#include "engine/physics/physics_query.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/weapon_base.h"

namespace game {

const engine::FieldTable<CrawlerProjectile> CrawlerProjectile::fields{WeaponProjectile::fields, {}};
ENGINE_COMPONENT(CrawlerProjectile);

void CrawlerProjectile::Launch() {
  engine::Transform& self = cached_transform ? *cached_transform : *transform();
  const Player* player = GameState::player.get();
  if (player != nullptr && player->camera_transform) {
    engine::Vector3 heading = player->camera_transform->forward();
    heading.y = 0;
    // Looking straight up or down leaves almost no horizontal part, and LookRotation needs a
    // direction; the rotation it already has is kept then.
    if (heading.sqr_magnitude() > 1e-6f) self.set_rotation(engine::Quaternion::LookRotation(heading));
  }
  self.set_position(self.position() + engine::Vector3::down());
  WeaponProjectile::Launch();
  grounded = false;
  engine::RaycastHit hit;
  // With no floor within the ray, grounded stays false for the whole flight and RestoreVisual
  // never adjusts the height.
  if (engine::Physics::Raycast(transform()->position(), engine::Vector3::down(), hit, kFloorRay,
                               EnemyManager::ground_mask())) {
    grounded = true;
    transform()->set_position(hit.point);
  }
  turn_timer = kTurnPeriod;
  current_rotation = target_rotation = engine::Quaternion::identity();
  heading_local = transform()->forward();
}

void CrawlerProjectile::Move(float dt) {
  transform()->set_position(transform()->position() + (current_rotation * heading_local) * speed * dt);
}

void CrawlerProjectile::RestoreVisual(float dt) {
  engine::Vector3 p = transform()->position();
  engine::RaycastHit hit;
  // Starting 3 above and reaching 6 down, the ray finds floor from 3 units above the projectile to
  // 3 below it, so it can climb steps as well as descend.
  if (grounded && engine::Physics::Raycast(p + engine::Vector3::up() * kFloorRise, engine::Vector3::down(), hit,
                                           kFloorRay, EnemyManager::ground_mask())) {
    const float step = kClimbRate * dt;
    const float gap = hit.point.y - p.y;
    // The height moves by at most one step and never overshoots. At dt 0.02 a step is 0.3: a gap
    // of 1 raises it by 0.3, a gap of 0.2 is closed at once.
    p.y = std::abs(gap) <= step ? hit.point.y : p.y + (gap > 0 ? step : -step);
    transform()->set_position(p);
  }
  turn_timer -= dt;
  if (turn_timer <= 0) {
    // Adding the period keeps the overshoot: a timer at -0.01 gives a next wait of 1.99, so turns
    // do not drift later.
    turn_timer += kTurnPeriod;
    const int a = engine::Random::Range(1, 8);
    target_rotation = transform()->rotation() * engine::Quaternion::Euler(0, static_cast<float>(a) * kTurnStep, 0);
  }
  const float dot = engine::Quaternion::Dot(current_rotation, target_rotation);
  if (dot <= 0.999999f) {
    // The angle between the two rotations in degrees; min keeps rounding from handing acos a value
    // above 1. For 60 degrees at dt 0.02 the blend is 0.02 * 360 / 60 = 0.12, a turn of 7.2
    // degrees.
    const float angle = 2.0f * std::acos(std::min(1.0f, std::abs(dot))) * 57.29578f;
    // The angle is zero here when the dot is -1, the same rotation with opposite sign; the test
    // avoids dividing by it.
    current_rotation = angle != 0.0f
                           ? engine::Quaternion::SlerpUnclamped(current_rotation, target_rotation,
                                                                std::min(1.0f, dt * kTurnRate / angle))
                           : target_rotation;
  } else {
    current_rotation = target_rotation;
  }
  if (!owner) return;
  // The burn is the weapon's: its meter and its kills count it.
  const float damage = owner->ComputeDamage(0) * dt;
  AreaDamage::DamageInSphere(transform()->position(), kBurnRadius, owner, damage, false, true, false, nullptr, 0,
                             false, false, 0, transform()->position(), AreaDamageCone{}, false);
}

}  // namespace game
