/*
 * Drops a pooled object along a straight segment and hurts the player it touches on the way.
 * Launch fixes the direction, the impact point and the length of the fall once; Update moves the
 * body along that segment and calls Land on arrival, then counts the linger time down to Rest,
 * which deactivates the parent object. The landed flag chooses between the two phases and starts
 * out true, so nothing falls until Launch has run. Each reuse needs a new Launch, which switches
 * on again the marker, trail and trigger that Land switched off.
 */
#include "src/enemies/falling_hazard.h"

#include <algorithm>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "engine/render/particle_system.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<FallingHazard> FallingHazard::fields{
    {"body", &FallingHazard::body},
    {"impactMarker", &FallingHazard::impactMarker},
    {"impactEffect", &FallingHazard::impactEffect},
    {"shadow", &FallingHazard::shadow},
    {"damageCollider", &FallingHazard::damageCollider},
    {"trail", &FallingHazard::trail},
    {"damage", &FallingHazard::damage},
    {"fallTime", &FallingHazard::fallTime}};
ENGINE_COMPONENT(FallingHazard);

namespace {

void Show(const engine::Ref<engine::Transform>& part, bool on) {
  if (part) part->game_object()->SetActive(on);
}

Vector3 PlayerPosition() {
  // The body's position is preferred to the player's own transform; with no player the world
  // origin stands in.
  const Player* p = GameState::player.get();
  if (p == nullptr) return Vector3{0, 0, 0};
  return p->body ? p->body->position() : p->transform()->position();
}

}  // namespace

void FallingHazard::Launch(engine::Ref<Enemy> hazard_owner) {
  if (!body) return;
  if (trail) trail->Play();
  startPoint = body->position();
  direction_ = aimAtPlayer ? (aimOffset + PlayerPosition() + scatterOffset - startPoint).normalized() : Vector3{0, -1, 0};
  // A target that coincides with the start point has no direction. Falling straight down instead
  // keeps the ray and the movement from working with a zero vector.
  if (direction_.sqr_magnitude() < 1e-12f) direction_ = Vector3{0, -1, 0};
  landed = false;
  Show(impactMarker, true);
  engine::RaycastHit hit;
  // The ray is cast once, so the impact point stays fixed even if the player moves on during the
  // fall.
  const Vector3 at = engine::Physics::Raycast(startPoint, direction_, hit, kMaxFall, EnemyManager::level_mask())
                         ? hit.point
                         : startPoint + direction_ * kMaxFall;
  if (impactMarker) impactMarker->set_position(at);
  if (impactEffect) impactEffect->set_position(at);
  impactPoint = at;
  fallDistanceSq = (impactPoint - startPoint).sqr_magnitude();
  fallDistance = (impactPoint - startPoint).magnitude();
  if (SoundPlayer* s = GameState::sound_player.get()) s->PlaySound(kFallSound);
  lingerTimer = kLingerSeconds;
  if (damageCollider) damageCollider->set_enabled(true);
  owner = hazard_owner;
}

void FallingHazard::Update() {
  const float dt = engine::Time::delta_time();
  if (landed) {
    lingerTimer -= dt;
    if (lingerTimer <= 0) Rest();
    return;
  }
  if (!body) return;
  // The speed is constant: 30 units in a fallTime of 2 give 15 per second. A fallTime of zero or
  // less covers the whole distance in one frame.
  const float speed = fallTime > 0 ? fallDistance / fallTime : fallDistance / dt;
  Vector3 next = body->position() + direction_ * (dt * speed);
  // The body is what falls: it lands once it has covered the segment, placed on the impact point
  // rather than a step past it.
  const bool arrived = Vector3::Dot(next - startPoint, direction_) >= fallDistance;
  if (arrived) next = impactPoint;
  body->set_position(next);
  if (arrived) Land();
  // The ratio uses squared distances, so the shadow grows fast at first: halfway down a fall of 30
  // it is (900 - 225) / 900 = 0.75. A fall of zero length gives full size at once.
  const float h = fallDistanceSq > 0
                      ? std::min((fallDistanceSq - (impactPoint - body->position()).sqr_magnitude()) / fallDistanceSq, 1.0f)
                      : 1.0f;
  if (shadow) shadow->set_local_scale(Vector3{h, 1, h});
}

void FallingHazard::Land() {
  Show(impactEffect, true);
  Show(impactMarker, false);
  if (trail) trail->Stop();
  landed = true;
  if (SoundPlayer* s = GameState::sound_player.get()) {
    s->PlaySound(kImpactSound);
    s->StopSound(std::string(kFallSound));
  }
  if (damageCollider) damageCollider->set_enabled(false);
}

void FallingHazard::Rest() {
  engine::Ref<engine::Transform> parent = transform()->parent();
  if (parent) parent->game_object()->SetActive(false);
  Show(impactEffect, false);
  // The spawner positions the parent, so the hazard must be back at the parent's origin before the
  // next placement.
  transform()->set_local_position(Vector3{0, 0, 0});
  if (shadow) shadow->set_local_scale(Vector3{0.1f, 1, 0.1f});
}

// The owner is asked at the moment of the touch; if the reference is empty by then, the plain
// damage applies.
float FallingHazard::Amount() const { return owner ? owner->GetAttackDamage(damage) : damage; }

void FallingHazard::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  // The landed test also turns away a touch reported after the landing, in addition to the trigger
  // being switched off.
  if (landed || !other || !other->CompareTag(EnemyManager::kPlayerTag)) return;
  Player* player = GameState::player.get();
  if (player == nullptr) return;
  // No attacker: a hazard is no enemy's strike (no retaliation, no kill sound); its owner's kind
  // still counts it in the damage tally, and the level's own strike, owned by no enemy, counts as a
  // level hazard.
  player->TakeDamage({.amount = Amount(), .credited = owner, .hazard = owner ? nullptr : kHazardName});
}

}  // namespace game
