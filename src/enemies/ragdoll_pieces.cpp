/*
 * Poses a dead enemy's corpse, throws it when asked and keeps its bodies under a speed limit. The
 * setup leaves the corpse kinematic and only records in its timers whether a throw is due; a later
 * call to ResetRagdoll does the throwing. Both go through SetRagdollFree, so the joints and bodies
 * change state together. Two small components stand beside it: debris that hurts the player on
 * touch, and a relay that passes a strike event on to its enemy.
 */
#include "src/enemies/ragdoll_pieces.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"

namespace game {

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

// The joints, the child bodies and the three timers are not listed: Awake and SetupRagdollParts
// fill them at run time.
const engine::FieldTable<RagdollPieces> RagdollPieces::fields{
    {"main_renderer", &RagdollPieces::main_renderer},
    {"part_renderers", &RagdollPieces::part_renderers},
    {"allow_pose", &RagdollPieces::allow_pose},
    {"allow_launch", &RagdollPieces::allow_launch},
    {"dissolve_amount", &RagdollPieces::dissolve_amount},
    {"fade_amount", &RagdollPieces::fade_amount},
    {"fade_enabled", &RagdollPieces::fade_enabled},
    {"animator", &RagdollPieces::animator},
    {"bodies", &RagdollPieces::bodies},
    {"particles", &RagdollPieces::particles},
};
ENGINE_COMPONENT(RagdollPieces);

const engine::FieldTable<ContactDamageDebris> ContactDamageDebris::fields{{"damage", &ContactDamageDebris::damage}};
ENGINE_COMPONENT(ContactDamageDebris);

const engine::FieldTable<EnemyStrikeRelay> EnemyStrikeRelay::fields{{"enemy", &EnemyStrikeRelay::enemy}};
const engine::MessageTable<EnemyStrikeRelay> EnemyStrikeRelay::messages{{"SetStrike", &EnemyStrikeRelay::SetStrike}};
ENGINE_COMPONENT(EnemyStrikeRelay);

void RagdollPieces::Awake() {
  joints = GetComponentsInChildren<engine::Joint>(true);
  child_bodies = GetComponentsInChildren<engine::Rigidbody>(true);
}

void RagdollPieces::Update() {
  constexpr float kMaxSq = kMaxSpeed * kMaxSpeed;
  auto clamp = [](const std::vector<Ref<engine::Rigidbody>>& list) {
    for (const Ref<engine::Rigidbody>& body : list) {
      if (!body) continue;
      const Vector3 v = body->velocity();
      // Squares are compared, so only a body over the limit costs a root. One falling at 30 gives
      // 900 against 400 and is set to 20 in the same direction.
      if (v.sqr_magnitude() > kMaxSq) body->set_velocity(v.normalized() * kMaxSpeed);
    }
  };
  clamp(bodies);
  clamp(child_bodies);
}

void RagdollPieces::SetupRagdollParts(Vector3 position, Quaternion rotation,
                                      const std::vector<Ref<engine::Material>>& materials, int enemy_kind) {
  if (!allow_pose && !allow_launch) return;
  for (const Ref<engine::Renderer>& r : part_renderers) {
    if (r) r->set_shared_materials(materials);
  }
  const Player* player = GameState::player.get();
  if (enemy_kind == kEnemyFrontShielded && player != nullptr && player->pierce_shields) {
    // The shield of a pierced kind-85 enemy is gone; its corpse shows none.
    for (const Ref<engine::Renderer>& r : part_renderers) {
      if (r) r->game_object()->SetActive(false);
    }
  }
  if (particles) {
    particles->Stop();
    particles->main().set_duration(2.0f);
  }
  game_object()->SetActive(true);
  if (animator) {
    animator->set_enabled(true);
    animator->Play(kDeathPoseState, 0, 0.0f);
  }
  // Despite the name, true holds the bodies. This also clears the speed left from an earlier throw
  // before the corpse is moved.
  SetRagdollFree(true);
  transform()->set_position(position);
  transform()->set_rotation(rotation);
  // The main renderer takes only the first material, and front() on an empty list would be
  // undefined.
  if (main_renderer && !materials.empty()) main_renderer->set_shared_material(materials.front());
  dissolve_amount = 0;
  fade_amount = 0;
  life_remaining = 10.0f;
  launch_countdown = 0;
  release_timer = 0;
  // With both flags set about three corpses in four are thrown; with only allow_launch every one
  // is, with only allow_pose none.
  const bool thrown = allow_pose ? allow_launch && engine::Random::Range(0.0f, 0.9999f) < 0.75f : allow_launch;
  if (thrown) {
    launch_countdown = 2;
    release_timer = 5.0f;
  }
}

void RagdollPieces::ResetRagdoll() {
  // The animator goes off first so that it does not write its pose over the physics.
  if (animator) animator->set_enabled(false);
  // The bodies must be free before the impulse, since forces do not move a kinematic body.
  SetRagdollFree(false);
  const Ref<engine::Transform> t = transform();
  const Quaternion pitch = Quaternion::AngleAxis(engine::Random::Range(-15.0f, 60.0f), t->right());
  const Quaternion yaw = Quaternion::AngleAxis(engine::Random::Range(-60.0f, 60.0f), t->up());
  // Pitch is applied first, then yaw, both about the corpse's own axes, so the spread follows its
  // facing.
  const Vector3 direction = (yaw * pitch) * (t->forward() * -1.0f);
  for (const Ref<engine::Rigidbody>& body : bodies) {
    // An impulse of 100 gives a body of mass 2 a speed of 50, which Update then cuts to 20.
    if (body) body->AddForce(direction * kThrowImpulse, engine::ForceMode::Impulse);
  }
}

void RagdollPieces::SetRagdollFree(bool kinematic) {
  if (kinematic) {
    StopBodies();
    for (const Ref<engine::Joint>& joint : joints) {
      if (joint) joint->set_auto_configure_connected_anchor(false);
    }
  } else {
    for (const Ref<engine::Joint>& joint : joints) {
      if (joint) joint->set_auto_configure_connected_anchor(true);
    }
  }
  // A body found in both lists is simply set twice to the same value.
  for (const Ref<engine::Rigidbody>& body : bodies) {
    if (body) body->set_is_kinematic(kinematic);
  }
  for (const Ref<engine::Rigidbody>& body : child_bodies) {
    if (body) body->set_is_kinematic(kinematic);
  }
}

void RagdollPieces::StopBodies() {
  auto stop = [](const std::vector<Ref<engine::Rigidbody>>& list) {
    for (const Ref<engine::Rigidbody>& body : list) {
      if (!body) continue;
      body->set_velocity({0, 0, 0});
      body->set_angular_velocity({0, 0, 0});
    }
  };
  stop(bodies);
  stop(child_bodies);
}

void RagdollPieces::Hide() { game_object()->SetActive(false); }

void ContactDamageDebris::OnTriggerEnter(Ref<engine::Collider> other) {
  if (!other || !other->CompareTag(EnemyManager::kPlayerTag)) return;
  if (Player* player = Player::instance.get()) {
    player->TakeDamage({.amount = damage});
  }
  // The fragment goes even when there is no player instance to hurt.
  engine::Object::Destroy(game_object());
}

void EnemyStrikeRelay::SetStrike(int value) {
  // Any non-zero value raises the flag and 0 clears it.
  if (enemy) enemy->strike_pending = value != 0;
}

}  // namespace game
