/*
 * Moves a pooled orb by one Tick per frame: the delay blocks everything else, while the rise and
 * the homing can run in the same frame. The target carries over between frames; when it is empty
 * or its root is inactive, FindTarget searches around body. A hit clears the target and returns
 * the orb to the pool or, without a pool manager, deactivates it.
 */
#include "src/arena/seeker_orb.h"

#include <span>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_query.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<SeekerOrb> SeekerOrb::fields{
    {"body", &SeekerOrb::body},         {"speed", &SeekerOrb::speed},
    {"damage", &SeekerOrb::damage},     {"delay", &SeekerOrb::delay},
    {"rise_duration", &SeekerOrb::rise_duration}, {"rise_speed", &SeekerOrb::rise_speed}};
ENGINE_COMPONENT(SeekerOrb);

void SeekerOrb::ResetTimer() { rise_timer = rise_duration; }

void SeekerOrb::FindTarget() {
  const Vector3 here = body->position();
  // The nearest ring that holds any enemy decides; a random one of its colliders is chosen.
  for (float reach = 20.0f; reach <= 70.0f; reach += 10.0f) {
    // Smaller spheres came back empty, so what is found here lies beyond the last radius; at most
    // 20 colliders fit in hits.
    const int found = engine::Physics::OverlapSphereNonAlloc(here, reach, std::span(hits), EnemyManager::enemy_body_mask());
    if (found <= 0) continue;
    const Ref<engine::Collider>& pick = hits[static_cast<std::size_t>(engine::Random::Range(0, found))];
    // A collider without a hitbox ends the search with no target, and the next Tick draws again.
    const Ref<EnemyHitbox> hitbox = pick ? pick->GetComponent<EnemyHitbox>() : Ref<EnemyHitbox>{};
    target = hitbox ? hitbox->owner : Ref<Enemy>{};
    return;
  }
}

void SeekerOrb::Tick(float dt) {
  if (!body) body = transform();
  if (delay_timer > 0) {
    delay_timer -= dt;
    return;
  }
  if (rise_timer > 0) {
    rise_timer -= dt;
    // With the default values this adds about 15 units in all.
    transform()->set_position(transform()->position() + Vector3{0, rise_speed * dt, 0});
  }
  const auto root_active = [](const Enemy& e) {
    const engine::Transform* root = e.root ? e.root.get() : e.transform().get();
    return root->game_object()->active_in_hierarchy();
  };
  if (target && !root_active(*target) && !target->is_alive) target = {};
  if (!target || !root_active(*target)) FindTarget();
  if (!target) return;
  const Vector3 aim = target->effect_anchor ? target->effect_anchor->position() : target->transform()->position();
  const Vector3 v = aim - body->position();
  const float dist = v.magnitude();
  if (dist < kHitDistance) {
    if (target->main_hitbox) {
      HitInfo hit;
      hit.damage = damage;
      target->main_hitbox->TakeHit(hit);
    }
    target = {};
    if (PoolManager* pools = GameState::pool_manager.get()) {
      pools->ReleaseSeeker(Ref<SeekerOrb>(this));
    } else {
      game_object()->SetActive(false);
    }
    return;
  }
  // v / dist is the unit direction, and dist is at least kHitDistance here, so the division never
  // meets zero. At speed 25 and dt 0.02 the step is 0.5 units.
  body->set_position(body->position() + v * (speed / dist * dt));
  body->set_rotation(engine::Quaternion::LookRotation(v));
}

}  // namespace game
