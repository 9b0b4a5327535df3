#pragma once
// The corpse an enemy leaves: a set of rigid bodies under one renderer, shown by the pool manager,
// thrown, settled and faded out with a dissolve.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace game {

class RagdollPieces : public engine::Behaviour {
 public:
  engine::Ref<engine::Renderer> renderer;
  float dissolve = 0;
  float dissolve_edge = 0;
  bool fading = false;
  int reset_countdown = 0;   // frames until the parts are thrown again
  float settle_timer = 0;    // seconds until the parts turn kinematic
  float remaining_life = 0;  // seconds the corpse stays on show
  engine::Ref<engine::ParticleSystem> fade_effect;
  // Configuration: whether a shown corpse may be re-thrown and settled, and the throw's strength.
  bool can_reset = true;
  float throw_force = 4;
  float throw_spin = 6;
  std::vector<engine::Ref<engine::Rigidbody>> bodies;

  // Shows the corpse at the pose with the first of the materials, life 10 s, dissolve cleared.
  void SetupRagdollParts(engine::Vector3 position, engine::Quaternion rotation,
                         const std::vector<engine::Ref<engine::Material>>& materials, int enemy_kind);
  // Throws the parts again with random spin and forces.
  void ResetRagdoll();
  // True sets every body free, false makes them kinematic.
  void SetRagdollFree(bool free);

  static const engine::FieldTable<RagdollPieces> fields;
};

}  // namespace game
