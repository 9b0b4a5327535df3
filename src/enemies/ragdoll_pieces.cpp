#include "src/enemies/ragdoll_pieces.h"

#include "engine/core/component_registry.h"
#include "engine/math/random.h"

namespace game {

const engine::FieldTable<RagdollPieces> RagdollPieces::fields{
    {"renderer", &RagdollPieces::renderer},
    {"dissolve", &RagdollPieces::dissolve},
    {"dissolve_edge", &RagdollPieces::dissolve_edge},
    {"fading", &RagdollPieces::fading},
    {"fade_effect", &RagdollPieces::fade_effect},
    {"can_reset", &RagdollPieces::can_reset},
    {"throw_force", &RagdollPieces::throw_force},
    {"throw_spin", &RagdollPieces::throw_spin},
    {"bodies", &RagdollPieces::bodies},
};
ENGINE_COMPONENT(RagdollPieces);

void RagdollPieces::SetupRagdollParts(engine::Vector3 position, engine::Quaternion rotation,
                                      const std::vector<engine::Ref<engine::Material>>& materials, int /*enemy_kind*/) {
  if (fade_effect) fade_effect->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  game_object()->SetActive(true);
  SetRagdollFree(true);
  transform()->set_position(position);
  transform()->set_rotation(rotation);
  if (renderer && !materials.empty()) renderer->set_shared_material(materials.front());
  remaining_life = 10.0f;
  dissolve = 0;
  dissolve_edge = 0;
  reset_countdown = 0;
  settle_timer = 0;
  // Some corpses are thrown once more two frames later and come to rest after five seconds.
  if (can_reset && engine::Random::value() < 0.75f) {
    reset_countdown = 2;
    settle_timer = 5.0f;
  }
}

void RagdollPieces::ResetRagdoll() {
  for (auto& body : bodies) {
    if (!body) continue;
    body->set_angular_velocity(engine::Random::insideUnitSphere() * throw_spin);
    engine::Vector3 push = engine::Random::insideUnitSphere() * throw_force;
    push.y = std::abs(push.y) + throw_force * 0.5f;
    body->AddForce(push, engine::ForceMode::VelocityChange);
  }
}

void RagdollPieces::SetRagdollFree(bool free) {
  for (auto& body : bodies) {
    if (body) body->set_is_kinematic(!free);
  }
}

}  // namespace game
